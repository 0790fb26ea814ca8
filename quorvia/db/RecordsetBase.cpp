// The recordset machinery. A dynaset or table recordset keeps only the keys of its rows (the
// engine's row numbers, rowid) and reads the rows a page at a time, with statements that finish
// at once: nothing holds the database's read lock between two moves, so other workstations can
// always write. A snapshot reads its rows once.
#include "quorvia/db/RecordsetBase.h"

#include "platform/types/TextScan.h"
#include "quorvia/db/RecordsetDetail.h"
#include "quorvia/db/RecordsetReadAhead.h"

#include "platform/db/DbError.h"

#include <algorithm>
#include <mutex>
#include <utility>

using qv::textscan::equalsIgnoringCase;

using namespace recordset_detail;

namespace recordset_detail {

qv::DbError recordsetError(int code, std::string description) {
    return qv::DbError(code, description, description);
}

// "[Name]" -> "Name"; other names unchanged.
std::string_view withoutBrackets(std::string_view name) {
    // The length test comes first because front and back may not be called on an empty view; it
    // also keeps a lone "[" unchanged. "[]" gives an empty name.
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') return name.substr(1, name.size() - 2);
    return name;
}

}  // namespace recordset_detail

namespace {

// Guards the location source. It is also held while the source runs, so a source must not call
// GetDefaultDBName or SetDatabaseLocationSource: the mutex is not recursive.
std::mutex locationMutex;
// A static inside a function is built at its first use, so a source can be set even while other
// static objects are still being initialised.
std::function<DatabaseLocation()>& locationSource() {
    static std::function<DatabaseLocation()> source;
    return source;
}

DatabaseLocation currentLocation() {
    std::lock_guard lock(locationMutex);
    return locationSource() ? locationSource()() : DatabaseLocation{};
}

}  // namespace

void SetDatabaseLocationSource(std::function<DatabaseLocation()> source) {
    std::lock_guard lock(locationMutex);
    locationSource() = std::move(source);
}

std::filesystem::path GetDefaultDBName() {
    return currentLocation().path;
}

// Built unopened at the first call and kept until the program ends. The first recordset that finds
// it closed opens it, in openConnectionIfClosed.
qv::Database& SharedDatabase() {
    static qv::Database shared;
    return shared;
}

qv::OpenOptions SharedDatabaseOptions(std::string password) {
    qv::OpenOptions options;
    options.password = std::move(password);
    options.scans = true;
    return options;
}

// A database passed in is used whatever `use` says, though `use` still decides about the password
// if that database has to be opened. With no database, Private leaves database_ null and relies on
// connection() choosing privateDatabase_; the other uses share one connection.
RecordsetBase::RecordsetBase(qv::Database* database, std::string source, RecordsetType defaultType, ConnectionUse use)
    : database_(database), source_(std::move(source)), defaultType_(defaultType), use_(use) {
    if (database_ == nullptr) {
        if (use_ == ConnectionUse::Private) {
            privateDatabase_ = std::make_unique<qv::Database>();
        } else {
            database_ = &SharedDatabase();
        }
    }
}

RecordsetBase::~RecordsetBase() {
    // Done by hand so that the read-ahead ends while the other members still exist, whatever order
    // they are declared in.
    readAhead_.reset();
}

// Keeps the member's address, so the member must live as long as the recordset. Its value at this
// moment becomes the initial value, which is why defaults have to be in place before bind is
// called. The two named handlers win over the generic one for texts and dates.
void RecordsetBase::addBinding(std::string column, MemberRef member) {
    Binding binding{std::move(column), member, {}};
    std::visit(Overloaded{
                   [&](std::string* text) {
                       // An empty text leaves the initial value as a default FieldValue instead of
                       // storing an empty string; a date without a value is treated the same way.
                       if (!text->empty()) binding.initial = *text;
                   },
                   [&](std::optional<qv::DateValue>* date) {
                       if (*date) binding.initial = **date;
                   },
                   [&](auto* plain) { binding.initial = *plain; },
               },
               member);
    // bindings_, current_ and marks_ share one index, the field's number, so they must grow
    // together.
    bindings_.push_back(std::move(binding));
    current_.emplace_back();
    marks_.push_back(Marked::No);
}

void RecordsetBase::bind(std::string column, std::string& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, bool& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, std::int16_t& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, std::int32_t& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, qv::Currency& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, float& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, double& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, std::optional<qv::DateValue>& member) {
    addBinding(std::move(column), &member);
}

qv::Database& RecordsetBase::connection() const {
    return privateDatabase_ ? *privateDatabase_ : *database_;
}

qv::Database& RecordsetBase::GetDatabase() const {
    return connection();
}

std::string RecordsetBase::GetDefaultSQL() const {
    return "[" + source_ + "]";
}

std::string RecordsetBase::GetFieldName(int index) const {
    // The negative test has to come before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= GetFieldCount()) {
        throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {}, "there is no field " + std::to_string(index));
    }
    return bindings_[static_cast<std::size_t>(index)].column;
}

void RecordsetBase::openConnectionIfClosed() {
    qv::Database& db = connection();
    // A connection that is already open is used as it is. Whoever opens it first therefore settles
    // its path, password and options for the recordsets that share it.
    if (db.isOpen()) return;
    const DatabaseLocation location = currentLocation();
    qv::OpenOptions options = &db == &SharedDatabase() ? SharedDatabaseOptions() : qv::OpenOptions{};
    // Only this use passes on the location's password; with the others it is left out.
    if (use_ == ConnectionUse::SharedWithPassword) options.password = location.password;
    db.open(location.path, options);
}

bool RecordsetBase::IsOpen() const {
    // The flag alone is not enough: closing a shared connection elsewhere also leaves this
    // recordset unusable, although its own open_ is still set.
    return open_ && connection().isOpen();
}

void RecordsetBase::requireOpen() const {
    if (!IsOpen()) {
        throw qv::DbError::fromCode(qv::DbError::ObjectClosed, {}, "the recordset on " + GetDefaultSQL() + " is not open");
    }
}

void RecordsetBase::requireUpdatable() const {
    requireOpen();
    if (readOnly_) {
        throw qv::DbError(NotUpdatable, "Cannot update. Database or object is read-only.",
                          "the recordset on " + GetDefaultSQL() + " is read-only");
    }
}

// Two failures are told apart: no row at all (position_ is -1 before the first row and
// keys_.size() after the last) and a row that is marked removed but still holds its position.
void RecordsetBase::requireCurrent() const {
    requireOpen();
    if (position_ < 0 || static_cast<std::size_t>(position_) >= keys_.size()) {
        throw qv::DbError::fromCode(qv::DbError::NoCurrentRecord, {}, "there is no current row");
    }
    if (removed_[static_cast<std::size_t>(position_)]) throw recordsetError(RecordIsDeleted, "Record is deleted.");
}

bool RecordsetBase::CanUpdate() const {
    return IsOpen() && !readOnly_;
}

std::size_t RecordsetBase::fieldIndex(std::string_view column) const {
    // Callers may write "[EntryName]" or "entryname"; both find the column bound as "EntryName".
    const std::string_view name = withoutBrackets(column);
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (equalsIgnoringCase(bindings_[i].column, name)) return i;
    }
    throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {},
                                "the recordset on " + GetDefaultSQL() + " has no field '" + std::string(name) + "'");
}

// Closes, connects, checks the bound columns, settles the type, then reads keys or rows and moves
// to the first one. Filter and sort must be set beforehand. Close keeps both, so they apply again
// when the recordset is reopened.
void RecordsetBase::Open(RecordsetType type, unsigned options) {
    if (open_) Close();
    openConnectionIfClosed();
    qv::Database& db = connection();
    try {
        const RecordsetType wanted = type == RecordsetType::Default ? defaultType_ : type;
        const std::vector<qv::ColumnInfo> columns = db.columns(source_);
        isTable_ = db.hasTable(source_);
        sourceColumns_.clear();
        for (const qv::ColumnInfo& column : columns) sourceColumns_.push_back(column.name);
        // Checked before any row is read, so that a missing column is reported by its name.
        for (const Binding& binding : bindings_) {
            if (std::none_of(sourceColumns_.begin(), sourceColumns_.end(),
                             [&](const std::string& name) { return equalsIgnoringCase(name, binding.column); })) {
                throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {},
                                            GetDefaultSQL() + " has no column '" + binding.column + "'");
            }
        }
        makeSelectList(columns);
        autoKeyField_.reset();
        if (isTable_) {
            // Only a single INTEGER primary key is the rowid under another name. With a key made
            // of two columns keyCount is 2 and autoKeyField_ stays empty.
            const auto keyCount = std::count_if(columns.begin(), columns.end(),
                                                [](const qv::ColumnInfo& column) { return column.primaryKey; });
            for (const qv::ColumnInfo& column : columns) {
                if (keyCount != 1 || !column.primaryKey || !equalsIgnoringCase(column.declaredType, "INTEGER")) continue;
                for (std::size_t i = 0; i < bindings_.size(); ++i) {
                    if (equalsIgnoringCase(bindings_[i].column, column.name)) autoKeyField_ = i;
                }
            }
        } else if (wanted == RecordsetType::Table) {
            throw recordsetError(InvalidOperation, "Invalid operation.");
        }
        // The keys of a table recordset are ordered by its current index, and loadKeys would put a
        // sort in front of that order.
        if (wanted == RecordsetType::Table && (!filter_.empty() || !sort_.empty())) {
            throw qv::DbError(NotSupported, "Operation is not supported for this type of object.",
                              "a table recordset takes no filter or sort; it follows its current index");
        }
        // A saved query is read through once, as a snapshot: the engine cannot change rows
        // through it.
        type_ = isTable_ ? wanted : RecordsetType::Snapshot;
        readOnly_ = (options & ReadOnly) != 0 || type_ == RecordsetType::Snapshot;
        // Every open starts without an index, so SetCurrentIndex has to be called again before
        // Seek.
        currentIndex_.clear();
        indexColumns_.clear();
        editMode_ = EditMode::None;
        lastModified_.reset();
        if (type_ == RecordsetType::Snapshot) {
            loadSnapshot();
        } else {
            // A page's rows come through in one engine call each (see gatheredColumns): a
            // scan of a wide table spends less time asking for its columns than reading them.
            const std::string select = "SELECT rowid, " + qv::gatheredColumns(selectColumns_) + " FROM " +
                                       qv::quoteIdentifier(source_) + " WHERE rowid ";
            // Builds one numbered parameter for each row of a page: three rows would give "?1, ?2,
            // ?3". An IN list promises no order for its results, so rows have to be matched by the
            // rowid selected first.
            std::string list;
            for (std::size_t i = 1; i <= PageRows; ++i) list += (i > 1 ? ", ?" : "?") + std::to_string(i);
            listSql_ = select + "IN (" + list + ")";
            rangeSql_ = select + "BETWEEN ?1 AND ?2 ORDER BY rowid";
            loadKeys();
        }
        // Set before MoveFirst, which refuses to work on a recordset that is not open.
        open_ = true;
        MoveFirst();
    } catch (...) {
        // A failure at any step above drops what was already loaded, so the recordset is left
        // closed and not half filled.
        Close();
        throw;
    }
}

// Also clears up after a failed Open, so it must work from any partly filled state. The bound
// members go back to their initial values; copy what is still needed before calling it.
void RecordsetBase::Close() {
    // The read-ahead's threads end and its connections close with the recordset.
    readAhead_.reset();
    readAheadRefused_ = false;
    open_ = false;
    editMode_ = EditMode::None;
    keys_.clear();
    removed_.clear();
    removedCount_ = 0;
    rows_.clear();
    page_.reset(0);
    pageRows_.clear();
    pageStart_ = 0;
    listQuery_ = qv::Statement();
    rangeQuery_ = qv::Statement();
    pageQueriesPrepared_ = false;
    insertQuery_ = qv::Statement();
    insertSql_.clear();
    position_ = -1;
    showInitial();
}

namespace {

// A table's highest key stands for its row count when room for the keys is made, up to this.
constexpr std::int64_t MaxKeysReserved = 16'000'000;

}  // namespace

// Reads the keys in the order of the sort or the current index. position_ is not adjusted and may
// no longer fit the new keys, so callers follow up with MoveFirst or set the position themselves,
// as Seek does.
void RecordsetBase::loadKeys() {
    currentRow();   // made before its page goes
    stopReadAhead();
    qv::Database& db = connection();
    std::string order = sort_.empty() ? std::string() : translateSort(sort_);
    for (const std::string& column : indexColumns_) {
        order += (order.empty() ? "" : ", ") + qv::quoteIdentifier(column);
    }
    // The whole table in key order: asked for without an order, the engine reads the keys from
    // its smallest index instead of from every page of the table, all in one run, and they are
    // put in order here.
    const bool wholeTable = filter_.empty() && order.empty();
    const std::string from = " FROM " + qv::quoteIdentifier(source_);
    keys_.clear();
    if (wholeTable) {
        // Room for about every key at once: the highest key counts the rows of a table whose rows
        // were added one after another, and growing step by step copied and touched twice the memory.
        qv::Statement highest = db.prepare("SELECT max(rowid)" + from);
        // On an empty table max still returns one row, holding Null.
        if (highest.step() && !highest.isNull(0)) {
            const std::int64_t rows = highest.getInt64(0);
            // Keys may be negative, and a negative number cast to size_t would ask for an enormous
            // block. A highest key of 5,000 reserves 5,000 places; one of 20,000,000 is over the
            // limit and reserves none, and the vector then grows as it fills.
            if (rows > 0 && rows <= MaxKeysReserved) keys_.reserve(static_cast<std::size_t>(rows));
        }
        highest.reset();
        db.prepare("SELECT " + qv::collectedIntegers("rowid") + from).collectIntegers(keys_);
        // The test is a single pass and saves the sort when the keys already arrive in order.
        if (!std::is_sorted(keys_.begin(), keys_.end())) std::sort(keys_.begin(), keys_.end());
    } else {
        std::string sql = "SELECT rowid" + from;
        if (!filter_.empty()) sql += " WHERE (" + translateCondition(filter_) + ")";
        // The rowid comes last to break ties, so rows with equal sort values keep the same order
        // at each reload. With a filter but no sort or index it is the whole order.
        sql += " ORDER BY " + (order.empty() ? std::string() : order + ", ") + "rowid";
        qv::Statement query = db.prepare(sql);
        if (!filter_.empty()) BindFieldValues(query, filterValues_);
        while (query.step()) keys_.push_back(query.getInt64(0));
    }
    // One mark for each key, at the same index. The old page is dropped too, because its positions
    // refer to the previous keys.
    removed_.assign(keys_.size(), 0);
    removedCount_ = 0;
    page_.reset(0);
    pageRows_.clear();
    pageStart_ = 0;
    nextPageStart_ = 0;
}

void RecordsetBase::loadSnapshot() {
    std::string sql = "SELECT " + selectList() + " FROM " + qv::quoteIdentifier(source_);
    if (!filter_.empty()) sql += " WHERE (" + translateCondition(filter_) + ")";
    if (!sort_.empty()) sql += " ORDER BY " + translateSort(sort_);
    qv::Statement query = connection().prepare(sql);
    if (!filter_.empty()) BindFieldValues(query, filterValues_);
    rows_.clear();
    keys_.clear();
    while (query.step()) {
        rows_.emplace_back();
        readCurrentRow(query, rows_.back());
        // A snapshot's keys are simply 0, 1, 2 and so on, since a saved query need not have row
        // numbers. Such a bookmark holds for this load only: after Requery, bookmark 2 is whatever
        // row comes third.
        keys_.push_back(static_cast<Bookmark>(keys_.size()));
    }
    removed_.assign(keys_.size(), 0);
    removedCount_ = 0;
}

// Whether the row at position is still there, its page read when it is not at hand: false for
// a row that another workstation deleted since the keys were read.
bool RecordsetBase::pageRowPresent(std::size_t position) {
    // The page covers positions from pageStart_ up to, but not including, pageStart_ +
    // page_.size(). With a start of 100 and 50 rows, position 120 is row 20 of the page and 150
    // needs another page. A taken row is read again as well, because settle has already handed it
    // on.
    if (position < pageStart_ || position >= pageStart_ + page_.size() || pageRows_[position - pageStart_].taken) {
        readPage(position);
    }
    // The index is worked out anew here, since readPage may have moved pageStart_.
    return page_.rows[position - pageStart_].present;
}

// The row at position as values; null for a row that is gone.
const std::vector<FieldValue>* RecordsetBase::rowValues(std::size_t position) {
    // The pointer leads into the recordset's own storage. Use it before the next call that can
    // read another page or reload the rows.
    if (type_ == RecordsetType::Snapshot) return &rows_[position];
    if (!pageRowPresent(position)) return nullptr;
    PageRow& row = pageRows_[position - pageStart_];
    // A row is unpacked at the first request and kept, so asking for it again costs nothing more.
    if (!row.made) {
        unpackRow(bindings_, page_, position - pageStart_, row.values);
        row.made = true;
    }
    return &row.values;
}

void RecordsetBase::clearPageRows() {
    // The old values stay in place but no longer count: with made cleared, rowValues unpacks the
    // row again before handing it out.
    pageRows_.resize(page_.size());
    for (PageRow& row : pageRows_) {
        row.made = false;
        row.taken = false;
    }
}

// The current row as it now is, for the page it is on (after an edit through the recordset).
void RecordsetBase::keepPageRow(const std::vector<FieldValue>& values) {
    const auto position = static_cast<std::size_t>(position_);
    // A position_ of -1 becomes a huge number in the cast above and so also falls outside the
    // page.
    if (type_ == RecordsetType::Snapshot || position < pageStart_ || position >= pageStart_ + page_.size()) return;
    PageRow& row = pageRows_[position - pageStart_];
    row.values = values;
    // From here on the kept values stand in for the packed ones, and clearing taken spares the
    // page another read.
    row.made = true;
    row.taken = false;
}

// Moves from position in direction (+1 or -1) to the first row that is still there.
void RecordsetBase::settle(std::size_t position, int direction) {
    // Signed, so that going backwards the loop can step to -1 and end there.
    const auto size = static_cast<std::ptrdiff_t>(keys_.size());
    for (auto at = static_cast<std::ptrdiff_t>(position); at >= 0 && at < size; at += direction) {
        const auto index = static_cast<std::size_t>(at);
        if (removed_[index]) continue;
        if (direction > 0 && type_ != RecordsetType::Snapshot) {
            // Moving on, the row goes from its page straight into the current row; it is
            // rarely wanted again, and a move back reads it afresh.
            if (!pageRowPresent(index)) continue;
            position_ = at;
            PageRow& row = pageRows_[index - pageStart_];
            if (row.made) {
                showRow(row.values);
            } else {
                showPackedRow(index - pageStart_);
            }
            // Makes pageRowPresent read the page again if this position is wanted once more.
            row.taken = true;
            return;
        }
        const std::vector<FieldValue>* values = rowValues(index);
        if (values == nullptr) continue;
        position_ = at;
        showRow(*values);
        return;
    }
    // No row was left in that direction. Going forward from the last of three rows ends at
    // position 3, which is EOF; going backward ends at -1, which is BOF.
    position_ = direction > 0 ? size : -1;
    showInitial();
}

void RecordsetBase::MoveFirst() {
    requireOpen();
    // Every move abandons an edit that has not been saved.
    editMode_ = EditMode::None;
    settle(0, +1);
}

void RecordsetBase::MoveLast() {
    requireOpen();
    editMode_ = EditMode::None;
    // Without this test keys_.size() - 1 would wrap around to the largest size_t. Position 0 is
    // also where MoveFirst leaves an empty recordset.
    if (keys_.empty()) {
        position_ = 0;
        showInitial();
        return;
    }
    settle(keys_.size() - 1, -1);
}

void RecordsetBase::MoveNext() {
    requireOpen();
    // Stepping off the last row is allowed and gives EOF; only a further step throws. From before
    // the first row, at -1, the move goes to position 0.
    if (position_ >= static_cast<std::ptrdiff_t>(keys_.size())) {
        throw qv::DbError::fromCode(qv::DbError::NoCurrentRecord, {}, "moved past the last row");
    }
    editMode_ = EditMode::None;
    settle(static_cast<std::size_t>(position_ + 1), +1);
}

void RecordsetBase::MovePrev() {
    requireOpen();
    if (position_ < 0) throw qv::DbError::fromCode(qv::DbError::NoCurrentRecord, {}, "moved before the first row");
    editMode_ = EditMode::None;
    // Leaving the first row is no error and gives BOF; the next MovePrev throws.
    if (position_ == 0) {
        position_ = -1;
        showInitial();
        return;
    }
    settle(static_cast<std::size_t>(position_ - 1), -1);
}

bool RecordsetBase::IsBOF() const {
    requireOpen();
    // With no rows left, both IsBOF and IsEOF are true, wherever position_ stands.
    return position_ < 0 || GetRecordCount() == 0;
}

bool RecordsetBase::IsEOF() const {
    requireOpen();
    return position_ >= static_cast<std::ptrdiff_t>(keys_.size()) || GetRecordCount() == 0;
}

bool RecordsetBase::IsDeleted() const {
    // Safe to ask on a closed recordset, where it answers false. The range tests must stay in
    // front of the access to removed_.
    return IsOpen() && position_ >= 0 && static_cast<std::size_t>(position_) < keys_.size() &&
           removed_[static_cast<std::size_t>(position_)];
}

long RecordsetBase::GetRecordCount() const {
    requireOpen();
    return static_cast<long>(keys_.size() - removedCount_);
}

// Reads with the filter and sort as they are now set, and a current index stays in force. The
// former row is not looked up again; callers who need it can keep its bookmark.
void RecordsetBase::Requery() {
    requireOpen();
    editMode_ = EditMode::None;
    if (type_ == RecordsetType::Snapshot) {
        loadSnapshot();
    } else {
        loadKeys();
    }
    MoveFirst();
}

std::optional<std::size_t> RecordsetBase::positionOf(Bookmark key) const {
    // Searched from the end: the row looked for is most often the one just added.
    for (std::size_t i = keys_.size(); i-- > 0;) {
        if (keys_[i] == key) return i;
    }
    return std::nullopt;
}

RecordsetBase::Bookmark RecordsetBase::GetBookmark() const {
    requireCurrent();
    // For a dynaset or table this is the rowid, which still finds the row after Requery has
    // changed its position.
    return keys_[static_cast<std::size_t>(position_)];
}

void RecordsetBase::SetBookmark(Bookmark bookmark) {
    requireOpen();
    const auto position = positionOf(bookmark);
    if (!position) throw recordsetError(InvalidBookmark, "Not a valid bookmark.");
    if (removed_[*position]) throw recordsetError(RecordIsDeleted, "Record is deleted.");
    // The row may have been deleted by another workstation although it is not marked here.
    // position_ and the edit mode change only after this check, so a refused bookmark leaves both
    // as they were.
    const std::vector<FieldValue>* values = rowValues(*position);
    if (values == nullptr) throw recordsetError(RecordIsDeleted, "Record is deleted.");
    editMode_ = EditMode::None;
    position_ = static_cast<std::ptrdiff_t>(*position);
    showRow(*values);
}

RecordsetBase::Bookmark RecordsetBase::GetLastModifiedBookmark() const {
    requireOpen();
    if (!lastModified_) throw recordsetError(InvalidBookmark, "Not a valid bookmark.");
    return *lastModified_;
}

void RecordsetBase::SetCurrentIndex(std::string_view index) {
    requireOpen();
    if (type_ != RecordsetType::Table) {
        throw recordsetError(NotSupported, "Operation is not supported for this type of object.");
    }
    const std::string engineName = source_ + "|" + std::string(index);
    for (const qv::IndexInfo& info : connection().indexes(source_)) {
        // The engine's index name may carry the table's name in front: "Name" on this class's
        // table "T" matches "T|Name" or plain "Name", with case respected. If nothing matches, the
        // previous index stays in force.
        if (info.name != engineName && info.name != index) continue;
        currentIndex_ = std::string(index);
        indexColumns_ = info.columns;
        loadKeys();
        MoveFirst();
        return;
    }
    throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {},
                                GetDefaultSQL() + " has no index '" + std::string(index) + "'");
}

// Finds the first row that satisfies the comparison in index order, or the last one for "<" and
// "<=". The key may give values for just the leading columns of the index.
bool RecordsetBase::Seek(std::string_view comparison, const SqlValues& key) {
    requireOpen();
    if (type_ != RecordsetType::Table) {
        throw recordsetError(NotSupported, "Operation is not supported for this type of object.");
    }
    if (currentIndex_.empty()) throw recordsetError(NoCurrentIndex, "Operation invalid without a current index.");
    const std::string op(comparison);
    // The length test also protects indexColumns_[i] below from running past the end.
    if ((op != "=" && op != ">=" && op != ">" && op != "<=" && op != "<") || key.empty() ||
        key.size() > indexColumns_.size()) {
        throw recordsetError(InvalidOperation, "Invalid operation.");
    }
    editMode_ = EditMode::None;
    // A table recordset shows the table as it is now, also rows other workstations added.
    loadKeys();
    const bool backward = op[0] == '<';
    std::string left, right, order;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const std::string sep = i == 0 ? "" : ", ";
        left += sep + qv::quoteIdentifier(indexColumns_[i]);
        right += sep + "?" + std::to_string(i + 1);
    }
    for (const std::string& column : indexColumns_) {
        // Descending order makes LIMIT 1 pick the nearest row below the key. For "<=" 5 among 2, 4
        // and 7 that is 4; ascending order would give 2.
        order += (order.empty() ? "" : ", ") + qv::quoteIdentifier(column) + (backward ? " DESC" : "");
    }
    // Several columns are compared as one row value, from left to right: (5, 2) with ">=" accepts
    // (5, 3) and (6, 0) but not (5, 1).
    const std::string condition = key.size() == 1 ? left + " " + op + " " + right : "(" + left + ") " + op + " (" + right + ")";
    qv::Statement find = connection().prepare("SELECT rowid FROM " + qv::quoteIdentifier(source_) + " WHERE " +
                                              condition + " ORDER BY " + order + ", rowid" + (backward ? " DESC" : "") +
                                              " LIMIT 1");
    BindFieldValues(find, key);
    std::optional<std::size_t> position;
    // A row added by another workstation after loadKeys can be found here without being in keys_;
    // it then counts as not found.
    if (find.step()) position = positionOf(find.getInt64(0));
    find.reset();
    if (position) {
        if (const std::vector<FieldValue>* values = rowValues(*position)) {
            position_ = static_cast<std::ptrdiff_t>(*position);
            showRow(*values);
            return true;
        }
    }
    // A miss does not keep the former row: the recordset stands at EOF and the members show their
    // initial values. Check the result before using them.
    position_ = static_cast<std::ptrdiff_t>(keys_.size());
    showInitial();
    return false;
}

