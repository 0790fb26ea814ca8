// The billing schema's shape on SQLite: Jet-like column types, checks and defaults, index
// names kept per table, relations enforced by triggers, saved queries as views, and the
// schema level and upgrade marks in a private table of the file.
//
// How the Jet rules are kept here:
// - Text and Memo compare without case and refuse a zero-length text; Text(n) refuses more
//   than n characters. A column made with its table, or added while the file is small, has
//   named checks whose names carry the error number. A column added to a larger file is kept
//   by triggers instead (its own on update, its table's on insert): SQLite verifies the whole
//   file when ALTER TABLE adds a column with a check, and an older file holds millions of
//   service lines.
// - A column added with a non-constant default ("=Now()") or as required without a default
//   gets triggers too, because ALTER TABLE can add neither.
// - An index is stored as "<table>|<index>", so that several tables may each have their
//   "PrimaryKey". A required index refuses NULL through a named check at the end of its
//   table's definition (through triggers where the definition cannot be written). An index of
//   the row number alone is made without rows: the table itself is that index.
// - Several columns added at once, and those checks, are written into the table's definition
//   directly: every ALTER TABLE makes SQLite read the whole schema again, the most of what an
//   upgrade of a new file costs.
// - A relation is a row of qv_relations and four triggers: SQLite cannot add a foreign key
//   to an existing table without rebuilding it and its million rows.
// - Every name and value that goes into DDL text is quoted here; values that cannot be bound
//   (defaults, trigger messages) are written as SQL literals by one routine.
#include "platform/db/SchemaEditor.h"

#include "platform/db/ConnectionSetting.h"
#include "platform/db/Transaction.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "platform/types/TextScan.h"
#include "platform/types/Utf8Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

using qv::textscan::asciiUppered;

namespace qv {

using textscan::equalsIgnoringCase;

namespace {

const char* const StateTable = "qv_schema_state";
const char* const RelationTable = "qv_relations";
const char* const RebuildTable = "qv_rebuild";
const char* const LevelKey = "level";

// Trigger names say what the trigger stands for, so each can be found again by name.
std::string columnTriggerPrefix(std::string_view table, std::string_view column) {
    return "column|" + std::string(table) + "|" + std::string(column) + "|";
}
std::string indexTriggerPrefix(std::string_view table, std::string_view index) {
    return "index|" + std::string(table) + "|" + std::string(index) + "|";
}
std::string relationTriggerPrefix(std::string_view relation) {
    return "relation|" + std::string(relation) + "|";
}
std::string engineIndexName(std::string_view table, std::string_view index) {
    return std::string(table) + "|" + std::string(index);
}

const char* const RequiredOnInsert = "required insert";
const char* const RequiredOnUpdate = "required update";
const char* const NowDefault = "now default";
const char* const DateDefault = "date default";
const char* const TextOnUpdate = "text update";

// The added text columns whose rules are triggers, in the order they were added.
const char* const TextColumnTable = "qv_text_columns";

// The one trigger that checks every added text column of a table on insert. On update each
// column has its own, which fires only when a statement sets that column: bulk updates of
// the service lines must not pay for every text column at each row.
std::string textInsertTriggerName(std::string_view table) {
    return "table|" + std::string(table) + "|text insert";
}

// A text value written into DDL, where the engine takes no parameters.
std::string sqlLiteral(std::string_view text) {
    std::string literal = "'";
    for (const char c : text) {
        if (c == '\0') {
            throw DbError::fromCode(DbError::InvalidName, {}, "a value in the schema cannot hold a NUL character");
        }
        if (c == '\'') literal += '\'';
        literal += c;
    }
    literal += '\'';
    return literal;
}

std::string q(std::string_view name) {
    return quoteIdentifier(name);
}

// The message a rule of the schema fails with; see the engine error table.
std::string ruleMessage(int number, std::string_view subject) {
    return "qv:" + std::to_string(number) + ":" + std::string(subject);
}

std::string fieldSubject(std::string_view table, std::string_view column) {
    return std::string(table) + "." + std::string(column);
}

[[noreturn]] void refuse(std::string description) {
    throw DbError(DbError::ReservedError, description, description);
}

bool isTextual(ColumnType type) {
    return type == ColumnType::Text || type == ColumnType::Memo;
}

std::string typeName(const ColumnDef& column) {
    // The first word keeps the engine's storage class; a second one names the kind where two
    // kinds share it, so columnTypeOf can read the column's type back.
    switch (column.type) {
    case ColumnType::YesNo: return "INTEGER YESNO";
    case ColumnType::Byte: return "INTEGER BYTE";
    case ColumnType::Integer: return "INTEGER SHORT";
    case ColumnType::Long: return "INTEGER";
    case ColumnType::Currency: return "INTEGER CURRENCY";
    case ColumnType::AutoNumber: return "INTEGER PRIMARY KEY AUTOINCREMENT";
    case ColumnType::Single: return "REAL SINGLE";
    case ColumnType::Double: return "REAL";
    case ColumnType::Text: return "TEXT(" + std::to_string(column.size) + ")";
    case ColumnType::Date: return "TEXT DATE";
    case ColumnType::Memo: return "TEXT";
    case ColumnType::Guid: return "TEXT GUID";
    }
    return "TEXT";
}

// A default as the schema writes it, turned into what the engine needs.
struct DefaultValue {
    enum class Kind { None, Constant, Now, Today } kind = Kind::None;
    std::string sql;   // the constant as an SQL literal
};

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// "\"text\"" or "'text'" is the text inside, with doubled quotes made single.
std::string unquoted(const std::string& text) {
    if (text.size() < 2 || (text.front() != '"' && text.front() != '\'') || text.back() != text.front()) return text;
    const char quote = text.front();
    std::string inner;
    for (std::size_t at = 1; at + 1 < text.size(); ++at) {
        inner += text[at];
        if (text[at] == quote && at + 2 < text.size() && text[at + 1] == quote) ++at;
    }
    return inner;
}

DefaultValue parseDefault(std::string_view table, const ColumnDef& column) {
    DefaultValue result;
    if (!column.defaultValue) return result;
    const std::string written = trim(*column.defaultValue);
    const std::string where = "the default of '" + fieldSubject(table, column.name) + "'";
    std::string expression = written;
    if (!expression.empty() && expression.front() == '=') expression = trim(expression.substr(1));
    if (equalsIgnoringCase(expression, "Now()") || equalsIgnoringCase(expression, "Date()")) {
        if (column.type != ColumnType::Date && !isTextual(column.type)) {
            refuse(where + " (" + written + ") is a date, but the column does not hold dates.");
        }
        result.kind = equalsIgnoringCase(expression, "Now()") ? DefaultValue::Kind::Now : DefaultValue::Kind::Today;
        return result;
    }
    if (!written.empty() && written.front() == '=') {
        refuse(where + " (" + written + ") is not an expression this database supports.");
    }
    result.kind = DefaultValue::Kind::Constant;

    auto wholeNumber = [&](const std::string& text) {
        long long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) {
            refuse(where + " (" + written + ") is not a whole number.");
        }
        return value;
    };
    switch (column.type) {
    case ColumnType::AutoNumber:
        refuse("An AutoNumber column such as '" + fieldSubject(table, column.name) + "' takes no default.");
    case ColumnType::YesNo: {
        const std::string text = unquoted(written);
        if (equalsIgnoringCase(text, "Yes") || equalsIgnoringCase(text, "True") || text == "-1" || text == "1") {
            result.sql = "1";
        } else if (equalsIgnoringCase(text, "No") || equalsIgnoringCase(text, "False") || text == "0") {
            result.sql = "0";
        } else {
            refuse(where + " (" + written + ") is not Yes or No.");
        }
        return result;
    }
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long: result.sql = std::to_string(wholeNumber(unquoted(written))); return result;
    case ColumnType::Currency: {
        try {
            result.sql = std::to_string(parsePlainNumber(unquoted(written)).raw());
        } catch (const InvalidMoney&) {
            refuse(where + " (" + written + ") is not an amount of money.");
        }
        return result;
    }
    case ColumnType::Single:
    case ColumnType::Double: {
        const std::string text = unquoted(written);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) {
            refuse(where + " (" + written + ") is not a number.");
        }
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        result.sql = buffer;
        return result;
    }
    case ColumnType::Date: {
        const auto date = DateValue::fromIso(unquoted(written));
        if (!date) refuse(where + " (" + written + ") is not a date of the form YYYY-MM-DD.");
        result.sql = sqlLiteral(date->toIso());
        return result;
    }
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::Guid: {
        const std::string text = unquoted(written);
        if (text.empty()) {
            if (column.type == ColumnType::Guid) refuse(where + " is empty.");
            throw DbError::fromCode(DbError::ZeroLengthString, fieldSubject(table, column.name), where + " is empty");
        }
        if (column.type == ColumnType::Text && utf8::characterCount(text) > static_cast<std::size_t>(column.size)) {
            throw DbError::fromCode(DbError::FieldTooSmall, {}, where + " is longer than the column");
        }
        result.sql = sqlLiteral(text);
        return result;
    }
    }
    return result;
}

void validateColumn(std::string_view table, const ColumnDef& column) {
    if (column.name.empty()) refuse("A column of '" + std::string(table) + "' has no name.");
    if (column.type == ColumnType::Text && (column.size < 1 || column.size > 255)) {
        refuse("The text column '" + fieldSubject(table, column.name) + "' must hold 1 to 255 characters, not " +
               std::to_string(column.size) + ".");
    }
}

// The column's definition. Made with its table it carries every rule in its text; added later
// (ALTER TABLE) it cannot carry a non-constant default, nor NOT NULL without a default, and
// carries its text checks only when textChecks says so (see addedChecksAreCheap): the caller
// makes triggers for the rest.
std::string columnSql(const ColumnDef& column, const DefaultValue& defaultValue, bool withTable, bool textChecks) {
    std::string sql = q(column.name) + " " + typeName(column);
    const bool constant = defaultValue.kind == DefaultValue::Kind::Constant;
    if (column.required && column.type != ColumnType::AutoNumber && (withTable || constant)) sql += " NOT NULL";
    if (constant) {
        sql += " DEFAULT " + defaultValue.sql;
    } else if (withTable && defaultValue.kind == DefaultValue::Kind::Now) {
        sql += " DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))";
    } else if (withTable && defaultValue.kind == DefaultValue::Kind::Today) {
        sql += " DEFAULT (date('now', 'localtime'))";
    }
    if (isTextual(column.type)) sql += " COLLATE NOCASE";
    if (isTextual(column.type) && textChecks) {
        sql += " CONSTRAINT " + q(ruleMessage(DbError::ZeroLengthString, column.name)) + " CHECK (" + q(column.name) +
               " <> '')";
        if (column.type == ColumnType::Text) {
            sql += " CONSTRAINT " + q(ruleMessage(DbError::FieldTooSmall, {})) + " CHECK (length(" + q(column.name) +
                   ") <= " + std::to_string(column.size) + ")";
        }
    }
    return sql;
}

// The triggers that stand for a rule of one added column.
std::string columnTriggerSql(std::string_view table, std::string_view column, std::string_view kind) {
    const std::string name = q(columnTriggerPrefix(table, column) + std::string(kind));
    const std::string t = q(table);
    const std::string c = q(column);
    if (kind == RequiredOnInsert) {
        return "CREATE TRIGGER " + name + " AFTER INSERT ON " + t + " WHEN NEW." + c +
               " IS NULL BEGIN SELECT RAISE(ABORT, " +
               sqlLiteral(ruleMessage(DbError::RequiredFieldNull, fieldSubject(table, column))) + "); END";
    }
    if (kind == RequiredOnUpdate) {
        return "CREATE TRIGGER " + name + " AFTER UPDATE OF " + c + " ON " + t + " WHEN NEW." + c +
               " IS NULL BEGIN SELECT RAISE(ABORT, " +
               sqlLiteral(ruleMessage(DbError::RequiredFieldNull, fieldSubject(table, column))) + "); END";
    }
    // A default the engine cannot keep in an added column: filled right after the insert.
    // Unlike a real default it also replaces a NULL that the insert gave on purpose.
    if (kind != NowDefault && kind != DateDefault) refuse("No column rule is called '" + std::string(kind) + "'.");
    const std::string value =
        kind == NowDefault ? "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')" : "date('now', 'localtime')";
    return "CREATE TRIGGER " + name + " AFTER INSERT ON " + t + " WHEN NEW." + c + " IS NULL BEGIN UPDATE " + t +
           " SET " + c + " = " + value + " WHERE rowid = NEW.rowid; END";
}

// The text rules of added columns, kept short: the triggers are parsed again whenever the
// schema changes. A zero-length text names its column (the engine error table adds the table);
// every other breach of the rules is a text too long.
std::string textViolation(std::string_view column, int size) {
    const std::string c = "NEW." + q(column);
    return size > 0 ? "length(" + c + ") NOT BETWEEN 1 AND " + std::to_string(size) : c + " = ''";
}
std::string textRaise(std::string_view column) {
    return "WHEN NEW." + q(column) + " = '' THEN RAISE(ABORT, " +
           sqlLiteral(ruleMessage(DbError::ZeroLengthString, column)) + ") ";
}

std::string relationTriggerSql(const RelationDef& r, std::string_view kind) {
    const std::string name = q(relationTriggerPrefix(r.name) + std::string(kind));
    const std::string parent = q(r.parentTable), pcol = q(r.parentColumn);
    const std::string child = q(r.childTable), ccol = q(r.childColumn);
    const std::string missingParent = "NEW." + ccol + " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + parent +
                                      " WHERE " + pcol + " = NEW." + ccol + ")";
    const std::string refused = sqlLiteral(ruleMessage(DbError::RelatedRecordRequired, r.name));
    const std::string related = sqlLiteral(ruleMessage(DbError::RelatedRecordsExist, r.name));
    const std::string hasChildren = "EXISTS (SELECT 1 FROM " + child + " WHERE " + ccol + " = OLD." + pcol + ")";
    if (kind == "child insert") {
        return "CREATE TRIGGER " + name + " BEFORE INSERT ON " + child + " WHEN " + missingParent +
               " BEGIN SELECT RAISE(ABORT, " + refused + "); END";
    }
    if (kind == "child update") {
        return "CREATE TRIGGER " + name + " BEFORE UPDATE OF " + ccol + " ON " + child + " WHEN " + missingParent +
               " BEGIN SELECT RAISE(ABORT, " + refused + "); END";
    }
    if (kind == "parent update") {
        if (r.cascadeUpdate) {
            return "CREATE TRIGGER " + name + " AFTER UPDATE OF " + pcol + " ON " + parent + " WHEN OLD." + pcol +
                   " IS NOT NEW." + pcol + " BEGIN UPDATE " + child + " SET " + ccol + " = NEW." + pcol + " WHERE " +
                   ccol + " = OLD." + pcol + "; END";
        }
        return "CREATE TRIGGER " + name + " BEFORE UPDATE OF " + pcol + " ON " + parent + " WHEN OLD." + pcol +
               " IS NOT NEW." + pcol + " AND " + hasChildren + " BEGIN SELECT RAISE(ABORT, " + related + "); END";
    }
    if (r.cascadeDelete) {
        return "CREATE TRIGGER " + name + " AFTER DELETE ON " + parent + " BEGIN DELETE FROM " + child + " WHERE " +
               ccol + " = OLD." + pcol + "; END";
    }
    return "CREATE TRIGGER " + name + " BEFORE DELETE ON " + parent + " WHEN " + hasChildren +
           " BEGIN SELECT RAISE(ABORT, " + related + "); END";
}

constexpr const char* RelationTriggerKinds[] = {"child insert", "child update", "parent update", "parent delete"};

// Schema objects taken away while a table or column changes, and put back verbatim after.
// SQLite refuses to rename or drop a column while any view of the file fails to compile
// (saved queries may name tables that are not there yet), and while an index or trigger
// names the column.
struct SavedObject {
    std::string type, name, sql;
};

class SetAside {
public:
    explicit SetAside(Database& db) : db_(db) {}

    void addViews() { addWhere("type = 'view'"); }
    // Indexes of the table that contain the column, with the triggers of their required rule.
    void addIndexesOn(std::string_view table, std::string_view column) {
        Statement list = db_.prepare(
            "SELECT m.type, m.name, m.sql FROM sqlite_master AS m WHERE m.type = 'index' AND m.tbl_name = ?1 "
            "AND m.sql IS NOT NULL AND EXISTS (SELECT 1 FROM pragma_index_info(m.name) AS i "
            "WHERE i.name = ?2 COLLATE NOCASE) ORDER BY m.rowid");
        list.bind(1, table).bind(2, column);
        std::vector<std::string> indexes;
        while (list.step()) indexes.push_back(list.getText(1));
        list.reset();
        take(list);
        const std::string own = std::string(table) + "|";
        for (const std::string& index : indexes) {
            if (index.rfind(own, 0) == 0) addTriggersNamed(indexTriggerPrefix(table, index.substr(own.size())));
        }
    }
    // Every index of the table and every trigger on it or naming it.
    void addTableObjects(std::string_view table) {
        addIndexesOf(table);
        addWhere("type = 'trigger' AND (tbl_name = ?1 COLLATE NOCASE OR instr(lower(sql), lower(?2)) > 0)", table,
                 q(table));
    }
    // Triggers whose text names the column, except the column's own rules, which the caller
    // drops or makes again itself.
    void addTriggersNaming(std::string_view table, std::string_view column) {
        addWhere("type = 'trigger' AND instr(lower(sql), lower(?1)) > 0 AND substr(name, 1, length(?2)) <> ?2",
                 q(column), columnTriggerPrefix(table, column));
    }
    // Every index of the table (the engine's own, which cannot be dropped, excepted).
    void addIndexesOf(std::string_view table) { addWhere("type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL", table); }
    void addIndex(std::string_view table, std::string_view index) {
        addWhere("type = 'index' AND name = ?1", engineIndexName(table, index));
    }
    // Triggers that run when a row is added to the table.
    void addInsertTriggersOn(std::string_view table) {
        addWhere("type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE AND instr(upper(sql), ' INSERT ON ') > 0", table);
    }
    void addTriggersNamed(const std::string& prefix) {
        addWhere("type = 'trigger' AND substr(name, 1, length(?1)) = ?1", prefix);
    }

    std::vector<std::string> names(std::string_view type) const {
        std::vector<std::string> result;
        for (const SavedObject& object : objects_) {
            if (object.type == type) result.push_back(object.name);
        }
        return result;
    }

    void dropAll() {
        for (const SavedObject& object : objects_) {
            const char* kind = object.type == "view" ? "VIEW" : object.type == "index" ? "INDEX" : "TRIGGER";
            db_.execute(std::string("DROP ") + kind + " IF EXISTS " + q(object.name));
        }
    }
    // Indexes first, then triggers, then views (a view may name a view made after it).
    void restoreAll() {
        {
            const std::optional<ConnectionSetting> sort = ConnectionSetting::sortThroughFile(db_);
            for (const SavedObject& object : objects_) {
                if (object.type == "index") db_.execute(object.sql);
            }
        }
        for (const char* type : {"trigger", "view"}) {
            for (const SavedObject& object : objects_) {
                if (object.type == type) db_.execute(object.sql);
            }
        }
    }

private:
    // The schema's objects that the condition picks (its parameters are values), in the order
    // they were made.
    template <typename... Values>
    void addWhere(std::string_view condition, const Values&... values) {
        Statement list =
            db_.prepare("SELECT type, name, sql FROM sqlite_master WHERE " + std::string(condition) + " ORDER BY rowid");
        int position = 0;
        (list.bind(++position, values), ...);
        take(list);
    }
    void take(Statement& list) {
        while (list.step()) {
            SavedObject object{list.getText(0), list.getText(1), list.getText(2)};
            const bool known = std::any_of(objects_.begin(), objects_.end(), [&](const SavedObject& o) {
                return o.type == object.type && o.name == object.name;
            });
            if (!known && !object.sql.empty()) objects_.push_back(std::move(object));
        }
    }

    Database& db_;
    std::vector<SavedObject> objects_;
};

void dropTriggersNamed(Database& db, const std::string& prefix) {
    Statement list =
        db.prepare("SELECT name FROM sqlite_master WHERE type = 'trigger' AND substr(name, 1, length(?1)) = ?1");
    list.bind(1, prefix);
    std::vector<std::string> names;
    while (list.step()) names.push_back(list.getText(0));
    for (const std::string& name : names) db.execute("DROP TRIGGER " + q(name));
}

std::vector<std::string> triggerKindsNamed(Database& db, const std::string& prefix) {
    Statement list = db.prepare(
        "SELECT substr(name, length(?1) + 1) FROM sqlite_master "
        "WHERE type = 'trigger' AND substr(name, 1, length(?1)) = ?1");
    list.bind(1, prefix);
    std::vector<std::string> kinds;
    while (list.step()) kinds.push_back(list.getText(0));
    return kinds;
}

// The added text columns of a table, in the order they were added, with their sizes.
std::vector<std::pair<std::string, int>> addedTextColumns(Database& db, std::string_view table) {
    std::vector<std::pair<std::string, int>> columns;
    {
        Statement exists = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
        exists.bind(1, TextColumnTable);
        if (!exists.step()) return columns;
    }
    Statement list = db.prepare(std::string("SELECT columnName FROM ") + q(TextColumnTable) +
                                " WHERE tableName = ?1 COLLATE NOCASE ORDER BY rowid");
    list.bind(1, table);
    std::vector<std::string> names;
    while (list.step()) names.push_back(list.getText(0));
    if (names.empty()) return columns;
    const std::vector<ColumnInfo> infos = db.columns(table);
    for (const std::string& name : names) {
        for (const ColumnInfo& info : infos) {
            if (equalsIgnoringCase(info.name, name)) columns.emplace_back(info.name, info.size);
        }
    }
    return columns;
}

void dropTextInsertTrigger(Database& db, std::string_view table) {
    db.execute("DROP TRIGGER IF EXISTS " + q(textInsertTriggerName(table)));
}

std::string tooLongRaise() {
    return "ELSE RAISE(ABORT, " + sqlLiteral(ruleMessage(DbError::FieldTooSmall, {})) + ") END; END";
}

// Makes the table's insert check again from its added text columns.
void remakeTextInsertTrigger(Database& db, std::string_view table) {
    dropTextInsertTrigger(db, table);
    const auto columns = addedTextColumns(db, table);
    if (columns.empty()) return;
    std::string when, raises;
    for (const auto& [column, size] : columns) {
        when += (when.empty() ? "" : " OR ") + textViolation(column, size);
        raises += textRaise(column);
    }
    db.execute("CREATE TRIGGER " + q(textInsertTriggerName(table)) + " BEFORE INSERT ON " + q(table) + " WHEN " + when +
               " BEGIN SELECT CASE " + raises + tooLongRaise());
}

std::string textUpdateTriggerSql(std::string_view table, std::string_view column, int size) {
    return "CREATE TRIGGER " + q(columnTriggerPrefix(table, column) + TextOnUpdate) + " BEFORE UPDATE OF " + q(column) +
           " ON " + q(table) + " WHEN " + textViolation(column, size) + " BEGIN SELECT CASE " + textRaise(column) +
           tooLongRaise();
}

void registerTextColumn(Database& db, std::string_view table, std::string_view column) {
    db.execute(std::string("CREATE TABLE IF NOT EXISTS ") + q(TextColumnTable) +
               " (tableName TEXT NOT NULL, columnName TEXT NOT NULL)");
    Statement add =
        db.prepare(std::string("INSERT INTO ") + q(TextColumnTable) + " (tableName, columnName) VALUES (?1, ?2)");
    add.bind(1, table).bind(2, column).exec();
}

// Forgets the column (to is empty) or notes its new name.
void reregisterTextColumn(Database& db, std::string_view table, std::string_view column, std::string_view to) {
    {
        Statement exists = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
        exists.bind(1, TextColumnTable);
        if (!exists.step()) return;
    }
    Statement change = db.prepare(
        to.empty() ? std::string("DELETE FROM ") + q(TextColumnTable) +
                         " WHERE tableName = ?1 COLLATE NOCASE AND columnName = ?2 COLLATE NOCASE"
                   : std::string("UPDATE ") + q(TextColumnTable) +
                         " SET columnName = ?3 WHERE tableName = ?1 COLLATE NOCASE AND columnName = ?2 COLLATE NOCASE");
    change.bind(1, table).bind(2, column);
    if (!to.empty()) change.bind(3, to);
    change.exec();
}

// When the column ALTER TABLE adds has a check, SQLite verifies the whole file (every page of
// every table, about 1.5 s for a file of 100 MB). In a small file that costs less than keeping
// the rules in triggers, and checks cost nothing per row; in a larger one the added text
// columns get the table's text triggers instead.
constexpr std::int64_t CheckedAddLimit = 1 << 20;   // bytes

bool addedChecksAreCheap(Database& db) {
    Statement size =
        db.prepare("SELECT p.page_count * s.page_size FROM pragma_page_count() AS p, pragma_page_size() AS s");
    return size.step() && size.getInt64(0) < CheckedAddLimit;
}

// What an added column needs besides its definition: triggers for the text rules of a larger
// file, for a default ALTER TABLE cannot keep, and for a required column without a constant default.
void addRulesOfAddedColumn(Database& db, std::string_view table, const ColumnDef& column,
                           const DefaultValue& defaultValue, bool checks) {
    if (isTextual(column.type) && !checks) {
        registerTextColumn(db, table, column.name);
        db.execute(textUpdateTriggerSql(table, column.name, column.type == ColumnType::Text ? column.size : 0));
        remakeTextInsertTrigger(db, table);
    }
    const bool filledByTrigger =
        defaultValue.kind == DefaultValue::Kind::Now || defaultValue.kind == DefaultValue::Kind::Today;
    if (filledByTrigger) {
        db.execute(columnTriggerSql(table, column.name,
                                    defaultValue.kind == DefaultValue::Kind::Now ? NowDefault : DateDefault));
    }
    // Rows already there keep NULL, as the engine the schema was written for left them; the
    // rule holds for every row written from now on.
    if (column.required && defaultValue.kind != DefaultValue::Kind::Constant) {
        if (!filledByTrigger) db.execute(columnTriggerSql(table, column.name, RequiredOnInsert));
        db.execute(columnTriggerSql(table, column.name, RequiredOnUpdate));
    }
}

// The file's schema format number (header bytes 44 to 47). Columns added with a default need
// format 3 or later, which ALTER TABLE sets when it must; 0 when the header cannot be read.
std::uint32_t schemaFormatOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char bytes[4] = {};
    if (!in.seekg(44) || !in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return 0;
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

struct TableColumn {
    std::string name;
    bool notNull = false;
    int primaryKey = 0;
    std::string type;
};

std::vector<TableColumn> tableColumns(Database& db, std::string_view table) {
    Statement list = db.prepare("SELECT name, \"notnull\", pk, type FROM pragma_table_info(?1) ORDER BY cid");
    list.bind(1, table);
    std::vector<TableColumn> columns;
    while (list.step()) columns.push_back({list.getText(0), list.getBool(1), list.getInt(2), list.getText(3)});
    return columns;
}

// Exactly the stored name (the engine itself matches names in any case).
bool hasTableExactly(Database& db, std::string_view table) {
    Statement find = db.prepare(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "AND substr(name, 1, 3) <> 'qv_'");
    find.bind(1, table);
    return find.step();
}

void requireTable(Database& db, std::string_view table) {
    if (!hasTableExactly(db, table)) throw DbError::fromCode(DbError::TableNotFound, table, "no such table");
}

const TableColumn& requireColumn(const std::vector<TableColumn>& columns, std::string_view table,
                                 std::string_view column) {
    for (const TableColumn& c : columns) {
        if (c.name == column) return c;
    }
    throw DbError::fromCode(DbError::ItemNotFound, {}, "no column '" + fieldSubject(table, column) + "'");
}

// The single-column INTEGER PRIMARY KEY is the row's own number and is never NULL.
bool isRowNumber(const std::vector<TableColumn>& columns, const TableColumn& column) {
    const auto keyColumns =
        std::count_if(columns.begin(), columns.end(), [](const TableColumn& c) { return c.primaryKey > 0; });
    return column.primaryKey > 0 && keyColumns == 1 && equalsIgnoringCase(column.type, "INTEGER");
}

bool hasStateTable(Database& db) {
    Statement find = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    find.bind(1, StateTable);
    return find.step();
}

void ensureStateTable(Database& db) {
    db.execute(std::string("CREATE TABLE IF NOT EXISTS ") + q(StateTable) +
               " (name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
}

void ensureRelationTable(Database& db) {
    db.execute(std::string("CREATE TABLE IF NOT EXISTS ") + q(RelationTable) +
               " (name TEXT PRIMARY KEY NOT NULL, parentTable TEXT NOT NULL, parentColumn TEXT NOT NULL, "
               "childTable TEXT NOT NULL, childColumn TEXT NOT NULL, cascadeUpdate INTEGER NOT NULL, "
               "cascadeDelete INTEGER NOT NULL)");
}

bool hasRelationTable(Database& db) {
    Statement find = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    find.bind(1, RelationTable);
    return find.step();
}

// The relation (if any) that uses the column, as parent key or as child column.
std::optional<std::string> relationUsing(Database& db, std::string_view table, std::string_view column) {
    if (!hasRelationTable(db)) return std::nullopt;
    Statement find =
        db.prepare(std::string("SELECT name FROM ") + q(RelationTable) +
                   " WHERE (parentTable = ?1 COLLATE NOCASE AND parentColumn = ?2 COLLATE NOCASE) "
                   "OR (childTable = ?1 COLLATE NOCASE AND childColumn = ?2 COLLATE NOCASE) ORDER BY name");
    find.bind(1, table).bind(2, column);
    if (!find.step()) return std::nullopt;
    return find.getText(0);
}

std::string createTableSql(Database& db, std::string_view table) {
    Statement find = db.prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
    find.bind(1, table);
    if (!find.step()) throw DbError::fromCode(DbError::TableNotFound, table, "no such table");
    return find.getText(0);
}

// Where the column list of a CREATE TABLE text opens and closes: the offsets of its '(' and
// of its last ')'; nullopt for a text of another form.
std::optional<std::pair<std::size_t, std::size_t>> columnListBounds(const std::string& createSql) {
    std::size_t at = 0;
    for (int words = 0; words < 2; ++words) {   // "CREATE" "TABLE"
        while (at < createSql.size() && std::isspace(static_cast<unsigned char>(createSql[at]))) ++at;
        while (at < createSql.size() && std::isalpha(static_cast<unsigned char>(createSql[at]))) ++at;
    }
    while (at < createSql.size() && std::isspace(static_cast<unsigned char>(createSql[at]))) ++at;
    if (at < createSql.size() && (createSql[at] == '"' || createSql[at] == '`' || createSql[at] == '[')) {
        const char close = createSql[at] == '[' ? ']' : createSql[at];
        for (++at; at < createSql.size(); ++at) {
            if (createSql[at] != close) continue;
            if (close != ']' && at + 1 < createSql.size() && createSql[at + 1] == close) {
                ++at;
                continue;
            }
            ++at;
            break;
        }
    }
    const auto open = createSql.find('(', at);
    const auto last = createSql.rfind(')');
    if (open == std::string::npos || last == std::string::npos || last < open ||
        createSql.find_first_not_of(" \t\r\n", last + 1) != std::string::npos) {
        return std::nullopt;
    }
    return std::make_pair(open, last);
}

// The column list of a CREATE TABLE text: from its '(' to its last ')', both excluded.
std::string columnListOf(const std::string& createSql, std::string_view table) {
    const auto bounds = columnListBounds(createSql);
    if (!bounds) refuse("The definition of the table '" + std::string(table) + "' cannot be rebuilt here.");
    return createSql.substr(bounds->first + 1, bounds->second - bounds->first - 1);
}

// The parts of a column list, each a column or a table constraint, as the offsets in the
// CREATE TABLE text of the first character after the '(' or comma before it and of the comma
// or ')' after it. nullopt when the text holds what this reading does not follow (a comment).
using TextSpan = std::pair<std::size_t, std::size_t>;
std::optional<std::vector<TextSpan>> columnListParts(const std::string& createSql) {
    const auto bounds = columnListBounds(createSql);
    if (!bounds) return std::nullopt;
    std::vector<TextSpan> parts;
    std::size_t begin = bounds->first + 1;
    int depth = 0;
    for (std::size_t at = begin; at < bounds->second; ++at) {
        const char c = createSql[at];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            for (++at; at < bounds->second; ++at) {
                if (createSql[at] != close) continue;
                if (close != ']' && at + 1 < bounds->second && createSql[at + 1] == close) {
                    ++at;
                    continue;
                }
                break;
            }
            if (at >= bounds->second) return std::nullopt;
        } else if ((c == '-' || c == '/') && at + 1 < bounds->second && createSql[at + 1] == (c == '-' ? '-' : '*')) {
            return std::nullopt;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth < 0) return std::nullopt;
        } else if (c == ',' && depth == 0) {
            parts.emplace_back(begin, at);
            begin = at + 1;
        }
    }
    if (depth != 0) return std::nullopt;
    parts.emplace_back(begin, bounds->second);
    return parts;
}

// A part that begins with a keyword is a table constraint; a column begins with its name.
bool isTableConstraint(const std::string& createSql, const TextSpan& part) {
    std::size_t at = part.first;
    while (at < part.second && std::isspace(static_cast<unsigned char>(createSql[at]))) ++at;
    std::size_t end = at;
    while (end < part.second && (std::isalpha(static_cast<unsigned char>(createSql[end])) || createSql[end] == '_')) {
        ++end;
    }
    const std::string_view word(createSql.data() + at, end - at);
    for (const char* keyword : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"}) {
        if (equalsIgnoringCase(word, keyword)) return true;
    }
    return false;
}

// Where ALTER TABLE ADD COLUMN writes ", <column>": before the comma that opens the table
// constraints, or else before the closing ')'.
std::optional<std::size_t> columnInsertPoint(const std::string& createSql) {
    const auto parts = columnListParts(createSql);
    if (!parts) return std::nullopt;
    for (std::size_t i = 1; i < parts->size(); ++i) {
        if (isTableConstraint(createSql, (*parts)[i])) return (*parts)[i].first - 1;
    }
    return parts->back().second;
}

// The CREATE TABLE text with the column definitions (each ", <column>") put where ALTER TABLE
// would have put them; nullopt for a text of another form.
std::optional<std::string> withColumnsAdded(const std::string& createSql, const std::string& columns) {
    const auto at = columnInsertPoint(createSql);
    if (!at) return std::nullopt;
    return createSql.substr(0, *at) + columns + createSql.substr(*at);
}

// A required index whose columns may hold NULL is kept by a named check at the end of its
// table's definition: checked in line with each row written, it costs far less than a
// trigger, which runs as a program of its own for every row.
std::string indexCheckName(std::string_view index) {
    return ruleMessage(DbError::IndexNullValue, index);
}
std::string indexCheckSql(std::string_view index, const std::vector<std::string>& nullable) {
    std::string condition;
    for (const std::string& column : nullable) condition += (condition.empty() ? "" : " AND ") + q(column) + " IS NOT NULL";
    return "CONSTRAINT " + q(indexCheckName(index)) + " CHECK (" + condition + ")";
}

// The table's definition without the index's checks, and the checks as written (each
// ", CONSTRAINT ..."), in their order.
std::pair<std::string, std::vector<std::string>> withoutIndexChecks(const std::string& createSql,
                                                                    std::string_view index) {
    const auto parts = columnListParts(createSql);
    if (!parts) return {createSql, {}};
    const std::string mark = "CONSTRAINT " + q(indexCheckName(index)) + " CHECK";
    std::string kept = createSql;
    std::vector<std::string> taken;
    for (std::size_t i = parts->size(); i-- > 1;) {   // from the end, so that earlier offsets hold
        const TextSpan& part = (*parts)[i];
        std::size_t at = part.first;
        while (at < part.second && std::isspace(static_cast<unsigned char>(createSql[at]))) ++at;
        if (createSql.compare(at, mark.size(), mark) != 0) continue;
        taken.insert(taken.begin(), createSql.substr(part.first - 1, part.second - part.first + 1));
        kept.erase(part.first - 1, part.second - part.first + 1);
    }
    return {kept, taken};
}

// The CREATE TABLE text with the constraints (each ", <constraint>") after everything it has.
std::optional<std::string> withConstraintsAdded(const std::string& createSql, const std::string& constraints) {
    const auto bounds = columnListBounds(createSql);
    if (!bounds) return std::nullopt;
    return createSql.substr(0, bounds->second) + constraints + createSql.substr(bounds->second);
}

// Writes a table's CREATE TABLE text directly, for changes that leave every stored row as it
// is (columns added at the end, checks the rows already meet), and makes the engine read its
// schema again. Answers false, having changed nothing, when the engine would not read the text
// or keeps its schema table closed.
bool rewriteTableDefinition(Database& db, std::string_view table, const std::string& changedSql) {
    // The engine parses the new definition first, under a name that is never kept.
    try {
        db.prepare("CREATE TABLE " + q(RebuildTable) + " (" + columnListOf(changedSql, table) + ")");
    } catch (const DbError&) {
        return false;
    }
    Transaction transaction(db);
    std::int64_t schemaVersion = 0;
    {
        Statement version = db.prepare("PRAGMA schema_version");
        if (!version.step()) return false;
        schemaVersion = version.getInt64(0);
    }
    db.execute("PRAGMA writable_schema = ON");
    bool changed = false;
    try {
        Statement writable = db.prepare("PRAGMA writable_schema");
        if (writable.step() && writable.getInt64(0) != 0) {
            Statement update = db.prepare("UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2");
            update.bind(1, changedSql).bind(2, table).exec();
            changed = db.changes() == 1;
            // A new schema version makes the engine read the schema again before its next statement.
            if (changed) db.execute("PRAGMA schema_version = " + std::to_string(schemaVersion + 1));
        }
    } catch (...) {
        db.execute("PRAGMA writable_schema = OFF");
        throw;
    }
    db.execute("PRAGMA writable_schema = OFF");
    if (!changed) return false;   // the transaction rolls back whatever was written
    // Reading the table's definition back makes the engine take in the new text now.
    if (createTableSql(db, table) != changedSql) {
        refuse("The definition of the table '" + std::string(table) + "' could not be read back.");
    }
    transaction.commit();
    return true;
}

// Removes the checks of the index from its table's definition; the checks as written.
std::vector<std::string> dropIndexChecks(Database& db, std::string_view table, std::string_view index) {
    const std::string createSql = createTableSql(db, table);
    auto [kept, taken] = withoutIndexChecks(createSql, index);
    if (!taken.empty() && !rewriteTableDefinition(db, table, kept)) {
        refuse("The rule of the index '" + std::string(index) + "' of '" + std::string(table) +
               "' cannot be removed from its table.");
    }
    return taken;
}

}  // namespace

SchemaEditor::SchemaEditor(Database& db) : db_(db) {}

// The existence tests answer false when the schema cannot be read, as the upgrade's did.

bool SchemaEditor::tableExists(std::string_view table) {
    try {
        return hasTableExactly(db_, table);
    } catch (const DbError&) {
        return false;
    }
}

bool SchemaEditor::fieldExists(std::string_view table, std::string_view column) {
    try {
        if (!hasTableExactly(db_, table)) return false;
        Statement find = db_.prepare("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
        find.bind(1, table).bind(2, column);
        return find.step();
    } catch (const DbError&) {
        return false;
    }
}

bool SchemaEditor::indexExists(std::string_view table, std::string_view index) {
    try {
        Statement find =
            db_.prepare("SELECT 1 FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND name = ?2");
        find.bind(1, table).bind(2, engineIndexName(table, index));
        return find.step();
    } catch (const DbError&) {
        return false;
    }
}

std::vector<std::string> SchemaEditor::indexNames(std::string_view table) {
    const std::string prefix = engineIndexName(table, "");
    Statement list = db_.prepare("SELECT substr(name, length(?2) + 1) FROM sqlite_master WHERE type = 'index' AND "
                                 "tbl_name = ?1 AND substr(name, 1, length(?2)) = ?2 ORDER BY 1");
    list.bind(1, table).bind(2, prefix);
    std::vector<std::string> names;
    while (list.step()) names.push_back(list.getText(0));
    return names;
}

bool SchemaEditor::relationExists(std::string_view relation) {
    try {
        if (!hasRelationTable(db_)) return false;
        Statement find = db_.prepare(std::string("SELECT 1 FROM ") + q(RelationTable) + " WHERE name = ?1");
        find.bind(1, relation);
        return find.step();
    } catch (const DbError&) {
        return false;
    }
}

bool SchemaEditor::queryExists(std::string_view query) {
    try {
        Statement find = db_.prepare("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ?1");
        find.bind(1, query);
        return find.step();
    } catch (const DbError&) {
        return false;
    }
}

void SchemaEditor::createTable(std::string_view table, const std::vector<ColumnDef>& columns) {
    if (table.empty() || table.rfind("qv_", 0) == 0 || table.rfind("sqlite_", 0) == 0) {
        throw DbError::fromCode(DbError::InvalidName, table, "the name is reserved for the database itself");
    }
    if (columns.empty()) refuse("The table '" + std::string(table) + "' needs at least one column.");
    if (db_.hasTable(table)) refuse("The table '" + std::string(table) + "' already exists.");
    const auto autoNumbers = std::count_if(columns.begin(), columns.end(),
                                           [](const ColumnDef& c) { return c.type == ColumnType::AutoNumber; });
    if (autoNumbers > 1) refuse("The table '" + std::string(table) + "' can have only one AutoNumber column.");
    std::string sql = "CREATE TABLE " + q(table) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        validateColumn(table, columns[i]);
        if (i > 0) sql += ", ";
        sql += columnSql(columns[i], parseDefault(table, columns[i]), true, true);
    }
    sql += ")";
    db_.execute(sql);
}

void SchemaEditor::addColumn(std::string_view table, const ColumnDef& column) {
    requireTable(db_, table);
    validateColumn(table, column);
    const DefaultValue defaultValue = parseDefault(table, column);
    Transaction transaction(db_);
    if (column.type == ColumnType::AutoNumber) {
        // ALTER TABLE cannot add a key: the table is made again with the column at its end,
        // and the engine numbers the rows it already holds in their stored order.
        const std::vector<TableColumn> existing = tableColumns(db_, table);
        for (const TableColumn& c : existing) {
            if (c.primaryKey > 0) {
                refuse("The table '" + std::string(table) + "' already has a primary key; the AutoNumber column '" +
                       column.name + "' cannot be added.");
            }
            if (equalsIgnoringCase(c.name, column.name)) {
                refuse("The field '" + fieldSubject(table, column.name) + "' already exists.");
            }
        }
        const auto rebuilt =
            withColumnsAdded(createTableSql(db_, table), ", " + columnSql(column, defaultValue, true, true));
        if (!rebuilt) refuse("The definition of the table '" + std::string(table) + "' cannot be rebuilt here.");
        SetAside aside(db_);
        aside.addTableObjects(table);
        aside.addViews();
        aside.dropAll();
        db_.execute("DROP TABLE IF EXISTS " + q(RebuildTable));
        db_.execute("CREATE TABLE " + q(RebuildTable) + " (" + columnListOf(*rebuilt, table) + ")");
        std::string names;
        for (const TableColumn& c : existing) names += (names.empty() ? "" : ", ") + q(c.name);
        db_.execute("INSERT INTO " + q(RebuildTable) + " (" + names + ") SELECT " + names + " FROM " + q(table) +
                    " ORDER BY rowid");
        db_.execute("DROP TABLE " + q(table));
        db_.execute("ALTER TABLE " + q(RebuildTable) + " RENAME TO " + q(table));
        aside.restoreAll();
        transaction.commit();
        return;
    }
    const bool checks = addedChecksAreCheap(db_);
    db_.execute("ALTER TABLE " + q(table) + " ADD COLUMN " + columnSql(column, defaultValue, false, checks));
    addRulesOfAddedColumn(db_, table, column, defaultValue, checks);
    transaction.commit();
}

void SchemaEditor::addColumns(std::string_view table, const std::vector<ColumnDef>& columns) {
    if (columns.size() > 1 && appendColumnsInOneChange(table, columns)) return;
    Transaction transaction(db_);
    for (const ColumnDef& column : columns) addColumn(table, column);
    transaction.commit();
}

// ALTER TABLE ADD COLUMN writes ", <column definition>" into the table's CREATE TABLE text just
// before its table constraints or closing parenthesis and makes the engine read the schema again. Here the text of
// all the columns goes in with one change and one reading, so the stored definition is the one
// the ALTER TABLE statements would have left. Existing rows need nothing: a row shorter than
// its table reads the added columns' defaults, whichever way they were added. Answers false,
// having changed nothing, whenever the columns must go in one by one: anything addColumn would
// refuse (it then says why), an AutoNumber, a definition of another form, an older file format,
// or an engine that keeps its schema table closed.
bool SchemaEditor::appendColumnsInOneChange(std::string_view table, const std::vector<ColumnDef>& columns) {
    requireTable(db_, table);
    std::vector<DefaultValue> defaults;
    try {
        for (const ColumnDef& column : columns) {
            if (column.type == ColumnType::AutoNumber) return false;
            validateColumn(table, column);
            defaults.push_back(parseDefault(table, column));
        }
    } catch (const DbError&) {
        return false;
    }
    std::vector<std::string> names;
    for (const TableColumn& existing : tableColumns(db_, table)) names.push_back(existing.name);
    for (const ColumnDef& column : columns) {
        if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return equalsIgnoringCase(n, column.name); }))
            return false;
        names.push_back(column.name);
    }
    if (schemaFormatOf(db_.path()) < 3) return false;

    const bool checks = addedChecksAreCheap(db_);
    std::string added;
    for (std::size_t i = 0; i < columns.size(); ++i) added += ", " + columnSql(columns[i], defaults[i], false, checks);
    const auto changedSql = withColumnsAdded(createTableSql(db_, table), added);
    if (!changedSql) return false;

    Transaction transaction(db_);
    if (!rewriteTableDefinition(db_, table, *changedSql)) return false;
    // Read back: the table must now end in exactly these columns.
    const std::vector<TableColumn> after = tableColumns(db_, table);
    const bool asIntended = after.size() == names.size() &&
                            std::equal(after.begin(), after.end(), names.begin(),
                                       [](const TableColumn& c, const std::string& n) { return c.name == n; });
    if (!asIntended) refuse("The columns added to '" + std::string(table) + "' could not be read back.");
    for (std::size_t i = 0; i < columns.size(); ++i) addRulesOfAddedColumn(db_, table, columns[i], defaults[i], checks);
    transaction.commit();
    return true;
}

void SchemaEditor::renameColumn(std::string_view table, std::string_view from, std::string_view to) {
    requireTable(db_, table);
    requireColumn(tableColumns(db_, table), table, from);
    if (to.empty()) refuse("A column needs a name.");
    Transaction transaction(db_);
    const std::vector<std::string> ownRules = triggerKindsNamed(db_, columnTriggerPrefix(table, from));
    dropTriggersNamed(db_, columnTriggerPrefix(table, from));
    dropTextInsertTrigger(db_, table);
    SetAside aside(db_);
    aside.addViews();
    aside.dropAll();
    db_.execute("ALTER TABLE " + q(table) + " RENAME COLUMN " + q(from) + " TO " + q(to));
    for (const std::string& kind : ownRules) {
        db_.execute(kind == TextOnUpdate ? textUpdateTriggerSql(table, to, columnSize(table, to))
                                         : columnTriggerSql(table, to, kind));
    }
    reregisterTextColumn(db_, table, from, to);
    remakeTextInsertTrigger(db_, table);
    if (hasRelationTable(db_)) {
        Statement parent = db_.prepare(std::string("UPDATE ") + q(RelationTable) +
                                       " SET parentColumn = ?3 WHERE parentTable = ?1 COLLATE NOCASE AND "
                                       "parentColumn = ?2 COLLATE NOCASE");
        parent.bind(1, table).bind(2, from).bind(3, to).exec();
        Statement child = db_.prepare(std::string("UPDATE ") + q(RelationTable) +
                                      " SET childColumn = ?3 WHERE childTable = ?1 COLLATE NOCASE AND "
                                      "childColumn = ?2 COLLATE NOCASE");
        child.bind(1, table).bind(2, from).bind(3, to).exec();
    }
    aside.restoreAll();
    transaction.commit();
}

void SchemaEditor::dropColumn(std::string_view table, std::string_view column) {
    requireTable(db_, table);
    requireColumn(tableColumns(db_, table), table, column);
    if (const auto relation = relationUsing(db_, table, column)) {
        refuse("The field '" + fieldSubject(table, column) + "' cannot be deleted: it is part of the relationship '" +
               *relation + "'.");
    }
    Transaction transaction(db_);
    // An index of a column that goes has no meaning left: it goes too.
    Statement indexes = db_.prepare(
        "SELECT m.name FROM sqlite_master AS m WHERE m.type = 'index' AND m.tbl_name = ?1 AND m.sql IS NOT NULL "
        "AND EXISTS (SELECT 1 FROM pragma_index_info(m.name) AS i WHERE i.name = ?2 COLLATE NOCASE)");
    indexes.bind(1, table).bind(2, column);
    std::vector<std::string> names;
    while (indexes.step()) names.push_back(indexes.getText(0));
    const std::string own = std::string(table) + "|";
    for (const std::string& name : names) {
        db_.execute("DROP INDEX " + q(name));
        if (name.rfind(own, 0) != 0) continue;
        dropTriggersNamed(db_, indexTriggerPrefix(table, name.substr(own.size())));
        dropIndexChecks(db_, table, name.substr(own.size()));
    }
    dropTriggersNamed(db_, columnTriggerPrefix(table, column));
    dropTextInsertTrigger(db_, table);
    reregisterTextColumn(db_, table, column, {});
    SetAside aside(db_);
    aside.addViews();
    aside.dropAll();
    db_.execute("ALTER TABLE " + q(table) + " DROP COLUMN " + q(column));
    aside.restoreAll();
    remakeTextInsertTrigger(db_, table);
    transaction.commit();
}

ColumnType columnTypeOf(const ColumnInfo& column) {
    const std::string type = asciiUppered(column.declaredType);
    const auto has = [&](std::string_view word) { return type.find(word) != std::string::npos; };
    const auto secondWord = [&]() -> std::string {
        const auto blank = type.find(' ');
        return blank == std::string::npos ? std::string() : type.substr(blank + 1);
    };
    if (type.rfind("INTEGER", 0) == 0) {
        const std::string kind = secondWord();
        if (kind == "YESNO") return ColumnType::YesNo;
        if (kind == "BYTE") return ColumnType::Byte;
        if (kind == "SHORT") return ColumnType::Integer;
        if (kind == "CURRENCY") return ColumnType::Currency;
        return column.primaryKey ? ColumnType::AutoNumber : ColumnType::Long;
    }
    if (type.rfind("REAL", 0) == 0) return secondWord() == "SINGLE" ? ColumnType::Single : ColumnType::Double;
    if (type.rfind("TEXT(", 0) == 0) return ColumnType::Text;
    if (type == "TEXT DATE") return ColumnType::Date;
    if (type == "TEXT GUID") return ColumnType::Guid;
    if (has("CURRENCY") || has("MONEY")) return ColumnType::Currency;
    if (has("BOOL")) return ColumnType::YesNo;
    if (has("INT")) return ColumnType::Long;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return column.size > 0 ? ColumnType::Text : ColumnType::Memo;
    if (has("REAL") || has("FLOA") || has("DOUB")) return ColumnType::Double;
    if (has("DATE") || has("TIME")) return ColumnType::Date;
    return ColumnType::Memo;
}

int SchemaEditor::columnSize(std::string_view table, std::string_view column) {
    requireTable(db_, table);
    for (const ColumnInfo& info : db_.columns(table)) {
        if (info.name != column) continue;
        const std::string type = asciiUppered(info.declaredType);
        const bool text = type.find("TEXT") != std::string::npos || type.find("CHAR") != std::string::npos;
        return text ? info.size : 0;
    }
    throw DbError::fromCode(DbError::ItemNotFound, {}, "no column '" + fieldSubject(table, column) + "'");
}

bool SchemaEditor::widenTextColumn(std::string_view table, std::string_view column, int oldSize, int newSize) {
    return widenTextColumns(table, {{std::string(column), oldSize, newSize}}) == 1;
}

int SchemaEditor::widenTextColumns(std::string_view table, const std::vector<TextWidening>& columns) {
    const auto smallName = [](const TextWidening& widening) { return widening.column + "Small"; };
    Transaction transaction(db_);
    std::vector<const TextWidening*> widening;
    for (const TextWidening& each : columns) {
        const int size = columnSize(table, each.column);
        // A column left over by an interrupted widening of an older release would be in the way.
        if (fieldExists(table, smallName(each))) dropColumn(table, smallName(each));
        if (size == each.oldSize && each.newSize != each.oldSize) widening.push_back(&each);
    }
    if (widening.empty()) {
        transaction.commit();
        return 0;
    }
    dropTextInsertTrigger(db_, table);
    SetAside aside(db_);
    for (const TextWidening* each : widening) {
        aside.addIndexesOn(table, each->column);
        aside.addTriggersNaming(table, each->column);
    }
    aside.addViews();
    aside.dropAll();
    // The checks of the columns' required indexes name them: they are put back once the columns
    // are made again.
    std::string indexChecks;
    const std::string own = std::string(table) + "|";
    for (const std::string& name : aside.names("index")) {
        if (name.rfind(own, 0) != 0) continue;
        for (const std::string& check : dropIndexChecks(db_, table, name.substr(own.size()))) indexChecks += check;
    }
    // The columns are made again in the short form: their own rules (required, default) go.
    const bool checks = addedChecksAreCheap(db_);
    std::string copies;
    for (const TextWidening* each : widening) {
        dropTriggersNamed(db_, columnTriggerPrefix(table, each->column));
        db_.execute("ALTER TABLE " + q(table) + " RENAME COLUMN " + q(each->column) + " TO " + q(smallName(*each)));
        ColumnDef wider;
        wider.name = each->column;
        wider.type = ColumnType::Text;
        wider.size = each->newSize;
        validateColumn(table, wider);
        db_.execute("ALTER TABLE " + q(table) + " ADD COLUMN " + columnSql(wider, {}, false, checks));
        copies += (copies.empty() ? "" : ", ") + q(each->column) + " = " + q(smallName(*each));
    }
    db_.execute("UPDATE " + q(table) + " SET " + copies);
    for (const TextWidening* each : widening) db_.execute("ALTER TABLE " + q(table) + " DROP COLUMN " + q(smallName(*each)));
    aside.restoreAll();
    if (!indexChecks.empty()) {
        const auto restored = withConstraintsAdded(createTableSql(db_, table), indexChecks);
        if (!restored || !rewriteTableDefinition(db_, table, *restored)) {
            refuse("The rules of the indexes of '" + fieldSubject(table, widening.front()->column) +
                   "' cannot be put back.");
        }
    }
    // The copied values kept the narrower rules; the wider ones hold from here on.
    for (const TextWidening* each : widening) {
        reregisterTextColumn(db_, table, each->column, {});
        if (!checks) {
            registerTextColumn(db_, table, each->column);
            db_.execute(textUpdateTriggerSql(table, each->column, each->newSize));
        }
    }
    remakeTextInsertTrigger(db_, table);
    transaction.commit();
    return static_cast<int>(widening.size());
}

void SchemaEditor::createIndex(std::string_view table, const IndexDef& index) {
    requireTable(db_, table);
    if (index.name.empty()) refuse("An index of '" + std::string(table) + "' has no name.");
    if (index.columns.empty()) refuse("The index '" + index.name + "' of '" + std::string(table) + "' has no column.");
    const std::vector<TableColumn> columns = tableColumns(db_, table);
    const bool unique = index.unique || index.primary;
    const bool required = index.required || index.primary;
    std::vector<std::string> nullable;
    std::string columnList;
    for (const std::string& name : index.columns) {
        const TableColumn& column = requireColumn(columns, table, name);
        if (!columnList.empty()) columnList += ", ";
        columnList += q(name);
        if (required && !column.notNull && !isRowNumber(columns, column)) nullable.push_back(name);
    }
    if (indexExists(table, index.name)) {
        refuse("The index '" + index.name + "' of '" + std::string(table) + "' already exists.");
    }
    Transaction transaction(db_);
    if (!nullable.empty()) {
        std::string anyNull;
        for (const std::string& name : nullable) anyNull += (anyNull.empty() ? "" : " OR ") + q(name) + " IS NULL";
        Statement count = db_.prepare("SELECT count(*) FROM " + q(table) + " WHERE " + anyNull);
        count.step();
        if (const auto rows = count.getInt64(0); rows > 0) {
            throw DbError::fromCode(DbError::IndexNullValue, {},
                                    std::to_string(rows) + " rows of '" + std::string(table) +
                                        "' have no value for the index '" + index.name + "'");
        }
    }
    // An index of the row number alone would repeat the table itself, which is already kept in
    // that order and unique by it: the index is made with no rows (every row outside it), so
    // that it is there by its name and costs nothing to keep.
    const bool rowNumberOnly =
        index.columns.size() == 1 && isRowNumber(columns, requireColumn(columns, table, index.columns.front()));
    db_.execute(std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + q(engineIndexName(table, index.name)) +
                " ON " + q(table) + " (" + columnList + ")" + (rowNumberOnly ? " WHERE 0" : ""));
    bool checked = false;
    if (!nullable.empty()) {
        // The rows already there were found to have values, so the check holds for all of them.
        const auto changed =
            withConstraintsAdded(createTableSql(db_, table), ", " + indexCheckSql(index.name, nullable));
        checked = changed && rewriteTableDefinition(db_, table, *changed);
    }
    if (!nullable.empty() && !checked) {
        std::string newNull, updated;
        for (const std::string& name : nullable) {
            newNull += (newNull.empty() ? "" : " OR ") + std::string("NEW.") + q(name) + " IS NULL";
            updated += (updated.empty() ? "" : ", ") + q(name);
        }
        const std::string prefix = indexTriggerPrefix(table, index.name);
        const std::string raise =
            " BEGIN SELECT RAISE(ABORT, " + sqlLiteral(ruleMessage(DbError::IndexNullValue, {})) + "); END";
        db_.execute("CREATE TRIGGER " + q(prefix + RequiredOnInsert) + " AFTER INSERT ON " + q(table) + " WHEN " +
                    newNull + raise);
        db_.execute("CREATE TRIGGER " + q(prefix + RequiredOnUpdate) + " AFTER UPDATE OF " + updated + " ON " +
                    q(table) + " WHEN " + newNull + raise);
    }
    transaction.commit();
}

void SchemaEditor::loadInBulk(std::string_view table, const std::function<void()>& work,
                              const std::optional<std::vector<std::string>>& indexes) {
    requireTable(db_, table);
    std::optional<Transaction> own;
    if (!db_.inTransaction()) own.emplace(db_);
    SetAside aside(db_);
    if (!indexes) {
        aside.addIndexesOf(table);
    } else {
        for (const std::string& index : *indexes) aside.addIndex(table, index);
    }
    aside.addInsertTriggersOn(table);
    aside.dropAll();
    work();
    aside.restoreAll();
    if (own) own->commit();
}

void SchemaEditor::dropIndex(std::string_view table, std::string_view index) {
    if (!indexExists(table, index)) {
        throw DbError::fromCode(DbError::ItemNotFound, {},
                                "no index '" + std::string(index) + "' on '" + std::string(table) + "'");
    }
    Transaction transaction(db_);
    db_.execute("DROP INDEX " + q(engineIndexName(table, index)));
    dropTriggersNamed(db_, indexTriggerPrefix(table, index));
    dropIndexChecks(db_, table, index);
    transaction.commit();
}

void SchemaEditor::createRelation(const RelationDef& relation) {
    if (relation.name.empty()) refuse("A relationship needs a name.");
    if (relationExists(relation.name)) refuse("The relationship '" + relation.name + "' already exists.");
    requireTable(db_, relation.parentTable);
    requireTable(db_, relation.childTable);
    const std::vector<TableColumn> parentColumns = tableColumns(db_, relation.parentTable);
    const TableColumn& key = requireColumn(parentColumns, relation.parentTable, relation.parentColumn);
    requireColumn(tableColumns(db_, relation.childTable), relation.childTable, relation.childColumn);

    // Each child must find one parent: the key must be unique on its own.
    bool uniqueKey = isRowNumber(parentColumns, key) ||
                     (key.primaryKey > 0 && std::count_if(parentColumns.begin(), parentColumns.end(),
                                                          [](const TableColumn& c) { return c.primaryKey > 0; }) == 1);
    if (!uniqueKey) {
        Statement unique = db_.prepare(
            "SELECT 1 FROM pragma_index_list(?1) AS l WHERE l.\"unique\" = 1 AND l.partial = 0 "
            "AND (SELECT count(*) FROM pragma_index_info(l.name)) = 1 "
            "AND (SELECT name FROM pragma_index_info(l.name)) = ?2 COLLATE NOCASE");
        unique.bind(1, relation.parentTable).bind(2, relation.parentColumn);
        uniqueKey = unique.step();
    }
    if (!uniqueKey) {
        refuse("The relationship '" + relation.name + "' needs a unique index on '" +
               fieldSubject(relation.parentTable, relation.parentColumn) + "'.");
    }

    Transaction transaction(db_);
    {
        Statement orphans =
            db_.prepare("SELECT count(*) FROM " + q(relation.childTable) + " AS c WHERE c." + q(relation.childColumn) +
                        " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + q(relation.parentTable) + " AS p WHERE p." +
                        q(relation.parentColumn) + " = c." + q(relation.childColumn) + ")");
        orphans.step();
        if (const auto rows = orphans.getInt64(0); rows > 0) {
            const std::string description = "The relationship '" + relation.name +
                                            "' cannot be enforced: " + std::to_string(rows) + " rows of '" +
                                            relation.childTable + "' have a " + relation.childColumn +
                                            " with no matching row in '" + relation.parentTable + "'.";
            throw DbError(DbError::RelatedRecordRequired, description, description);
        }
    }
    ensureRelationTable(db_);
    Statement record = db_.prepare(std::string("INSERT INTO ") + q(RelationTable) +
                                   " (name, parentTable, parentColumn, childTable, childColumn, cascadeUpdate, "
                                   "cascadeDelete) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    record.bind(1, relation.name)
        .bind(2, relation.parentTable)
        .bind(3, relation.parentColumn)
        .bind(4, relation.childTable)
        .bind(5, relation.childColumn)
        .bind(6, relation.cascadeUpdate)
        .bind(7, relation.cascadeDelete)
        .exec();
    for (const char* kind : RelationTriggerKinds) db_.execute(relationTriggerSql(relation, kind));
    transaction.commit();
}

std::string SchemaEditor::localTodaySql() { return "date('now', 'localtime')"; }

void SchemaEditor::saveQuery(std::string_view name, std::string_view selectSql) {
    if (name.empty()) refuse("A saved query needs a name.");
    std::string body = trim(selectSql);
    while (!body.empty() && (body.back() == ';' || std::isspace(static_cast<unsigned char>(body.back())))) {
        body.pop_back();
    }
    if (body.empty()) refuse("The saved query '" + std::string(name) + "' has no SQL.");
    Transaction transaction(db_);
    std::optional<std::string> existing;
    {
        Statement find = db_.prepare("SELECT name FROM sqlite_master WHERE type = 'view' AND name = ?1 COLLATE NOCASE");
        find.bind(1, name);
        if (find.step()) existing = find.getText(0);
    }
    if (existing) db_.execute("DROP VIEW " + q(*existing));
    db_.execute("CREATE VIEW " + q(name) + " AS " + body);
    transaction.commit();
}

int SchemaEditor::storedSchemaLevel() {
    if (!hasStateTable(db_)) return 0;
    Statement read = db_.prepare(std::string("SELECT value FROM ") + q(StateTable) + " WHERE name = ?1");
    read.bind(1, LevelKey);
    return read.step() ? read.getInt(0) : 0;
}

void SchemaEditor::setStoredSchemaLevel(int level) {
    Transaction transaction(db_);
    ensureStateTable(db_);
    Statement write =
        db_.prepare(std::string("INSERT OR REPLACE INTO ") + q(StateTable) + " (name, value) VALUES (?1, ?2)");
    write.bind(1, LevelKey).bind(2, level).exec();
    transaction.commit();
}

bool SchemaEditor::upgradeMark(std::string_view name) {
    if (!hasStateTable(db_)) return false;
    Statement read = db_.prepare(std::string("SELECT value FROM ") + q(StateTable) + " WHERE name = ?1");
    read.bind(1, "mark:" + std::string(name));
    return read.step() && read.getInt64(0) != 0;
}

void SchemaEditor::setUpgradeMark(std::string_view name, bool on) {
    Transaction transaction(db_);
    ensureStateTable(db_);
    if (on) {
        Statement write =
            db_.prepare(std::string("INSERT OR REPLACE INTO ") + q(StateTable) + " (name, value) VALUES (?1, 1)");
        write.bind(1, "mark:" + std::string(name)).exec();
    } else {
        Statement clear = db_.prepare(std::string("DELETE FROM ") + q(StateTable) + " WHERE name = ?1");
        clear.bind(1, "mark:" + std::string(name)).exec();
    }
    transaction.commit();
}

}  // namespace qv
