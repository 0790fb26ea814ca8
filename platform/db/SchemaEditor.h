// Changes the shape of a database the way the billing schema's upgrade thinks of it:
// tables, typed columns with sizes, named indexes per table, named relations and saved
// queries. Everything engine-specific about that (type names, how a relation or a
// required column is enforced, where index names live) stays behind this class.
#pragma once

#include "platform/db/Database.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The column types the billing schema uses.
enum class ColumnType { YesNo, Byte, Integer, Long, AutoNumber, Currency, Single, Double, Date, Text, Memo, Guid };

// The type a column was made with, read back from its declared type; a column made elsewhere
// gets the nearest type by the engine's own reading of its declared type.
ColumnType columnTypeOf(const ColumnInfo& column);

struct ColumnDef {
    std::string name;
    ColumnType type = ColumnType::Text;
    int size = 0;                          // Text only: the most characters it holds (1..255)
    bool required = false;                 // the full form: NULL refused
    std::optional<std::string> defaultValue;   // as the schema writes it: "0", "MMDDYYYY", "=Now()"
};

struct IndexDef {
    std::string name;                      // unique per table, as the schema names it ("PrimaryKey")
    std::vector<std::string> columns;      // ascending
    bool primary = false;
    bool unique = false;
    bool required = false;                 // every row must have a value in the columns
};

struct TextWidening {
    std::string column;
    int oldSize = 0;                       // widened only when it has exactly this size
    int newSize = 0;
};

struct RelationDef {
    std::string name;                      // parent table name immediately followed by the child's
    std::string parentTable, parentColumn;
    std::string childTable, childColumn;
    bool cascadeUpdate = true;
    bool cascadeDelete = true;
};

class SchemaEditor {
public:
    explicit SchemaEditor(Database& db);

    Database& database() { return db_; }

    // Existence tests compare names exactly (case-sensitive), as the upgrade's tests did.
    bool tableExists(std::string_view table);
    bool fieldExists(std::string_view table, std::string_view column);
    bool indexExists(std::string_view table, std::string_view index);
    bool relationExists(std::string_view relation);
    bool queryExists(std::string_view query);
    // The names of the table's indexes made by createIndex, as the schema names them, in name order.
    std::vector<std::string> indexNames(std::string_view table);

    // Text never holds a zero-length string, Text(n) never more than n characters
    // (DbError::FieldTooSmall), and text compares without regard to case, for every
    // Text and Memo column made here.
    // Defaults: a number, a text (plain or in double quotes), Yes/No, "=Now()" or "=Date()".
    void createTable(std::string_view table, const std::vector<ColumnDef>& columns);
    // The column goes to the end. Rows already there get a constant default; a required column
    // without one leaves them NULL (as Jet did) and refuses NULL in every row written later.
    // An AutoNumber column numbers the rows already there in their stored order.
    void addColumn(std::string_view table, const ColumnDef& column);
    // The same as addColumn for each column in turn, all or none of them, but the table's
    // definition changes once for all of them where the engine allows: each change of a
    // definition makes the engine read the whole schema again, most of what adding a column costs.
    void addColumns(std::string_view table, const std::vector<ColumnDef>& columns);
    // Renames in place, keeping values and rules; saved queries keep their own text. (The
    // zero-length error of a column that was made with its table goes on naming it as made.)
    void renameColumn(std::string_view table, std::string_view from, std::string_view to);
    // Its indexes go with it; a column that a relation uses is refused.
    void dropColumn(std::string_view table, std::string_view column);
    // The declared size of a Text column (0 for other types); DbError::ItemNotFound when missing.
    int columnSize(std::string_view table, std::string_view column);
    // Widens a Text column whose size is exactly oldSize to newSize, keeping its values,
    // indexes and relations; the column moves to the end and is made again in the short form
    // (not required, no default). A column "<column>Small" left over is deleted whether or not
    // this call widened. Returns whether it was widened.
    bool widenTextColumn(std::string_view table, std::string_view column, int oldSize, int newSize);
    // widenTextColumn for several columns of the table, all or none, with one rewrite of its rows
    // for the values of all of them; the widened columns go to the end in the order given.
    // Returns how many were widened.
    int widenTextColumns(std::string_view table, const std::vector<TextWidening>& columns);

    // Primary means unique and required. A required index over rows without a value is
    // refused (DbError::IndexNullValue), as a unique one over duplicates (DuplicateValue).
    void createIndex(std::string_view table, const IndexDef& index);
    void dropIndex(std::string_view table, std::string_view index);
    // Runs work, which adds many rows to table, with the table's indexes and the triggers that
    // check its new rows set aside, and makes them again after it: each index is then built by one
    // sort instead of being updated row by row, and no check runs row by row. Only for rows that
    // pass those checks by how they are made (a relation's child rows copied from the parent rows
    // they name). A unique index that the new rows break is refused when it is made again, and
    // the whole load is undone. All or nothing: inside a transaction the caller holds, the load
    // takes no savepoint of its own (one would keep a second copy of every page the caller changed
    // before it and the work changes again), and a load that fails is undone when the caller
    // rolls back. `indexes` names the indexes set aside, by the names createIndex takes (one the
    // table lacks is passed over), when not all of them should be: an index that the new rows
    // bring keys in order, or keys of a few values, costs less to update row by row than to sort
    // again, as does every index of a table holding many more rows than the load.
    void loadInBulk(std::string_view table, const std::function<void()>& work,
                    const std::optional<std::vector<std::string>>& indexes = std::nullopt);

    // Enforced relation: a child value must name an existing parent row (NULL allowed, 0 is a
    // value like any other); changes and deletions of the parent key cascade as the definition
    // says. The parent column needs a unique index; child rows without a parent already there
    // are refused (DbError::RelatedRecordRequired) and nothing is made.
    void createRelation(const RelationDef& relation);

    // A saved query: created, or its text replaced when it exists. The SQL is portable
    // (identifiers in double quotes, no engine-only functions).
    void saveQuery(std::string_view name, std::string_view selectSql);
    // The expression a saved query uses for today's date on this machine's clock, as text
    // "YYYY-MM-DD" (the standard CURRENT_DATE is the UTC date in some engines).
    static std::string localTodaySql();

    // The schema level kept in the file itself, so another workstation or a restored
    // archive is upgraded whatever the workstation's own profile says. 0 for a new file.
    int storedSchemaLevel();
    void setStoredSchemaLevel(int level);

    // Named marks that one upgrade step leaves for a later one, kept in the file so that
    // they commit and roll back with the step that set them and survive a failed run.
    bool upgradeMark(std::string_view name);
    void setUpgradeMark(std::string_view name, bool on);

private:
    bool appendColumnsInOneChange(std::string_view table, const std::vector<ColumnDef>& columns);

    Database& db_;
};

}  // namespace qv
