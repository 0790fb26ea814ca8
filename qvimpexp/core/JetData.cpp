// Table-level services over the open billing database: aggregates, counts, emptying a table, with checked
// names.
#include "qvimpexp/core/JetData.h"

#include "platform/db/DbError.h"
#include "platform/db/PasswordOpen.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementShape.h"
#include "platform/messages/MessageService.h"
#include "platform/types/TextScan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string_view>

namespace {

// The pointer form of dynamic_cast gives nullptr for an exception that is not a DbError, so the
// last branch takes ordinary C++ exceptions. It only shows the message; storing the number and
// text is NoteError's work, done separately by the caller.
void ShowFailure(const char* member, const std::exception& error) {
    const auto* db = dynamic_cast<const qv::DbError*>(&error);
    // A protected database's refusal says all a person needs: no member name, no engine number.
    if (db != nullptr && db->code() == qv::DbError::NotValidPassword) {
        qv::messages().show({db->description(), "", qv::MessageButtons::Ok, qv::MessageIcon::None});
    } else if (db != nullptr) {
        qv::messages().show({"Error: " + std::to_string(db->code()) + ". " + db->description(), member,
                             qv::MessageButtons::Ok, qv::MessageIcon::None});
    } else {
        qv::showMemberError(member, error);
    }
}

// Runs a member's body as one unit. The stored error is cleared first, so it describes this call
// and not an earlier one; an exception from the body is stored, shown under the member's name and
// turned into the fallback. Result is deduced from the fallback, which is why callers write
// std::int32_t{0} or JetValue(...) and not a bare literal. Only exceptions derived from
// std::exception are caught.
template <typename Result, typename Body>
Result Guarded(CJetData* self, const char* member, Result fallback, Body body) {
    self->NoteError(nullptr);
    try {
        return body();
    } catch (const std::exception& error) {
        self->NoteError(&error);
        ShowFailure(member, error);
        return fallback;
    }
}

// Reads one cell of the current row, so a step() must have delivered a row first. Text and binary
// content is built into a std::string, so the JetValue owns its bytes and can outlive the
// statement. An SQL Null ends in the default branch as JetNull, which stays distinct from the
// JetEmpty used for failures.
JetValue CellToValue(const qv::Statement& statement, int column) {
    qv::CellValue cell;
    statement.readCells(column, std::span<qv::CellValue>(&cell, 1));
    switch (cell.kind) {
    case qv::CellValue::Kind::Integer: return cell.integer;
    case qv::CellValue::Kind::Real: return cell.real;
    case qv::CellValue::Kind::Text:
    case qv::CellValue::Kind::Binary: return std::string(cell.text);
    default: return JetNull{};
    }
}

}  // namespace

CJetData::CJetData() = default;
CJetData::~CJetData() = default;
// Moving the unique_ptr leaves the Database object at the same address, so the plain pointer
// database_ carried along with it still equals owned_.get() in the new object.
CJetData::CJetData(CJetData&&) noexcept = default;
CJetData& CJetData::operator=(CJetData&&) noexcept = default;

// The new database stays in a local until it has opened, and only then becomes owned_ and
// database_. If opening throws, the half-made object is destroyed, and a database owned before is
// already closed; a borrowed one set through Database(...) stays current, because CloseDB does not
// touch it.
bool CJetData::OpenDB(const std::string& strDatabaseName, bool fExclusive, bool fReadOnly) {
    return Guarded(this, "OpenDB", false, [&] {
        CloseDB();
        auto database = std::make_unique<qv::Database>();
        qv::openAskingPassword(*database, strDatabaseName, {.exclusive = fExclusive, .readOnly = fReadOnly});
        owned_ = std::move(database);
        database_ = owned_.get();
        return true;
    });
}

// Called with nullptr at the start of a guarded member and with the exception when it fails. An
// engine error keeps its own code and description, so LastErrorNumber tells callers apart a real
// 0, false or empty result and a failed call.
void CJetData::NoteError(const std::exception* error) {
    if (error == nullptr) {
        lastErrorNumber_ = 0;
        lastErrorDescription_.clear();
    } else if (const auto* db = dynamic_cast<const qv::DbError*>(error)) {
        lastErrorNumber_ = db->code();
        lastErrorDescription_ = db->description();
    } else {
        // Faults that are no engine error count as the engine's reserved error.
        lastErrorNumber_ = qv::DbError::ReservedError;
        lastErrorDescription_ = error->what();
    }
}

// The comparison has to come before the reset: afterwards owned_ is null and database_ would be
// left pointing at a destroyed object. When database_ points to a borrowed database, the owned one
// is still released and the borrowed pointer is kept.
void CJetData::CloseDB() {
    if (owned_ && database_ == owned_.get()) database_ = nullptr;
    owned_.reset();
}

// Works on the path text alone: "/data/billing.db" gives "/data/", and "billing.db" gives an empty
// string. It runs outside Guarded, so it neither shows nor clears an error, and having no database
// simply gives an empty string.
std::string CJetData::Path() const {
    if (database_ == nullptr) return {};
    const std::string name = database_->path().string();
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

namespace {

// Turns both a missing and a closed database into the same ObjectClosed error. The isOpen test
// matters for a borrowed database, which its owner can close while database_ still points to it.
// Call it inside Guarded, which reports the throw.
qv::Database& Open(qv::Database* database) {
    if (database == nullptr || !database->isOpen()) throw qv::DbError::fromCode(qv::DbError::ObjectClosed);
    return *database;
}

// A table or saved query of the database, by its exact name, quoted.
std::string CheckedDomain(qv::Database& database, const std::string& name) {
    // A table name cannot be bound as an SQL parameter, so it has to go into the statement text.
    // Matching it against the schema's own names first, then quoting it, means that only an
    // existing table or view is ever named. The match is exact, including upper and lower case.
    const auto tables = database.tables();
    const auto views = database.views();
    if (std::find(tables.begin(), tables.end(), name) == tables.end() &&
        std::find(views.begin(), views.end(), name) == views.end()) {
        throw qv::DbError::fromCode(qv::DbError::TableNotFound, name);
    }
    return qv::quoteIdentifier(name);
}

// Takes the plain domain name, not the quoted form that CheckedDomain returns, because the name is
// used here for a schema look-up and not as SQL. The result is quoted and ready to be joined into
// a statement.
std::string CheckedColumn(qv::Database& database, const std::string& domain, const std::string& column) {
    for (const qv::ColumnInfo& info : database.columns(domain)) {
        if (info.name == column) return qv::quoteIdentifier(column);
    }
    throw qv::DbError::fromCode(qv::DbError::ItemNotFound, column);
}

// Parameter positions count from 1, and the order of Values must follow the order of the "?"
// marks. With the condition "A = ? AND B > ?" and the values 5 and 2.5, 5 goes to position 1 and
// 2.5 to position 2.
void BindCriteria(qv::Statement& statement, const JetCriteria& criteria) {
    int position = 1;
    for (const auto& value : criteria.Values) {
        std::visit([&](const auto& v) { statement.bind(position, v); }, value);
        ++position;
    }
}

}  // namespace

// whichRow: 0 the only row of an aggregate, 1 the first row, 2 the last row.
JetValue CJetData::Aggregate(const char* member, const std::string& function, const std::string& field,
                             const std::string& domain, const JetCriteria& criteria, int whichRow) {
    // The fallback depends on the member's name, not on the SQL function: a failing DomainMin
    // gives Null, while the other callers get Empty, including GetTableSummary when it asks for
    // "Min".
    const bool minimum = std::string_view(member) == "DomainMin";
    return Guarded(this, member, minimum ? JetValue(JetNull{}) : JetValue(JetEmpty{}), [&]() -> JetValue {
        qv::Database& database = Open(database_);
        const std::string table = CheckedDomain(database, domain);
        const std::string column = CheckedColumn(database, domain, field);
        // With a function the select list becomes for instance Sum("Amount"); without one it is
        // the bare column, and the loop below chooses the row.
        const std::string selected = function.empty() ? column : function + "(" + column + ")";
        std::string sql = "SELECT " + selected + " FROM " + table;
        // The condition text is joined in as it stands, so it must be written by the program and
        // carry its values as "?" marks, which BindCriteria fills in.
        if (!criteria.Condition.empty()) sql += " WHERE " + criteria.Condition;
        qv::Statement statement = database.prepare(sql);
        BindCriteria(statement, criteria);
        // Starting from Null makes a query without rows give Null, so "nothing found" differs from
        // Empty, the failure result.
        JetValue result = JetNull{};
        while (statement.step()) {
            result = CellToValue(statement, 0);
            // For 0 and 1 the first row settles the result. For 2 each row overwrites the one
            // before, so the last one delivered remains. The statement has no ORDER BY, so first
            // and last mean the order in which the engine delivers the rows.
            if (whichRow != 2) break;
        }
        return result;
    });
}

JetValue CJetData::DomainAverage(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainAverage", "Avg", f, d, c, 0);
}
// SQL's Count over a column leaves out rows where it is Null; use RecordCount for all rows. A
// failure arrives as Empty, which holds no integer and so becomes 0; LastErrorNumber tells it from
// a true count of 0.
std::int32_t CJetData::DomainCount(const std::string& f, const std::string& d, const JetCriteria& c) {
    const JetValue count = Aggregate("DomainCount", "Count", f, d, c, 0);
    const auto* number = std::get_if<std::int64_t>(&count);
    return number == nullptr ? 0 : static_cast<std::int32_t>(*number);
}
JetValue CJetData::DomainFirst(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainFirst", "First", f, d, c, 0);
}
// Uses no SQL function but steps through every matching row to reach the last, so its cost grows
// with the size of the result.
JetValue CJetData::DomainLast(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainLast", "", f, d, c, 2);
}
// Stops after the first matching row. Null means either that no row matched or that the matching
// row holds Null in this column.
JetValue CJetData::DomainLookup(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainLookup", "", f, d, c, 1);
}
JetValue CJetData::DomainMax(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainMax", "Max", f, d, c, 0);
}
JetValue CJetData::DomainMin(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainMin", "Min", f, d, c, 0);
}
JetValue CJetData::DomainStDev(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainStDev", "StDev", f, d, c, 0);
}
JetValue CJetData::DomainSum(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainSum", "Sum", f, d, c, 0);
}
JetValue CJetData::DomainVar(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainVar", "Var", f, d, c, 0);
}

// Accepts saved queries as well as tables. COUNT(*) without grouping gives exactly one row even
// for an empty table, so the result of step() needs no test before the value is read.
std::int32_t CJetData::RecordCount(const std::string& strTableQuery) {
    return Guarded(this, "RecordCount", std::int32_t{0}, [&] {
        qv::Database& database = Open(database_);
        qv::Statement statement = database.prepare("SELECT COUNT(*) FROM " + CheckedDomain(database, strTableQuery));
        statement.step();
        return static_cast<std::int32_t>(statement.getInt64(0));
    });
}

// Asks for one constant from at most one row, so a large table is not counted. False is also the
// result after an error, so a caller who needs certainty must look at LastErrorNumber.
bool CJetData::IsTableEmpty(const std::string& strTable) {
    return Guarded(this, "IsTableEmpty", false, [&] {
        qv::Database& database = Open(database_);
        return !database.prepare("SELECT 1 FROM " + CheckedDomain(database, strTable) + " LIMIT 1").step();
    });
}

// Looks only among the tables, unlike CheckedDomain, so the name of a saved query is refused with
// TableNotFound. The DELETE has no condition: every row goes, while the table and its definition
// stay. Emptying an already empty table also gives true.
bool CJetData::EmptyTable(const std::string& strTableName) {
    return Guarded(this, "EmptyTable", false, [&] {
        qv::Database& database = Open(database_);
        const auto tables = database.tables();
        if (std::find(tables.begin(), tables.end(), strTableName) == tables.end()) {
            throw qv::DbError::fromCode(qv::DbError::TableNotFound, strTableName);
        }
        database.prepare("DELETE FROM " + qv::quoteIdentifier(strTableName)).exec();
        return true;
    });
}

JetValue CJetData::GetTableSummary(std::int32_t eCalcType, const std::string& strTable, const std::string& strField) {
    // The position in this list is the meaning of eCalcType, so entries must not be reordered: 0
    // selects "Avg" and 7 selects "Sum". A new entry also needs the upper bound of the check below
    // raised.
    static const char* const functions[] = {"Avg", "Count", "First", "Max", "Min", "Last", "StDev", "Sum", "Var"};
    if (eCalcType < 0 || eCalcType > 8) {
        ShowFailure("GetTableSummary", std::out_of_range("Invalid procedure call or argument"));
        return JetEmpty{};
    }
    return Aggregate("GetTableSummary", functions[eCalcType], strField, strTable, {}, 0);
}

bool CJetData::SeekLinkedTable(const std::string&, const std::string&, const std::string&) {
    return false;
}

namespace {

// The primary key column of a table; its row key when it has none of its own.
std::string KeyColumn(qv::Database& database, const std::string& table) {
    for (const qv::ColumnInfo& info : database.columns(table)) {
        if (info.primaryKey) return qv::quoteIdentifier(info.name);
    }
    return "rowid";
}

// The stricter sibling of CheckedDomain for members that write to rows or address them by rowid:
// it does not consult the saved queries.
std::string CheckedTable(qv::Database& database, const std::string& name) {
    if (!database.hasTable(name)) throw qv::DbError::fromCode(qv::DbError::TableNotFound, name);
    return qv::quoteIdentifier(name);
}

// The visit hands the statement the stored alternative with its own type, so a whole number is
// bound as a number and not as text.
void Bind(qv::Statement& statement, int position, const JetParameter& value) {
    std::visit([&](const auto& v) { statement.bind(position, v); }, value);
}

// Plain text used for comparing and rewriting values. Fifteen significant digits hide binary
// rounding noise and drop trailing zeros, so the real 7.0 becomes "7" and 12.5 stays "12.5". Null
// gives an empty text, so callers who must tell the two apart have to check the kind first.
std::string CellText(const qv::CellValue& cell) {
    switch (cell.kind) {
    case qv::CellValue::Kind::Integer: return std::to_string(cell.integer);
    case qv::CellValue::Kind::Real: {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15g", cell.real);
        return buffer;
    }
    case qv::CellValue::Kind::Text: return std::string(cell.text);
    default: return {};
    }
}

}  // namespace

bool CJetData::BrowseTableIndexOrder(const std::string& strTable, const std::string& strIndex) {
    return Guarded(this, "BrowseTableIndexOrder", false, [&] {
        qv::Database& database = Open(database_);
        const std::string table = CheckedTable(database, strTable);
        for (const qv::IndexInfo& index : database.indexes(strTable)) {
            // An index without listed columns is passed over like one of another name, since it
            // would leave ORDER BY with nothing after it. If no index qualifies, the loop ends at
            // the ItemNotFound below.
            if (index.name != strIndex || index.columns.empty()) continue;
            std::string order;
            for (const std::string& column : index.columns) order += (order.empty() ? "" : ", ") + qv::quoteIdentifier(column);
            qv::Statement rows = database.prepare("SELECT * FROM " + table + " ORDER BY " + order);
            // The body is empty on purpose: stepping through the rows is the whole work, and a
            // read error on the way ends the member through Guarded.
            while (rows.step()) {
            }
            return true;
        }
        throw qv::DbError::fromCode(qv::DbError::ItemNotFound, strIndex);
    });
}

std::int32_t CJetData::ChangeColumnCase(const std::string& strTable, const std::string& strField, bool fUpper) {
    return Guarded(this, "ChangeColumnCase", std::int32_t{0}, [&] {
        qv::Database& database = Open(database_);
        const std::string table = CheckedTable(database, strTable);
        const std::string column = CheckedColumn(database, strTable, strField);
        // All values are collected before the first update, so the reading statement has finished
        // its walk before the table it walks over is changed.
        std::vector<std::pair<std::int64_t, std::string>> values;
        qv::Statement read = database.prepare("SELECT rowid, " + column + " FROM " + table + " WHERE " + column +
                                              " IS NOT NULL ORDER BY rowid");
        while (read.step()) {
            qv::CellValue cell;
            read.readCells(1, std::span<qv::CellValue>(&cell, 1));
            values.emplace_back(read.getInt64(0), CellText(cell));
        }
        // Prepared once and reused; each pass has to reset it before binding the next text and
        // row.
        qv::Statement write = database.prepare("UPDATE " + table + " SET " + column + " = ?1 WHERE rowid = ?2");
        std::int32_t changed = 0;
        for (auto& [row, text] : values) {
            text = fUpper ? qv::textscan::asciiUppered(text) : qv::textscan::asciiLowered(text);
            write.reset();
            write.bind(1, text).bind(2, row).exec();
            // Counts every row that was written, including those whose text already had the wanted
            // case.
            ++changed;
        }
        return changed;
    });
}

std::int32_t CJetData::ChangeDataSequential(const std::string& strTable, const std::string& strSearchField,
                                            const JetParameter& varSearchFor, const std::string& strChangeField,
                                            const JetParameter& varChangeTo, bool fFirstOnly) {
    return Guarded(this, "ChangeDataSequential", std::int32_t{0}, [&] {
        qv::Database& database = Open(database_);
        const std::string table = CheckedTable(database, strTable);
        const std::string search = CheckedColumn(database, strTable, strSearchField);
        const std::string change = CheckedColumn(database, strTable, strChangeField);
        // The inner SELECT fixes the rows by rowid, and the limit sits there because a standard
        // SQLite build accepts no LIMIT on an UPDATE itself. If rows 3, 7 and 9 match, fFirstOnly
        // changes row 3 alone; otherwise all three change. A Null in the search column never
        // matches, as "=" is not true for Null.
        qv::Statement update = database.prepare("UPDATE " + table + " SET " + change + " = ?1 WHERE rowid IN (SELECT rowid FROM " +
                                                table + " WHERE " + search + " = ?2 ORDER BY rowid" +
                                                (fFirstOnly ? " LIMIT 1)" : ")"));
        Bind(update, 1, varChangeTo);
        Bind(update, 2, varSearchFor);
        return static_cast<std::int32_t>(update.exec());
    });
}

bool CJetData::ChangeValueInKeyedTable(const std::string& strTable, const JetParameter& varKeySearch,
                                       const std::string& strChangeField, const JetParameter& varChangeValue) {
    return Guarded(this, "ChangeValueInKeyedTable", false, [&] {
        qv::Database& database = Open(database_);
        const std::string table = CheckedTable(database, strTable);
        const std::string change = CheckedColumn(database, strTable, strChangeField);
        // KeyColumn decides what varKeySearch is compared with: the primary key column, or the
        // rowid in a table that declares no key.
        qv::Statement update = database.prepare("UPDATE " + table + " SET " + change + " = ?1 WHERE " +
                                                KeyColumn(database, strTable) + " = ?2");
        Bind(update, 1, varChangeValue);
        Bind(update, 2, varKeySearch);
        update.exec();
        return true;
    });
}

std::string CJetData::FindDuplicates(const std::string& strTable, const std::string& strNewTable, const std::string& strField) {
    return Guarded(this, "FindDuplicates", std::string(), [&] {
        qv::Database& database = Open(database_);
        const std::string table = CheckedDomain(database, strTable);
        const std::string column = CheckedColumn(database, strTable, strField);
        // Tested before anything is created, so an existing table is never added to or replaced,
        // and the user reads a message that names it.
        if (database.hasTable(strNewTable)) throw qv::DbError(qv::DbError::ReservedError, "Table '" + strNewTable + "' already exists.");
        // The inner query finds the values that occur more than once, the outer one copies all
        // their rows: A, B, A, C, B gives A, A, B, B. Rows with Null are left out even when there
        // are several, because IN never matches Null. In SQLite a table created this way takes
        // over the columns and rows but no keys or indexes.
        database.execute("CREATE TABLE " + qv::quoteIdentifier(strNewTable) + " AS SELECT * FROM " + table + " WHERE " +
                         column + " IN (SELECT " + column + " FROM " + table + " GROUP BY " + column +
                         " HAVING COUNT(*) > 1) ORDER BY " + column);
        return strNewTable;
    });
}

JetValue CJetData::FindRandom(const std::string& strSource, const std::string& strField) {
    return Guarded(this, "FindRandom", JetValue(JetEmpty{}), [&]() -> JetValue {
        qv::Database& database = Open(database_);
        const std::string source = CheckedDomain(database, strSource);
        const std::string column = CheckedColumn(database, strSource, strField);
        qv::Statement count = database.prepare("SELECT COUNT(*) FROM " + source);
        count.step();
        const std::int64_t rows = count.getInt64(0);
        // Without this return the highest offset below, rows - 1, would be -1.
        if (rows == 0) return JetEmpty{};
        // Static, so it is seeded once per process and shared by all CJetData objects; later calls
        // continue the same sequence.
        static std::mt19937 generator{std::random_device{}()};
        const float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
        // Rounding can reach the row count itself, one past the last offset, hence the cap. With
        // 10 rows, r = 0.26 gives 2.6, rounded to offset 3, the fourth row; r = 0.97 gives 9.7,
        // rounded to 10 and capped to 9.
        const std::int64_t k = std::min<std::int64_t>(std::llround(static_cast<double>(rows) * r), rows - 1);
        qv::Statement pick = database.prepare("SELECT " + column + " FROM " + source + " LIMIT 1 OFFSET ?1");
        pick.bind(1, k);
        // The count and this query are separate statements, so the row may be gone by now; that
        // counts as an empty source, not as an error.
        if (!pick.step()) return JetEmpty{};
        return CellToValue(pick, 0);
    });
}

std::int32_t CJetData::RankTable(const std::string& strTable, const std::string& strSortField,
                                 const std::string& strRankField, bool fAscending) {
    return Guarded(this, "RankTable", std::int32_t{0}, [&] {
        qv::Database& database = Open(database_);
        const std::string table = CheckedTable(database, strTable);
        const std::string sort = CheckedColumn(database, strTable, strSortField);
        const std::string rank = CheckedColumn(database, strTable, strRankField);
        // The optional keeps a Null sort value apart from 0. The rows are held in memory so that
        // writing ranks does not disturb the ordered read.
        std::vector<std::pair<std::int64_t, std::optional<double>>> rows;
        qv::Statement read = database.prepare("SELECT rowid, " + sort + " FROM " + table + " ORDER BY " + sort +
                                              (fAscending ? "" : " DESC"));
        while (read.step()) rows.emplace_back(read.getInt64(0), read.getOptionalDouble(1));
        // An empty table is reported as an error, not passed over silently, although the result is
        // 0 either way.
        if (rows.empty()) throw qv::DbError::fromCode(qv::DbError::NoCurrentRecord);
        qv::Statement write = database.prepare("UPDATE " + table + " SET " + rank + " = ?1 WHERE rowid = ?2");
        std::size_t done = 0;
        // Each pass handles one run of equal sort values; done is the number of rows already
        // ranked. SQLite sorts Null lowest, so in ascending order a Null stops the work before any
        // rank is written, and in descending order only after all other rows have theirs.
        while (done < rows.size()) {
            // A Null cannot be ranked; the rows ranked before it keep their ranks.
            if (!rows[done].second) throw qv::DbError(qv::DbError::TypeMismatch, "Invalid use of Null");
            std::size_t group = 1;
            while (done + group < rows.size() && rows[done + group].second == rows[done].second) ++group;
            // The run covers positions done + 1 to done + group, and this is their mean. With done
            // = 2 and group = 3 the positions are 3, 4 and 5, and each row gets 2 + 4 / 2 = 4. A
            // single row gets its own position; a pair at 1 and 2 gets 1.5, so the rank has to be
            // a real number.
            const double value = static_cast<double>(done) + (static_cast<double>(group) + 1.0) / 2.0;
            for (std::size_t i = done; i < done + group; ++i) {
                write.reset();
                write.bind(1, value).bind(2, rows[i].first).exec();
            }
            done += group;
        }
        return static_cast<std::int32_t>(rows.size());
    });
}

std::int32_t CJetData::SearchAllFields(const std::string& strFind, const std::string& strSource) {
    return Guarded(this, "SearchAllFields", std::int32_t{0}, [&] {
        qv::Database& database = Open(database_);
        qv::Statement rows = database.prepare("SELECT * FROM " + CheckedDomain(database, strSource));
        // One slot for each column, filled anew for every row.
        std::vector<qv::CellValue> cells(static_cast<std::size_t>(rows.columnCount()));
        std::int32_t found = 0;
        while (rows.step()) {
            rows.readCells(0, std::span<qv::CellValue>(cells));
            for (const qv::CellValue& cell : cells) {
                // The Null test is needed because CellText turns Null into an empty text, which a
                // search for "" would otherwise count. The count is of values, not rows: a row
                // with the text in two columns adds 2. The comparison is for the whole value and
                // respects case.
                if (cell.kind != qv::CellValue::Kind::Null && CellText(cell) == strFind) ++found;
            }
        }
        return found;
    });
}

JetValue CJetData::Version() {
    return Guarded(this, "Version", JetValue(JetEmpty{}), [&]() -> JetValue {
        // Called only for its check: without an open database the member fails like the others and
        // does not report a version.
        Open(database_);
        return qv::engineVersion();
    });
}
