// What every recordset class of the billing database shares. A class names its table or saved
// query and binds its columns to its members; this base opens, narrows, sorts and moves over the
// rows and adds, edits and deletes them. Values always travel as bound parameters.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "quorvia/db/FieldValue.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The engine's open types, with their numbers: a table recordset sees the whole table in the
// order of its current index and can seek on it; a dynaset holds the keys of the rows that
// matched when it was opened and reads each row as it is reached; a snapshot is a read-only copy.
enum class RecordsetType { Default = -1, Table = 1, Dynaset = 2, Snapshot = 4 };
enum class EditMode { None, InProgress, Add };
// The type a bound field holds, as the engine's column type: Integer is 16 bits, Long 32.
enum class FieldType { Text, Boolean, Integer, Long, Currency, Single, Double, Date };

// Where the file is that a recordset opens when it finds its connection closed: the database
// path and password the program holds (set at start-up, and again when the database changes).
struct DatabaseLocation {
    std::filesystem::path path;
    std::string password;
};
void SetDatabaseLocationSource(std::function<DatabaseLocation()> source);
// The database file path of the source; empty when the program has not set one.
std::filesystem::path GetDefaultDBName();

// The one connection the program's recordsets share, open while the document is.
qv::Database& SharedDatabase();
// How the shared connection is opened, wherever it is: with the database password given, and
// ready for the scans made through it (the code look-up's search reads a kind's codes whole).
qv::OpenOptions SharedDatabaseOptions(std::string password = {});

class RecordsetBase {
public:
    // Open's option: no adding, editing or deleting.
    static constexpr unsigned ReadOnly = 4;
    using Bookmark = std::int64_t;

    virtual ~RecordsetBase();
    RecordsetBase(const RecordsetBase&) = delete;
    RecordsetBase& operator=(const RecordsetBase&) = delete;

    // Opens on the class's source with its filter and sort and moves to the first row. Every
    // failure is qv::DbError and leaves the recordset closed. A saved query opens read-only.
    void Open(RecordsetType type = RecordsetType::Default, unsigned options = 0);
    void Close();
    bool IsOpen() const;
    // Reads the rows again with the current filter and sort; moves to the first.
    void Requery();

    // Narrowing, taking effect at the next Open or Requery. The condition is SQL written by the
    // program with placeholders ?1, ?2... for the values, which are always bound; a column is
    // named in brackets or double quotes ("[ContractID] = ?1") and must be one of the source's.
    void SetFilter(std::string condition, SqlValues values = {});
    // Columns of the source, each optionally followed by ASC or DESC: "[PatientLastName], [PatientFirstName]".
    void SetSort(std::string order);
    const std::string& GetFilter() const { return filter_; }
    const std::string& GetSort() const { return sort_; }

    // Table recordsets: the index (by its name in the schema) that orders the rows and that Seek
    // searches. Seek takes "=", ">=", ">", "<=" or "<" and the key values for the first columns of
    // the index; true when a row was found, which becomes the current one (else the position is
    // after the last row). Seek reads the table afresh, so it finds rows other workstations added.
    void SetCurrentIndex(std::string_view index);
    bool Seek(std::string_view comparison, const SqlValues& key);

    // Searches the rows in the recordset's order for one that meets the condition, written as for
    // SetFilter with its values bound: FindFirst from the first row on, FindLast from the last
    // back, FindNext after and FindPrev before the current row. A row found becomes the current
    // one and the answer is true; when none is found the position stays. The engine is asked
    // once for the matching rows; the order is the recordset's own. Not for snapshots (3251).
    bool FindFirst(std::string_view condition, const SqlValues& values = {});
    bool FindNext(std::string_view condition, const SqlValues& values = {});
    bool FindPrev(std::string_view condition, const SqlValues& values = {});
    bool FindLast(std::string_view condition, const SqlValues& values = {});

    void MoveFirst();
    void MoveNext();
    void MovePrev();
    void MoveLast();
    bool IsBOF() const;
    bool IsEOF() const;
    bool IsDeleted() const;   // the current row was deleted through this recordset
    // The rows the recordset holds, all of them (also before a move to the last).
    long GetRecordCount() const;

    Bookmark GetBookmark() const;
    void SetBookmark(Bookmark bookmark);
    // The row last added or edited through this recordset.
    Bookmark GetLastModifiedBookmark() const;

    bool CanUpdate() const;
    // AddNew gives every member its initial value; Edit reads the current row afresh. Update
    // writes the row: after Edit the fields that changed, after AddNew every field that holds a
    // value (an empty text and a date without value are left to the column's default). After
    // AddNew the current row stays the one that was current before.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    EditMode GetEditMode() const { return editMode_; }

    // Fields by name (any case, with or without brackets); a name that is not bound is
    // DbError::ItemNotFound. SetFieldValue converts the value to the field's type as the engine
    // does (a text "12.50" into money, "1/2/2003" into a date); a value it cannot take is
    // DbError 3421, one too large for the field 3349.
    FieldValue GetFieldValue(std::string_view column) const;
    void SetFieldValue(std::string_view column, const FieldValue& value);
    bool IsFieldNull(std::string_view column) const;
    void SetFieldNull(std::string_view column);
    int GetFieldCount() const { return static_cast<int>(bindings_.size()); }
    std::string GetFieldName(int index) const;
    FieldType GetFieldType(int index) const;

    // "[Patient Table]": the source as the class names it.
    std::string GetDefaultSQL() const;
    // The connection this recordset works on (the shared one unless it was given its own).
    qv::Database& GetDatabase() const;

protected:
    // How a class reaches its database when constructed without one: Shared attaches to the
    // shared connection and, finding it closed, opens it without a password; SharedWithPassword
    // opens it with the database password; Private opens a connection of its own, without one.
    enum class ConnectionUse { Shared, SharedWithPassword, Private };

    RecordsetBase(qv::Database* database, std::string source, RecordsetType defaultType,
                  ConnectionUse use = ConnectionUse::Shared);

    // The bindings, in bind order, from the constructor of the class. The member's value at that
    // moment is its initial value, which AddNew and a move past either end give back.
    void bind(std::string column, std::string& member);
    void bind(std::string column, bool& member);
    void bind(std::string column, std::int16_t& member);
    void bind(std::string column, std::int32_t& member);
    void bind(std::string column, qv::Currency& member);
    void bind(std::string column, float& member);
    void bind(std::string column, double& member);
    void bind(std::string column, std::optional<qv::DateValue>& member);

private:
    using MemberRef = std::variant<std::string*, bool*, std::int16_t*, std::int32_t*, qv::Currency*, float*, double*,
                                   std::optional<qv::DateValue>*>;
    struct Binding {
        std::string column;
        MemberRef member;
        FieldValue initial;
    };
    // A field set through SetFieldValue or SetFieldNull is written whatever its value.
    enum class Marked : std::uint8_t { No, Null, Value };
    // A page of rows read together: each row's values that are not null, already of the
    // members' types, in a few flat buffers. A page read ahead on another thread reaches the
    // recordset in a few hundred bytes a row instead of a value object for every field, which
    // costs both processors more than reading the row did.
    struct PackedRows {
        struct Value {
            std::uint32_t field;
            std::uint32_t length;    // of a text
            std::uint64_t payload;   // a number's bits, a text's place in texts, a date's in dates
        };
        struct Span {
            std::uint32_t first = 0;   // the row's values are values[first, end)
            std::uint32_t end = 0;
            bool present = false;      // false: the row is gone
        };
        std::vector<Span> rows;
        std::vector<Value> values;   // room for the rows' values: those the spans name are theirs
        std::string texts;
        std::vector<qv::DateValue> dates;

        std::size_t size() const { return rows.size(); }
        void reset(std::size_t count);
    };
    // Packs the rows of a page query into a page as the engine reads them, each row's values
    // converted once, straight from the engine's.
    class PagePacker final : public qv::GatheredRow {
    public:
        PagePacker(const std::vector<Binding>& bindings, PackedRows& page) : bindings_(bindings), page_(page) {}
        // Steps query and packs its row after the page's kept rows; false after the last row.
        bool step(qv::Statement& query);
        // The row just stepped is the page's row; a row not kept is dropped by the next step.
        void keep(std::size_t row);

        void take(std::size_t first, std::span<const qv::CellValue> cells) override;

    private:
        void dropUnkept();

        const std::vector<Binding>& bindings_;
        PackedRows& page_;
        PackedRows::Value* next_ = nullptr;   // where the row being stepped puts its next value
        std::size_t keptValues_ = 0;   // the kept rows' values end here; the row being stepped begins here
        std::size_t keptTexts_ = 0;
        std::size_t keptDates_ = 0;
    };
    // A row of the page as values: made when a row is wanted otherwise than by moving on to it,
    // and kept for a row edited through the recordset.
    struct PageRow {
        bool made = false;
        bool taken = false;   // moved on to as the current row: read again when wanted again
        std::vector<FieldValue> values;
    };

    class ReadAhead;

    void addBinding(std::string column, MemberRef member);
    void requireOpen() const;
    void requireUpdatable() const;
    void requireCurrent() const;
    std::size_t fieldIndex(std::string_view column) const;
    void makeSelectList(const std::vector<qv::ColumnInfo>& columns);
    std::string selectList() const;
    std::string translateCondition(std::string_view condition) const;
    std::string translateSort(std::string_view order) const;
    void loadKeys();
    void loadSnapshot();
    // The current row of a statement that selects the select list, on this thread.
    void readCurrentRow(const qv::Statement& statement, std::vector<FieldValue>& values);
    // Reading a page needs only the bindings, so that another thread can read with a copy of them.
    static void unpackRow(const std::vector<Binding>& bindings, const PackedRows& page, std::size_t row,
                          std::vector<FieldValue>& values);
    static void readRows(const std::vector<Binding>& bindings, qv::Statement& rangeQuery, qv::Statement& listQuery,
                         const Bookmark* keys, std::size_t count, PackedRows& rows);
    bool pageRowPresent(std::size_t position);
    const std::vector<FieldValue>* rowValues(std::size_t position);
    void clearPageRows();
    void keepPageRow(const std::vector<FieldValue>& values);
    void readPage(std::size_t position);
    void startReadAhead(std::uint64_t version);
    void queueReadAhead();
    void stopReadAhead();
    std::optional<std::vector<FieldValue>> fetchFresh(Bookmark key);
    void settle(std::size_t position, int direction);
    void showRow(const std::vector<FieldValue>& values);
    void showPackedRow(std::size_t row);
    const std::vector<FieldValue>& currentRow() const;
    void showInitial();
    void restoreCurrent();
    FieldValue memberValue(std::size_t index) const;
    void setMember(std::size_t index, const FieldValue& value);
    bool memberMatches(std::size_t index, const FieldValue& stored) const;
    void clearMarks();
    std::optional<std::size_t> positionOf(Bookmark key) const;
    bool find(std::string_view condition, const SqlValues& values, std::ptrdiff_t from, int direction);
    qv::Database& connection() const;
    void openConnectionIfClosed();

    qv::Database* database_ = nullptr;
    std::unique_ptr<qv::Database> privateDatabase_;
    std::string source_;
    RecordsetType defaultType_;
    ConnectionUse use_;
    std::vector<Binding> bindings_;

    std::string filter_;
    SqlValues filterValues_;
    std::string sort_;
    std::string currentIndex_;
    std::vector<std::string> indexColumns_;

    bool open_ = false;
    bool isTable_ = false;      // the source is a table (not a saved query)
    bool readOnly_ = false;
    RecordsetType type_ = RecordsetType::Dynaset;
    std::vector<std::string> sourceColumns_;
    std::vector<std::string> selectColumns_;   // the select list's expressions, one per binding
    std::vector<qv::CellValue> cells_;   // one row's values as read, reused row after row
    std::optional<std::size_t> autoKeyField_;   // the bound field that the engine numbers

    // The rows: keys in order (a snapshot keeps its rows in rows_ instead and numbers them).
    std::vector<Bookmark> keys_;
    std::vector<char> removed_;
    std::size_t removedCount_ = 0;
    std::vector<std::vector<FieldValue>> rows_;
    // A page of rows read together, starting at pageStart_.
    std::size_t pageStart_ = 0;
    PackedRows page_;
    std::vector<PageRow> pageRows_;
    std::string listSql_;
    std::string rangeSql_;
    // Prepared at the first page read: a recordset opened only to add rows never reads one.
    qv::Statement listQuery_;
    qv::Statement rangeQuery_;
    bool pageQueriesPrepared_ = false;
    // The last INSERT of Update, kept while rows with the same fields are added.
    std::string insertSql_;
    qv::Statement insertQuery_;
    // A scan in order reads its next pages ahead on other threads, each on a read-only
    // connection of its own; see readPage.
    std::size_t nextPageStart_ = 0;            // where the page after the last one read begins
    std::optional<std::uint64_t> lastVersion_;   // the file's content mark when that page was read
    int quietPages_ = 0;                       // pages read in order with no change to the file
    bool readAheadRefused_ = false;            // no thread or connection could be had for it
    std::unique_ptr<ReadAhead> readAhead_;

    std::ptrdiff_t position_ = -1;    // -1 before the first row, keys_.size() after the last
    // The current row as read, one value per binding; made from the page only when wanted
    // while currentPageRow_ names the page's row that the members show (see showPackedRow).
    mutable std::vector<FieldValue> current_;
    mutable std::optional<std::size_t> currentPageRow_;
    std::vector<Marked> marks_;
    EditMode editMode_ = EditMode::None;
    std::optional<Bookmark> lastModified_;
};
