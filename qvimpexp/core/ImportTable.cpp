// A billing table as the import writes it: cells read and bound by their declared types, keys
// found through an index or a key column read once into memory.
#include "qvimpexp/core/ImportTable.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/types/UserLocale.h"
#include "platform/types/TextScan.h"
#include "quorvia/db/InsertSql.h"

#include <algorithm>
#include <cctype>

using qv::textscan::asciiUppered;

namespace {

// Set, Update and CancelUpdate raise this same number when mode_ is None.
constexpr int kUpdateWithoutEdit = 3020;

// Used for columns that the recordset class does not bind. The match is on the start of the
// upper-cased type, so "integer" and "INTEGER NOT NULL" give Long, while "NUMERIC" falls through
// to Text.
FieldType DeclaredType(const qv::ColumnInfo& column) {
    const std::string type = asciiUppered(column.declaredType);
    if (type.rfind("INTEGER", 0) == 0) return FieldType::Long;
    if (type.rfind("REAL", 0) == 0) return FieldType::Double;
    return FieldType::Text;
}

// Turns a stored cell into the value kind the column's type calls for. Null is tested first
// because the typed getters below have no way to report it.
FieldValue ReadCell(const qv::Statement& statement, int position, FieldType type) {
    if (statement.isNull(position)) return std::monostate();
    switch (type) {
    case FieldType::Boolean: return statement.getInt64(position) != 0;
    case FieldType::Integer: return static_cast<std::int16_t>(statement.getInt64(position));
    case FieldType::Long: return static_cast<std::int32_t>(statement.getInt64(position));
    case FieldType::Currency: return statement.getCurrency(position);
    case FieldType::Single: return static_cast<float>(statement.getDouble(position));
    case FieldType::Double: return statement.getDouble(position);
    case FieldType::Date: {
        const std::string text = statement.getText(position);
        if (auto date = qv::DateValue::fromIso(text)) return *date;
        // A date column whose text does not parse as an ISO date hands the stored text on, so the
        // content is neither lost nor turned into null.
        return text;
    }
    case FieldType::Text: break;
    }
    return statement.getText(position);
}

// Marked noreturn, so callers can dereference current_ right after the check that leads here.
[[noreturn]] void NoCurrentRow() {
    throw qv::DbError::fromCode(qv::DbError::NoCurrentRecord);
}

}  // namespace

// A key column without an index is read once into memory, so that searching it per record does
// not scan the table; the run's own adds and changes keep it up to date. Keys are folded as the
// text columns' collation compares them (ASCII letters without case).
struct ImportTable::KeyMap {
    // False means that rows may be stale or empty; MapOf then clears and refills it before use.
    bool built = false;
    std::unordered_map<std::string, std::vector<std::int64_t>> rows;   // folded key -> row keys, ascending

    static std::string Fold(std::string_view key) { return asciiUppered(key); }
    void Add(const std::string& key, std::int64_t row) {
        auto& list = rows[Fold(key)];
        // Inserting at the upper bound keeps the list ascending: 5 added to {3, 9} gives {3, 5,
        // 9}. FindByMap relies on this to return the lowest row key first, as the SQL search does
        // with ORDER BY rowid.
        list.insert(std::upper_bound(list.begin(), list.end(), row), row);
    }
    void Remove(const std::string& key, std::int64_t row) {
        const auto found = rows.find(Fold(key));
        if (found == rows.end()) return;
        auto& list = found->second;
        list.erase(std::remove(list.begin(), list.end(), row), list.end());
        // A key without rows is dropped, so a key found in the map has at least one candidate row.
        if (list.empty()) rows.erase(found);
    }
};

ImportTable::ImportTable(qv::Database& database, std::string table, const RecordsetBase* typeSource)
    : database_(database), table_(std::move(table)) {
    // Checked before anything else, so a wrong table name fails here and not at the first search
    // or save.
    if (!database_.hasTable(table_)) throw qv::DbError::fromCode(qv::DbError::TableNotFound, table_);
    std::unordered_map<std::string, FieldType> bound;
    if (typeSource != nullptr) {
        for (int i = 0; i < typeSource->GetFieldCount(); ++i) {
            bound.emplace(asciiUppered(typeSource->GetFieldName(i)), typeSource->GetFieldType(i));
        }
    }
    for (const qv::ColumnInfo& info : database_.columns(table_)) {
        Column column;
        column.name = info.name;
        const auto known = bound.find(asciiUppered(info.name));
        column.type = known != bound.end() ? known->second : DeclaredType(info);
        // The clamp fits the size into 16 bits: 40000 becomes 32767, and a negative size becomes
        // 0, which means no limit.
        if (column.type == FieldType::Text) column.size = static_cast<std::int16_t>(std::clamp(info.size, 0, 32767));
        // The position is columns_.size() because the column is appended only at the end of this
        // pass; the two name maps below depend on the same order.
        if (info.primaryKey && asciiUppered(info.declaredType).rfind("INTEGER", 0) == 0) keyColumn_ = columns_.size();
        byName_.emplace(asciiUppered(info.name), columns_.size());
        byExact_.emplace(info.name, columns_.size());
        columns_.push_back(std::move(column));
    }
    for (const qv::IndexInfo& index : database_.indexes(table_)) {
        if (index.columns.empty()) continue;
        // Only the leading column counts: an index on (A, B) lets the engine look up A alone, but
        // not B alone.
        const auto found = byName_.find(asciiUppered(index.columns.front()));
        if (found != byName_.end()) columns_[found->second].indexed = true;
    }
    // An integer primary key is the rowid itself in SQLite, so it is found without a scan although
    // no index may be listed for it.
    if (keyColumn_) columns_[*keyColumn_].indexed = true;
    // row_, pending_ and written_ run parallel to columns_; one position addresses the same column
    // in all four.
    row_.resize(columns_.size());
    pending_.resize(columns_.size());
    written_.assign(columns_.size(), 0);
}

// Defined here because KeyMap and Statement are incomplete in the header, and the unique_ptr
// members need the full types to delete them.
ImportTable::~ImportTable() = default;

// Tries the schema's own spelling first, which spares the folding. After that one pair of square
// brackets is removed and case ignored, so "[claimno]" finds a column named ClaimNo.
std::size_t ImportTable::IndexOf(const std::string& column) const {
    if (const auto exact = byExact_.find(column); exact != byExact_.end()) return exact->second;
    std::string name = column;
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    const auto found = byName_.find(asciiUppered(name));
    if (found == byName_.end()) {
        throw qv::DbError(qv::DbError::ItemNotFound, "The table '" + table_ + "' has no column '" + column + "'.");
    }
    return found->second;
}

const std::string& ImportTable::ColumnName(const std::string& column) const {
    return columns_[IndexOf(column)].name;
}

FieldType ImportTable::TypeOf(const std::string& column) const {
    return columns_[IndexOf(column)].type;
}

std::int16_t ImportTable::SizeOf(const std::string& column) const {
    return columns_[IndexOf(column)].size;
}

// One statement is kept per SQL text. The same text returns the same object, reset and without
// bindings, so a caller must be done with its result before asking for that text again. If prepare
// throws, the slot stays empty and the next call tries again.
qv::Statement& ImportTable::Prepared(const std::string& sql) {
    auto& slot = statements_[sql];
    if (!slot) slot = std::make_unique<qv::Statement>(database_.prepare(sql));
    slot->reset();
    slot->clearBindings();
    return *slot;
}

void ImportTable::Load(std::int64_t key) {
    if (loadSql_.empty()) {
        loadSql_ = "SELECT ";
        // Columns are selected in the order of columns_, so the select position is also the index
        // into row_.
        for (std::size_t i = 0; i < columns_.size(); ++i) loadSql_ += (i ? ", " : "") + qv::quoteIdentifier(columns_[i].name);
        loadSql_ += " FROM " + qv::quoteIdentifier(table_) + " WHERE rowid = ?1";
    }
    qv::Statement& read = Prepared(loadSql_);
    read.bind(1, key);
    // The row can be gone although its key was remembered, for example when it was removed through
    // another table. The current row is then dropped before the error is raised.
    if (!read.step()) {
        current_.reset();
        loaded_ = false;
        NoCurrentRow();
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) row_[i] = ReadCell(read, static_cast<int>(i), columns_[i].type);
    read.reset();
    current_ = key;
    loaded_ = true;
}

void ImportTable::Point(std::int64_t key) {
    current_ = key;
    loaded_ = false;
}

void ImportTable::EnsureLoaded() {
    if (!current_) NoCurrentRow();
    if (!loaded_) Load(*current_);
}

std::int64_t ImportTable::CurrentKey() const {
    if (!current_) NoCurrentRow();
    return *current_;
}

// Builds the column's map on first use and again after Forget. ORDER BY rowid lets push_back
// produce the ascending lists that Add keeps up, and null keys are left out, as in NoteSaved.
ImportTable::KeyMap& ImportTable::MapOf(std::size_t column) {
    auto& slot = maps_[column];
    if (!slot) slot = std::make_unique<KeyMap>();
    if (!slot->built) {
        slot->rows.clear();
        qv::Statement& read = Prepared("SELECT rowid, " + qv::quoteIdentifier(columns_[column].name) + " FROM " +
                                       qv::quoteIdentifier(table_) + " WHERE " +
                                       qv::quoteIdentifier(columns_[column].name) + " IS NOT NULL ORDER BY rowid");
        while (read.step()) slot->rows[KeyMap::Fold(read.getText(1))].push_back(read.getInt64(0));
        read.reset();
        slot->built = true;
    }
    return *slot;
}

bool ImportTable::FindByMap(std::size_t column, const std::string& key,
                            const std::optional<std::pair<std::size_t, std::int64_t>>& also) {
    const KeyMap& map = MapOf(column);
    const auto found = map.rows.find(KeyMap::Fold(key));
    if (found == map.rows.end()) return false;
    for (const std::int64_t row : found->second) {
        // Each candidate becomes the current row in turn, because the second column is known only
        // after reading it. Load raises an error for a key whose row no longer exists, which is
        // why stale maps must be forgotten.
        Load(row);
        if (!also) return true;
        const FieldValue& other = row_[also->first];
        // The second column is compared as text, so a stored whole number 12 matches a wanted 12
        // through "12". A null never matches.
        if (!IsNullValue(other) && VariantValueToText(other) == std::to_string(also->second)) return true;
    }
    // The last candidate read did not match but was made current by Load, so it is dropped here to
    // leave no row current.
    current_.reset();
    return false;
}

bool ImportTable::FindFirst(const std::string& column, const std::string& key,
                            const std::optional<std::pair<std::string, std::int64_t>>& also) {
    const std::size_t position = IndexOf(column);
    std::optional<std::pair<std::size_t, std::int64_t>> second;
    if (also) second.emplace(IndexOf(also->first), also->second);
    mode_ = EditMode::None;
    current_.reset();
    // Only a text column without a leading index goes through memory. Other columns go to the
    // engine, which either has an index or must compare by the column's type.
    if (!columns_[position].indexed && columns_[position].type == FieldType::Text) {
        return FindByMap(position, key, second);
    }
    std::string condition = qv::quoteIdentifier(columns_[position].name) + " = ?1";
    SqlValues values{key};
    if (second) {
        condition += " AND " + qv::quoteIdentifier(columns_[second->first].name) + " = ?2";
        values.emplace_back(static_cast<std::int32_t>(second->second));
    }
    return FindFirstWhere(condition, values);
}

// The condition becomes part of the statement text and of its cache key. Changing values belong in
// the bound parameters; written into the condition, they would prepare and keep another statement
// for each value.
bool ImportTable::FindFirstWhere(const std::string& condition, const SqlValues& values) {
    mode_ = EditMode::None;
    current_.reset();
    qv::Statement& find =
        Prepared("SELECT rowid FROM " + qv::quoteIdentifier(table_) + " WHERE " + condition + " ORDER BY rowid LIMIT 1");
    BindFieldValues(find, values);
    if (!find.step()) {
        find.reset();
        return false;
    }
    // The key is read before the reset, which ends the result row.
    const std::int64_t key = find.getInt64(0);
    find.reset();
    Point(key);
    return true;
}

// Starts from nulls with no column marked as written, and discards a row already pending. The
// current row stays where it was; Update does not move to the new row, MakeLastModifiedCurrent
// does.
void ImportTable::AddNew() {
    mode_ = EditMode::Add;
    std::fill(pending_.begin(), pending_.end(), FieldValue());
    std::fill(written_.begin(), written_.end(), 0);
}

void ImportTable::Edit() {
    if (!current_) NoCurrentRow();
    // Reads the row again even if it was loaded, so the change starts from what is stored now and
    // row_ has the old keys that NoteSaved must take out of the maps.
    Load(*current_);
    pending_ = row_;
    std::fill(written_.begin(), written_.end(), 0);
    // Set only after the load succeeded, so a failed read does not open an edit.
    mode_ = EditMode::InProgress;
}

FieldValue ImportTable::Get(const std::string& column) {
    const std::size_t position = IndexOf(column);
    // During AddNew, a column not yet set reads as null; during Edit, it reads as the stored value
    // copied into pending_.
    if (mode_ != EditMode::None) return pending_[position];
    EnsureLoaded();
    return row_[position];
}

void ImportTable::Set(const std::string& column, const FieldValue& value) {
    const std::size_t position = IndexOf(column);
    if (mode_ == EditMode::None) {
        throw qv::DbError(kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    }
    // Converted before the pending row is touched, so a refused value leaves the earlier one in
    // place.
    FieldValue converted = ConvertFieldValue(columns_[position].name, columns_[position].type, value);
    // Text columns keep an empty text as null, as every writer of the billing tables does.
    if (const auto* text = std::get_if<std::string>(&converted); text != nullptr && text->empty()) {
        converted = std::monostate();
    }
    pending_[position] = std::move(converted);
    // Marks the column even when the value is null or unchanged. Update then writes it explicitly,
    // whereas an unmarked column is left out of the statement.
    written_[position] = 1;
}

void ImportTable::Update() {
    if (mode_ == EditMode::None) {
        throw qv::DbError(kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    }
    // Collected in column order, not in the order of the Set calls, so the same set of columns
    // gives the same SQL text and reuses its prepared statement.
    std::vector<std::size_t> fields;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (written_[i]) fields.push_back(i);
    }
    const std::string table = qv::quoteIdentifier(table_);
    std::int64_t key = 0;
    if (mode_ == EditMode::Add) {
        std::vector<std::string_view> names;
        for (const std::size_t field : fields) names.push_back(columns_[field].name);
        qv::Statement& insert = Prepared(qv::insertSql(table_, names));
        for (std::size_t n = 0; n < fields.size(); ++n) BindFieldValue(insert, static_cast<int>(n + 1), pending_[fields[n]]);
        insert.exec();
        // Must directly follow the insert, before another insert on this connection can change the
        // answer.
        key = database_.lastInsertId();
        NoteSaved(key, true);
    } else {
        key = *current_;
        // An edit in which nothing was set writes nothing, yet its row still becomes the last
        // modified one.
        if (!fields.empty()) {
            std::string assignments;
            for (std::size_t n = 0; n < fields.size(); ++n) {
                assignments += (n ? ", " : "") + qv::quoteIdentifier(columns_[fields[n]].name) + " = ?" + std::to_string(n + 1);
            }
            qv::Statement& update =
                Prepared("UPDATE " + table + " SET " + assignments + " WHERE rowid = ?" + std::to_string(fields.size() + 1));
            for (std::size_t n = 0; n < fields.size(); ++n) BindFieldValue(update, static_cast<int>(n + 1), pending_[fields[n]]);
            // The row key takes the parameter after the values: with three columns written, they
            // are ?1 to ?3 and the key is ?4.
            update.bind(static_cast<int>(fields.size() + 1), key);
            update.exec();
        }
        NoteSaved(key, false);
    }
    lastModified_ = key;
    // Reached only when the write succeeded. If it throws, the row stays pending and can be
    // corrected or cancelled.
    mode_ = EditMode::None;
}

// Keeps the key maps of this table in step with the row just written.
void ImportTable::NoteSaved(std::int64_t key, bool added) {
    for (auto& [column, map] : maps_) {
        // A map not built yet will read this row from the table later, and a column that was not
        // written keeps its key. For a key changed from "ab12" to "AB13", the row leaves the list
        // of AB12 and joins that of AB13.
        if (!map->built || !written_[column]) continue;
        // An edited row was read by Edit, so row_ holds the key it had.
        if (!added && !IsNullValue(row_[column])) map->Remove(VariantValueToText(row_[column]), key);
        if (!IsNullValue(pending_[column])) map->Add(VariantValueToText(pending_[column]), key);
    }
}

void ImportTable::CancelUpdate() {
    if (mode_ == EditMode::None) {
        throw qv::DbError(kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    }
    // The pending values can stay behind: Get ignores them in this mode, and AddNew and Edit
    // refill them. The current row is unchanged.
    mode_ = EditMode::None;
}

void ImportTable::Delete() {
    if (!current_) NoCurrentRow();
    qv::Statement& remove = Prepared("DELETE FROM " + qv::quoteIdentifier(table_) + " WHERE rowid = ?1");
    remove.bind(1, *current_);
    remove.exec();
    current_.reset();
    loaded_ = false;
    mode_ = EditMode::None;
    // Built maps still list the deleted row, and a search that came upon it would fail in Load.
    Forget();
}

void ImportTable::MakeLastModifiedCurrent() {
    if (!lastModified_) throw qv::DbError(3159, "Not a valid bookmark.");
    mode_ = EditMode::None;
    // Point marks the row as unread, so the next Get fetches it as the database stored it.
    Point(*lastModified_);
}

// Copies only the state in memory; the record's rows are rolled back separately by the run.
ImportTable::Mark ImportTable::TakeMark() const {
    Mark mark{current_, lastModified_, mode_, {}, {}};
    // Between records a table rarely holds a pending row: the copy is made only when it does.
    if (mode_ != EditMode::None) {
        mark.pending = pending_;
        mark.written = written_;
    }
    return mark;
}

void ImportTable::ReturnTo(const Mark& mark) {
    current_ = mark.current;
    // row_ may hold values that the rollback has undone, so the row must be read again.
    loaded_ = false;
    lastModified_ = mark.lastModified;
    mode_ = mark.mode;
    if (mode_ != EditMode::None) {
        pending_ = mark.pending;
        written_ = mark.written;
    }
    // The maps may list rows that the dropped record added, or lack keys that it changed.
    Forget();
}

void ImportTable::Forget() {
    // Only the flag is cleared; the old entries go when MapOf rebuilds. The next search through a
    // map reads its whole key column again, so calling this for each record would undo the gain.
    for (auto& [column, map] : maps_) map->built = false;
}
