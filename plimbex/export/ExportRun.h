// One export run: its database, the tables it writes with their columns read once, the rows it
// builds and inserts through statements kept per table and column list, its transaction, and
// the values its writers share while they walk one reply (the entry's id, the current element).
// No recordsets: a row is a set of column values that Save() inserts.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ComError.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace modAccess {

struct ExportColumn {
    std::string name;         // as the table has it
    qv::ColumnType type = qv::ColumnType::Memo;
    int definedSize = 0;      // the most characters of a text column; 0 for every other type
    bool required = false;
};

// A value as it goes to the database.
using StoredValue = std::variant<std::int64_t, double, std::string>;

class ExportTable {
public:
    ExportTable(qv::Database& database, std::string name, std::vector<ExportColumn> columns);

    const std::string& Name() const { return name_; }
    const std::vector<ExportColumn>& Columns() const { return columns_; }
    // The column's position, matched in any case; nullopt when the table has none.
    std::optional<std::size_t> Find(std::string_view column) const;
    // The column; ComError kColumnMissing when the table has none of that name.
    const ExportColumn& Column(std::string_view column) const;
    std::size_t Position(std::string_view column) const;
    // Inserts one row: a value per column position, nullopt leaving the column to its default.
    void Insert(const std::vector<std::optional<StoredValue>>& values);

private:
    qv::Database& database_;
    std::string name_;
    std::vector<ExportColumn> columns_;
    std::map<std::vector<bool>, qv::Statement> inserts_;   // by the set of columns given
};

// A new row of one table, filled column by column and inserted by Save().
class ExportRow {
public:
    explicit ExportRow(ExportTable& table);

    ExportTable& Table() const { return *table_; }
    bool Has(std::string_view column) const { return table_->Find(column).has_value(); }
    // The column's type and defined size; ComError kColumnMissing when the table has none.
    qv::ColumnType Type(std::string_view column) const { return table_->Column(column).type; }
    int DefinedSize(std::string_view column) const { return table_->Column(column).definedSize; }
    // The value of a text as the column's type takes it: currency as ten-thousandths, whole and
    // real numbers, Yes/No from "true" or "false" (any case), dates from "yyyy-mm-dd" (a time
    // after it is dropped). An empty text leaves the column without a value. ComError
    // kColumnMissing for a missing column, kValueRefused for a value the column cannot hold:
    // not a number, not a date, longer than a text column holds (counted in characters).
    void Set(std::string_view column, std::string_view text);
    void SetDate(std::string_view column, const qv::DateValue& date);
    // What the row holds in that column so far (as given to Set), nullopt when nothing.
    std::optional<std::string> Text(std::string_view column) const;
    bool Empty() const;
    // Inserts the row and empties it for the next one. ComError kValueRefused when a required
    // column has no value, kDatabaseFailed when the database refuses the row.
    void Save();

private:
    ExportTable* table_;
    std::vector<std::optional<StoredValue>> values_;
    std::vector<std::optional<std::string>> texts_;
};

// The cleared-table memory of one run: which tables and families of detail tables it emptied.
struct ClearedTables {
    bool DebitLinesCleared = false;
    bool CreditLinesCleared = false;
    bool LineDetailsCleared = false;
    bool AppliedToCleared = false;
    bool EmployeeCleared = false;
    bool LinkedTxnsCleared = false;
    bool DataExtCleared = false;
    bool TxnRowsCleared = false;
    bool ItemRowsCleared = false;
};

class ExportRun {
public:
    // Opens the run's database: "ADOCON" (exact case) is the host's open connection, else the
    // existing database file that adoConnStr names; any other path an existing database file,
    // never created. Raises the export's connection errors (ComError).
    ExportRun(const std::string& databasePath, const std::string& tableName);
    ~ExportRun();
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

    qv::Database& Database() { return *database_; }
    // The table of that name in any case ("[check]" and "`check`" name the table check), its
    // columns read once per run. ComError kTableMissing when the database has none.
    ExportTable& Table(std::string_view name);
    bool HasTable(std::string_view name);
    // Runs one statement with its values bound; table and column names in it come quoted from
    // Quoted() of a table or column found in the database, never from a reply. Database
    // failures become ComError kDatabaseFailed.
    void Execute(std::string_view sql, const std::vector<std::string>& values = {});
    // Reads the first column of each row of a query with bound values, numbers as their text.
    std::vector<std::optional<std::string>> Select(std::string_view sql, const std::vector<std::string>& values = {});
    // A found table's name (or a column's, given the table) quoted for SQL.
    std::string Quoted(std::string_view table);
    std::string Quoted(std::string_view table, std::string_view column);

    // The run's transaction while QBConnection.DBUseTxns is on: Begin before the first delete;
    // Commit keeps what was written; Rollback leaves the database as it was. A transaction the
    // database refuses switches DBUseTxns off and the run goes on without one.
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    bool InTransaction() const { return transaction_ != nullptr; }

    // What the run's writers share.
    std::string databasePath;        // as given; the clearing upper-cases it
    std::string tableNameAsPassed;   // the host's table name, unchanged
    std::string tableName;           // the run's table: lower case, check as "[check]"
    std::string kindTable;           // the kind table of a list of several kinds
    std::string ownerTableName;      // OwnerType of custom-field detail rows
    std::string currentElement;      // the element being written
    std::string currentValue;        // its value
    std::string entryId;             // the entry's ListID, TxnID or TxnLineID
    std::string entryReference;      // the entry's FullName or RefNumber
    std::string currentName;         // the entry's last FullName or Name
    ClearedTables cleared;
    bool mainTableCleared = false;
    bool historyWritten = false;

private:
    qv::Statement& Prepared(std::string_view sql);

    std::shared_ptr<qv::Database> database_;
    std::map<std::string, std::unique_ptr<ExportTable>> tables_;   // by lower-case name
    std::vector<std::string> tableNames_;                          // the database's, read once
    std::map<std::string, qv::Statement, std::less<>> statements_;  // by SQL text
    std::unique_ptr<qv::Transaction> transaction_;
};

// An error of the export as the caller sees it: ComError passes unchanged, a missing column is
// kColumnMissing, a value the database refuses kValueRefused, anything else kDatabaseFailed.
plimbex::ComError AsExportError(const std::exception& error);
// The table a name stands for: "[check]" and "`check`" are the table check.
std::string PlainTableName(std::string_view name);
// The qbXML text of a date or date-time as the date it names; nullopt when it is none.
std::optional<qv::DateValue> ExportDate(std::string_view text);

}  // namespace modAccess
