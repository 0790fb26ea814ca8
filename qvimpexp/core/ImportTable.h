// One billing table as the import writes it: a current row, one pending row (being added or
// edited), find-first by a bound condition, save, cancel and delete, and the last saved row made
// current again. Column names are checked against the schema; a column's type comes from the
// table's recordset class and its text size from the schema.
#pragma once

#include "quorvia/db/FieldValue.h"
#include "quorvia/db/FieldConversion.h"
#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {
class Database;
class Statement;
}  // namespace qv

class ImportTable {
public:
    // typeSource: the table's recordset class, unopened, for the types of the columns it binds;
    // other columns take theirs from the declared type. The table must be a table, not a view.
    ImportTable(qv::Database& database, std::string table, const RecordsetBase* typeSource = nullptr);
    ~ImportTable();
    ImportTable(const ImportTable&) = delete;
    ImportTable& operator=(const ImportTable&) = delete;

    const std::string& Name() const { return table_; }

    // The first row, in key order, whose column equals key (bound as text; the engine compares
    // it as the column's type), and, when given, whose second column equals a whole number.
    // Found: that row becomes current. Not found: no row is current. Any pending row is dropped.
    bool FindFirst(const std::string& column, const std::string& key,
                   const std::optional<std::pair<std::string, std::int64_t>>& also = std::nullopt);
    // The same with a condition written by the program ("?1"... for bound values).
    bool FindFirstWhere(const std::string& condition, const SqlValues& values);

    void AddNew();
    // Opens the current row for change; DbError 3021 without a current row.
    void Edit();
    // Writes the pending row (DbError 3020 without one); it becomes the last modified row.
    void Update();
    void CancelUpdate();
    // Deletes the current row; the rows depending on it go by the database's relations.
    void Delete();
    // Moves to the row last added or changed through this table.
    void MakeLastModifiedCurrent();
    // Drops what the table remembers of key columns: another table's delete may have removed rows.
    void Forget();

    // Where the run stands in this table: taken before a record and returned to when the record
    // is dropped and its rows rolled back; the remembered keys are forgotten then.
    struct Mark {
        std::optional<std::int64_t> current;
        std::optional<std::int64_t> lastModified;
        EditMode mode = EditMode::None;
        std::vector<FieldValue> pending;
        std::vector<char> written;
    };
    Mark TakeMark() const;
    void ReturnTo(const Mark& mark);

    EditMode Mode() const { return mode_; }
    bool HasCurrent() const { return current_.has_value(); }
    std::int64_t CurrentKey() const;

    // The pending row's value while there is one, else the current row's (DbError 3021 without).
    FieldValue Get(const std::string& column);
    // Only a pending row takes values (DbError 3020); converted to the column's type or refused
    // with the engine's error (3421, 3349).
    void Set(const std::string& column, const FieldValue& value);
    FieldType TypeOf(const std::string& column) const;
    // Characters a text column holds; 0 for other columns and texts without a limit.
    std::int16_t SizeOf(const std::string& column) const;
    // The column's name as the schema spells it; DbError 3265 for a column the table lacks.
    const std::string& ColumnName(const std::string& column) const;

private:
    struct Column {
        std::string name;
        FieldType type = FieldType::Text;
        std::int16_t size = 0;
        bool indexed = false;   // first column of an index: the engine finds a key without a scan
    };
    struct KeyMap;

    std::size_t IndexOf(const std::string& column) const;
    void Load(std::int64_t key);
    // Makes the row current without reading it; it is read when a value is first wanted.
    void Point(std::int64_t key);
    void EnsureLoaded();
    bool FindByMap(std::size_t column, const std::string& key,
                   const std::optional<std::pair<std::size_t, std::int64_t>>& also);
    KeyMap& MapOf(std::size_t column);
    void NoteSaved(std::int64_t key, bool added);
    qv::Statement& Prepared(const std::string& sql);

    qv::Database& database_;
    std::string table_;
    std::vector<Column> columns_;
    std::unordered_map<std::string, std::size_t> byName_;    // upper-case name -> position
    std::unordered_map<std::string, std::size_t> byExact_;   // name as the schema spells it
    std::optional<std::size_t> keyColumn_;                 // the column that is the row's key

    std::optional<std::int64_t> current_;
    std::vector<FieldValue> row_;        // the current row as read
    bool loaded_ = false;                // row_ holds the current row
    std::string loadSql_;
    std::vector<FieldValue> pending_;    // the row being added or edited
    std::vector<char> written_;          // columns the pending row was given
    EditMode mode_ = EditMode::None;
    std::optional<std::int64_t> lastModified_;

    std::map<std::size_t, std::unique_ptr<KeyMap>> maps_;
    std::map<std::string, std::unique_ptr<qv::Statement>> statements_;
};
