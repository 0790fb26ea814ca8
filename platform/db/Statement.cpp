// Binding, stepping and typed reading over the engine's prepared statements.
#include "platform/db/Statement.h"

#include "platform/db/CellRead.h"
#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <string>

namespace qv {
namespace {

using Position = detail::StatementState::Position;

// Turns the owned state into a reference, or raises the closed error when there is none: a
// default-constructed or moved-from Statement has a null state_, and a state can also outlive its
// engine handle.
detail::StatementState& live(const std::unique_ptr<detail::StatementState>& state) {
    if (!state || state->handle == nullptr) detail::Connection::raiseClosed();
    return *state;
}

// Rebinding is only allowed before the first step; start over so that it always works.
void startOver(detail::StatementState& state) {
    // The reset keeps the bound values. Its return code is ignored because it only repeats the
    // failure of the last step, which step() has already reported.
    if (state.position != Position::BeforeFirst) sqlite3_reset(state.handle);
    state.position = Position::BeforeFirst;
}

// Names a stored type for the mismatch messages. SQLITE_NULL falls to the default, so a message
// reads "holds Null, not an integer".
const char* typeName(int type) {
    switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "binary data";
    default: return "Null";
    }
}

// The engine gives no name when it runs out of memory. The label then falls back to the position,
// for example "#3", so that building an error message does not fail in turn.
std::string columnLabel(sqlite3_stmt* handle, int column) {
    const char* name = sqlite3_column_name(handle, column);
    return name != nullptr ? name : "#" + std::to_string(column);
}

// A row reader handed to the engine's functions for one run: gone when the run ends, however it ends.
struct ReaderInstalled {
    detail::GatherTarget& target;
    // The target belongs to the connection and outlives the run, so a pointer left here would
    // dangle once the caller's reader is gone. The callers declare this object outside their try
    // block, so their catch still finds target.failure before it is cleared.
    ~ReaderInstalled() {
        target.row = nullptr;
        target.failure = nullptr;
    }
};

}  // namespace

// The special members are defined here because the header only forward declares StatementState,
// and unique_ptr needs the complete type to destroy it.
Statement::Statement() = default;
Statement::~Statement() = default;
// The source is left with a null state_, so live() reports it as closed afterwards.
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::Statement(std::unique_ptr<detail::StatementState> state) : state_(std::move(state)) {}

Statement& Statement::bindNull(int position) {
    auto& state = live(state_);
    startOver(state);
    // A position outside the statement's parameters is reported by the engine as SQLITE_RANGE and
    // takes this path.
    if (const int rc = sqlite3_bind_null(state.handle, position); rc != SQLITE_OK) state.connection->raise(rc);
    return *this;
}

Statement& Statement::bindInteger(int position, std::int64_t value) {
    auto& state = live(state_);
    startOver(state);
    if (const int rc = sqlite3_bind_int64(state.handle, position, value); rc != SQLITE_OK) {
        state.connection->raise(rc);
    }
    return *this;
}

Statement& Statement::bindReal(int position, double value) {
    auto& state = live(state_);
    startOver(state);
    if (const int rc = sqlite3_bind_double(state.handle, position, value); rc != SQLITE_OK) {
        state.connection->raise(rc);
    }
    return *this;
}

Statement& Statement::bindText(int position, std::string_view value) {
    // This also takes care of a view whose data pointer is null, so memchr and the engine below
    // always get a real address.
    if (value.empty()) return bindNull(position);
    auto& state = live(state_);
    startOver(state);
    // The engine takes the length as an int, so a longer text would be cut or turned negative by
    // the cast below.
    if (value.size() > static_cast<std::size_t>(INT_MAX)) {
        throw DbError::fromCode(DbError::FieldTooSmall, {}, "the text is too long to be stored");
    }
    int rc;
    if (std::memchr(value.data(), '\0', value.size()) == nullptr) {
        // The engine's copy then keeps its terminator: a value the statement reads as C text
        // (length() in a column's check, LIKE) is used in place rather than copied once more.
        thread_local std::string terminated;
        // The buffer keeps its capacity between calls, so repeated binds on a thread seldom
        // allocate. Reusing it is possible because SQLITE_TRANSIENT makes the engine take its own
        // copy before the bind returns.
        terminated.assign(value.data(), value.size());
        rc = sqlite3_bind_text(state.handle, position, terminated.c_str(), -1, SQLITE_TRANSIENT);
    } else {
        // The length is passed explicitly because -1 would stop at the first NUL: the four bytes
        // a, b, NUL, c would be stored as "ab".
        rc = sqlite3_bind_text(state.handle, position, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) state.connection->raise(rc);
    return *this;
}

Statement& Statement::bindKeptText(int position, const std::string& value) {
    // A text with a NUL inside is copied with its length: the engine's in-place form ends at the first NUL.
    if (value.empty() || std::memchr(value.data(), '\0', value.size()) != nullptr) return bindText(position, value);
    auto& state = live(state_);
    startOver(state);
    if (value.size() > static_cast<std::size_t>(INT_MAX)) {
        throw DbError::fromCode(DbError::FieldTooSmall, {}, "the text is too long to be stored");
    }
    // SQLITE_STATIC makes the engine keep the caller's pointer, so changing or reallocating the
    // string before the run would change what is read. The length -1 is right here because texts
    // with a NUL inside went to bindText above, and c_str() is always terminated.
    if (const int rc = sqlite3_bind_text(state.handle, position, value.c_str(), -1, SQLITE_STATIC); rc != SQLITE_OK) {
        state.connection->raise(rc);
    }
    return *this;
}

int Statement::parameterPosition(std::string_view name) const {
    const auto& state = live(state_);
    std::string key(name);
    // The engine looks parameters up with their prefix included: "id" becomes ":id", while "@id"
    // and "$id" are left as they are.
    if (key.empty() || (key[0] != ':' && key[0] != '@' && key[0] != '$')) key.insert(0, 1, ':');
    const int position = sqlite3_bind_parameter_index(state.handle, key.c_str());
    // Parameters count from 1, so 0 is free to mean that the name was not found.
    if (position == 0) {
        throw DbError::fromCode(DbError::ItemNotFound, {}, "the statement has no parameter named " + key);
    }
    return position;
}

void Statement::clearBindings() {
    auto& state = live(state_);
    startOver(state);
    // Sets the parameters back to NULL. A reset alone would leave the earlier values bound.
    sqlite3_clear_bindings(state.handle);
}

bool Statement::step() {
    auto& state = live(state_);
    // The handle was reset when the end was reached, so stepping it again would run the statement
    // a second time: an INSERT would insert twice.
    if (state.position == Position::AfterLast) return false;
    const int rc = sqlite3_step(state.handle);
    if (rc == SQLITE_ROW) {
        state.position = Position::OnRow;
        return true;
    }
    if (rc == SQLITE_DONE) {
        // A finished statement must not keep its read lock: writers elsewhere wait for it.
        sqlite3_reset(state.handle);
        state.position = Position::AfterLast;
        return false;
    }
    // The error is built before the reset, since further engine calls may replace the connection's
    // last error.
    DbError error = state.connection->translate(rc, &state.action);
    sqlite3_reset(state.handle);
    // After a failure the statement is not finished: the next step() runs it again from the start
    // with the same bindings.
    state.position = Position::BeforeFirst;
    throw error;
}

// The row's reader is passed through a slot on the connection, where the engine's functions find
// it during step(). There is one such slot per connection, so a reader that started another
// stepGathered on it would have its own slot replaced and then emptied.
bool Statement::stepGathered(std::size_t columns, GatheredRow& row) {
    auto& state = live(state_);
    detail::GatherTarget& target = state.connection->gathering;
    target.row = &row;
    target.count = columns;
    // Counted afresh for each row, as ReaderInstalled clears only the reader and the failure.
    target.filled = 0;
    const ReaderInstalled installed{target};
    bool stepped = false;
    try {
        stepped = step();
    } catch (const DbError&) {
        // The engine stopped for what the row's reader threw: that is the step's failure.
        if (target.failure) std::rethrow_exception(target.failure);
        throw;
    }
    // Checked only when there is a row, as the step past the last one gathers nothing. With 40
    // columns expected and 38 gathered the call fails, although the reader may already have taken
    // those 38 values.
    if (stepped && target.filled != columns) {
        throw DbError::fromCode(DbError::ReservedError, {},
                                "the query gathers " + std::to_string(target.filled) + " values, not " +
                                    std::to_string(columns));
    }
    return stepped;
}

void Statement::collectIntegers(std::vector<std::int64_t>& into) {
    auto& state = live(state_);
    // Values already in the vector belong to the caller. If it held 3 and the run fails after
    // adding 5, it is cut back to those 3.
    const std::size_t before = into.size();
    state.connection->collecting = &into;
    // Clears the connection's pointer on success and on failure alike, so that a later query
    // cannot append to a vector that may be gone.
    struct Release {
        detail::Connection& connection;
        ~Release() { connection.collecting = nullptr; }
    } release{*state.connection};
    try {
        startOver(state);
        // The loop has no body because the values reach the vector while the engine evaluates the
        // select list, not through the result row.
        while (step()) {
        }
    } catch (...) {
        into.resize(before);
        throw;
    }
    // step() has already reset the handle at the end. Moving from AfterLast to BeforeFirst lets
    // the statement run again without a call to reset().
    state.position = Position::BeforeFirst;
}

// Works as collectIntegers does, but rows handed over before a failure are not taken back: a
// reader that must be all or nothing has to discard them itself.
void Statement::collectRows(GatheredRow& reader) {
    auto& state = live(state_);
    detail::GatherTarget& target = state.connection->collectingRows;
    target.row = &reader;
    const ReaderInstalled installed{target};
    try {
        startOver(state);
        while (step()) {
        }
    } catch (const DbError&) {
        // The engine stopped for what the reader threw: that is the run's failure.
        if (target.failure) std::rethrow_exception(target.failure);
        throw;
    }
    state.position = Position::BeforeFirst;
}

std::int64_t Statement::execKeyed(KeyedIntegers& values) {
    auto& state = live(state_);
    auto& target = state.connection->keyed;
    // Replaces the whole target, so neither a key nor a failure of an earlier run carries over
    // into this one.
    target = {&values, std::nullopt, false, nullptr};
    struct Uninstall {
        detail::Connection::KeyedTarget& target;
        // Drops the pointer to values, which the caller need keep alive only for this call.
        ~Uninstall() { target = {}; }
    } uninstall{target};
    try {
        return exec();
    } catch (const DbError&) {
        // The engine stopped for what the values threw: that is the run's failure.
        if (target.failure) std::rethrow_exception(target.failure);
        throw;
    }
}

std::int64_t Statement::exec() {
    auto& state = live(state_);
    // A run left half way by step() is abandoned, and the statement begins again with its current
    // bindings. Rows it returns are stepped over unread.
    startOver(state);
    while (step()) {
    }
    state.position = Position::BeforeFirst;
    // The count is kept by the connection for its latest INSERT, UPDATE or DELETE, so it is read
    // straight after the run, before another statement can replace it.
    return sqlite3_changes64(state.connection->handle());
}

void Statement::reset() {
    // Also what makes step() work again after it has returned false at the end.
    startOver(live(state_));
}

int Statement::columnCount() const {
    return sqlite3_column_count(live(state_).handle);
}

std::string Statement::columnName(int position) const {
    const auto& state = live(state_);
    if (position < 0 || position >= sqlite3_column_count(state.handle)) {
        throw DbError::fromCode(DbError::ItemNotFound, {}, "there is no column " + std::to_string(position));
    }
    const char* name = sqlite3_column_name(state.handle, position);
    return name != nullptr ? name : "";
}

int Statement::columnPosition(std::string_view name) const {
    const auto& state = live(state_);
    // The copy supplies the terminator the engine's comparison needs, which a string_view does not
    // promise.
    const std::string wanted(name);
    const int count = sqlite3_column_count(state.handle);
    for (int position = 0; position < count; ++position) {
        const char* candidate = sqlite3_column_name(state.handle, position);
        // The comparison folds ASCII letters only. Where two columns share a name, as in a join
        // that selects a.id and b.id, the first one wins.
        if (candidate != nullptr && sqlite3_stricmp(candidate, wanted.c_str()) == 0) return position;
    }
    throw DbError::fromCode(DbError::ItemNotFound, {}, "the result has no column named " + wanted);
}

// Resolves the column before checking for a row, so an unknown column is ItemNotFound even when no
// row is current. A negative position counts as a reference by name with an empty name, and so
// goes to the name lookup; that is why only the upper bound is tested here.
int Statement::currentColumn(ColumnRef column) const {
    const auto& state = live(state_);
    const int position = column.byName() ? columnPosition(column.name()) : column.position();
    if (position >= sqlite3_column_count(state.handle)) {
        throw DbError::fromCode(DbError::ItemNotFound, {}, "there is no column " + std::to_string(position));
    }
    // Off a row the engine's column calls give undefined results, so this has to stop the getters
    // before they read.
    if (state.position != Position::OnRow) {
        throw DbError::fromCode(DbError::NoCurrentRecord, {}, "there is no current row");
    }
    return position;
}

namespace {

[[noreturn]] void mismatch(sqlite3_stmt* handle, int position, const char* wanted) {
    throw DbError::fromCode(DbError::TypeMismatch, {},
                            "column " + columnLabel(handle, position) + " holds " +
                                typeName(sqlite3_column_type(handle, position)) + ", not " + wanted);
}

// A column of the current row, its value read once through its value object as readCells reads
// it (a connection is used by one thread at a time): a getter of a column that may be NULL asked
// the engine for the type twice, through checked calls by column, and scans read hundreds of
// thousands of rows.
struct Cell {
    sqlite3_stmt* handle;
    int position;
    CellValue value;
};

// A text in the cell is a view into the engine's memory, valid until the statement moves. The
// converters below therefore copy or parse it before they return.
Cell cellAt(sqlite3_stmt* handle, int position) {
    Cell cell{handle, position, {}};
    detail::readCell(sqlite3_column_value(handle, position), cell.value);
    return cell;
}

bool isNullCell(const Cell& cell) { return cell.value.kind == CellValue::Kind::Null; }

std::string textOf(const Cell& cell) {
    // Serves getText, whose empty form for NULL is an empty string. getOptionalText never gets
    // here with NULL, as optionalOf answers first.
    if (isNullCell(cell)) return {};
    if (cell.value.kind != CellValue::Kind::Text) mismatch(cell.handle, cell.position, "text");
    return std::string(cell.value.text);
}

std::int64_t int64Of(const Cell& cell) {
    if (cell.value.kind != CellValue::Kind::Integer) mismatch(cell.handle, cell.position, "an integer");
    return cell.value.integer;
}

int intOf(const Cell& cell) {
    const std::int64_t value = int64Of(cell);
    // Refuses rather than wraps: 2147483647 is returned, 2147483648 is a TypeMismatch.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw DbError::fromCode(DbError::TypeMismatch, {},
                                "the value " + std::to_string(value) + " is too large for a 32-bit integer");
    }
    return static_cast<int>(value);
}

// Whole numbers are accepted too, so a stored 3 reads as 3.0. Integers beyond 2 to the 53rd may be
// rounded by the conversion.
double doubleOf(const Cell& cell) {
    if (cell.value.kind == CellValue::Kind::Real) return cell.value.real;
    if (cell.value.kind != CellValue::Kind::Integer) mismatch(cell.handle, cell.position, "a number");
    return static_cast<double>(cell.value.integer);
}

// Money is stored as a count of ten-thousandths, so 125000 is 12.5. A real number is refused,
// because it would not be such a count.
Currency currencyOf(const Cell& cell) {
    if (cell.value.kind != CellValue::Kind::Integer) mismatch(cell.handle, cell.position, "an amount of money");
    return Currency::fromRaw(cell.value.integer);
}

DateValue dateOf(const Cell& cell) {
    if (cell.value.kind != CellValue::Kind::Text) mismatch(cell.handle, cell.position, "a date");
    // The text has the right type here but may still not parse. The message then quotes the stored
    // value to help find the row.
    if (auto date = DateValue::fromIso(cell.value.text)) return *date;
    throw DbError::fromCode(DbError::TypeMismatch, {}, "column " + columnLabel(cell.handle, cell.position) + " holds '" +
                                                           std::string(cell.value.text) + "', not a date");
}

// Tests for NULL before calling read, so converters that reject NULL can be used for optional
// columns. A value of the wrong type still throws; it does not become nullopt.
template <typename Read>
auto optionalOf(const Cell& cell, Read read) -> std::optional<decltype(read(cell))> {
    if (isNullCell(cell)) return std::nullopt;
    return read(cell);
}

}  // namespace

bool Statement::isNull(ColumnRef column) const { return isNullCell(cellAt(state_->handle, currentColumn(column))); }

std::string Statement::getText(ColumnRef column) const { return textOf(cellAt(state_->handle, currentColumn(column))); }

std::int64_t Statement::getInt64(ColumnRef column) const { return int64Of(cellAt(state_->handle, currentColumn(column))); }

int Statement::getInt(ColumnRef column) const { return intOf(cellAt(state_->handle, currentColumn(column))); }

// 0 is false and any other integer is true. NULL is a TypeMismatch, not false.
bool Statement::getBool(ColumnRef column) const { return getInt64(column) != 0; }

double Statement::getDouble(ColumnRef column) const { return doubleOf(cellAt(state_->handle, currentColumn(column))); }

Currency Statement::getCurrency(ColumnRef column) const { return currencyOf(cellAt(state_->handle, currentColumn(column))); }

DateValue Statement::getDate(ColumnRef column) const { return dateOf(cellAt(state_->handle, currentColumn(column))); }

std::optional<std::string> Statement::getOptionalText(ColumnRef column) const {
    return optionalOf(cellAt(state_->handle, currentColumn(column)), textOf);
}

std::optional<std::int64_t> Statement::getOptionalInt64(ColumnRef column) const {
    return optionalOf(cellAt(state_->handle, currentColumn(column)), int64Of);
}

std::optional<int> Statement::getOptionalInt(ColumnRef column) const {
    return optionalOf(cellAt(state_->handle, currentColumn(column)), intOf);
}

std::optional<bool> Statement::getOptionalBool(ColumnRef column) const {
    return optionalOf(cellAt(state_->handle, currentColumn(column)), [](const Cell& cell) { return int64Of(cell) != 0; });
}

std::optional<double> Statement::getOptionalDouble(ColumnRef column) const {
    return optionalOf(cellAt(state_->handle, currentColumn(column)), doubleOf);
}

std::optional<Currency> Statement::getOptionalCurrency(ColumnRef column) const {
    return optionalOf(cellAt(state_->handle, currentColumn(column)), currencyOf);
}

std::optional<DateValue> Statement::getOptionalDate(ColumnRef column) const {
    return optionalOf(cellAt(state_->handle, currentColumn(column)), dateOf);
}

void Statement::readCells(int first, std::span<CellValue> cells) const {
    const auto& state = live(state_);
    const int count = sqlite3_column_count(state.handle);
    // std::min keeps the difference from going negative, which the cast would turn into a huge
    // size. With 5 columns, first 3 and 2 cells leave 5 - 3 = 2 and pass; first 4 leaves 1, and
    // the message names column 4 + 2 - 1 = 5; first 9 leaves 0.
    if (first < 0 || static_cast<std::size_t>(count - std::min(first, count)) < cells.size()) {
        throw DbError::fromCode(DbError::ItemNotFound, {},
                                "there is no column " + std::to_string(first + static_cast<int>(cells.size()) - 1));
    }
    if (state.position != Position::OnRow) {
        throw DbError::fromCode(DbError::NoCurrentRecord, {}, "there is no current row");
    }
    // Each value is taken once and read through its value object (a connection is used by
    // one thread at a time), rather than through three checked calls by column.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        sqlite3_value* value = sqlite3_column_value(state.handle, first + static_cast<int>(i));
        detail::readCell(value, cells[i]);
    }
}

}  // namespace qv
