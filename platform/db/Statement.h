// A compiled SQL statement: values go in through bound parameters only, rows come out
// through a forward cursor with typed getters.
#pragma once

#include "platform/db/DbError.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qv {

namespace detail {
struct StatementState;
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

// A column of the current row, by position (from 0) or by name (any case).
class ColumnRef {
public:
    ColumnRef(int position) : position_(position) {}
    ColumnRef(std::string_view name) : name_(name) {}
    ColumnRef(const char* name) : name_(name) {}
    ColumnRef(const std::string& name) : name_(name) {}

    bool byName() const { return position_ < 0; }
    int position() const { return position_; }
    std::string_view name() const { return name_; }

private:
    int position_ = -1;
    std::string_view name_;
};

// A value of the current row as the engine holds it, for readers that take whole rows and
// convert each value themselves. A text (or binary data) view stays valid until the
// statement moves or is reset.
struct CellValue {
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Binary };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

// A select list that hands the values of expressions (column names, quoted) to
// Statement::stepGathered as the engine reads each row: one call for dozens of columns instead
// of the engine's calls for every column of every row, which cost a scan of a wide table as
// much as reading the row itself. For queries that make each row as they are stepped (no sort
// of the result, grouping or DISTINCT); a query that makes rows ahead fails with an error.
std::string gatheredColumns(std::span<const std::string> expressions);

// A select list that hands the integer values of expression, for all of the query's rows, to
// Statement::collectIntegers in one engine run, where each row would otherwise be a step of
// its own (most of the time it takes to read a million keys). The values come in the order the
// engine reads the rows: an ORDER BY of the query sets nothing.
std::string collectedIntegers(std::string_view expression);

// A select list that hands the values of expressions (at most 64), row by row for all of the
// query's rows, to Statement::collectRows in one engine run: a scan that keeps few of many rows
// pays neither a step nor the column calls for each. The rows come in the order the engine
// reads them: an ORDER BY of the query sets nothing.
std::string collectedRows(std::span<const std::string> expressions);

// Integer values by an integer key, which one statement reads through keyedValue() while
// Statement::execKeyed runs it: an update of many rows by their rowid in one pass over a range of
// them, where a statement that joins the table to rows of values reads and writes each row twice.
class KeyedIntegers {
public:
    // Moves to key: false where it has no values.
    virtual bool find(std::int64_t key) = 0;
    // Value `column` (from 1) of the key found last; none for null.
    virtual std::optional<std::int64_t> value(int column) const = 0;

protected:
    ~KeyedIntegers() = default;
};

// "qv_keyed(column, key)": for column 0, 1 where the KeyedIntegers of Statement::execKeyed hold
// key (an expression of the statement's row, most often its rowid) and 0 where not; for a column
// from 1, that value of the key, null where the key has none or is not held.
std::string keyedValue(int column, std::string_view key);

// Takes the values of a gathered row (see Statement::stepGathered) while the engine reads it.
class GatheredRow {
public:
    // cells are the values of the gathered columns first, first + 1, ... in one call for
    // several dozen of them; a text's view is the engine's own, valid during the call only, so
    // a reader converts or copies it at once instead of the step copying every text. An
    // exception thrown here ends the step and reaches its caller.
    virtual void take(std::size_t first, std::span<const CellValue> cells) = 0;

protected:
    ~GatheredRow() = default;
};

// Hands the rows a query collects (collectedRows) to a function of their cells.
template <class Function>
struct RowsTo final : GatheredRow {
    explicit RowsTo(Function& function) : function(function) {}
    void take(std::size_t, std::span<const CellValue> cells) override { function(cells); }
    Function& function;
};

class Statement {
public:
    Statement();   // an empty statement: every use reports DbError::ObjectClosed
    ~Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;

    // Parameters by position (from 1) or by name (":name"; a bare "name" means the same).
    // Accepted: nullptr, std::nullopt, bool, integers, double, text, Currency (stored as
    // its count of ten-thousandths), DateValue (stored as its ISO text) and std::optional
    // of these. An empty text is bound as NULL: the billing tables keep no zero-length text.
    // Binding starts the statement over; bindings stay until changed or cleared.
    template <typename T>
    Statement& bind(int position, const T& value);
    template <typename T>
    Statement& bind(std::string_view name, const T& value) { return bind(parameterPosition(name), value); }
    Statement& bindNull(int position);
    // Binds a text as bind() does, without copying it: the engine reads it where it is. The
    // caller keeps the string unchanged, at the same place, until the statement has run and
    // that parameter was bound again (or the statement is gone). For bulk inserts that hold a
    // statement's values in buffers of their own.
    Statement& bindKeptText(int position, const std::string& value);
    void clearBindings();

    // Moves to the next row: true when there is one. After the last row the statement lets
    // go of its locks and stays finished (false) until reset().
    bool step();
    // Runs the statement from the start to its end; returns the rows it changed.
    std::int64_t exec();
    // Back to before the first row, keeping the bindings.
    void reset();

    int columnCount() const;
    std::string columnName(int position) const;
    int columnPosition(std::string_view name) const;   // DbError::ItemNotFound when there is none

    // Getters of the current row (DbError::NoCurrentRecord without one). A value of another
    // type, or NULL where the getter has no empty form, is DbError::TypeMismatch: a Currency
    // column is never read as a plain number, nor a number as text.
    bool isNull(ColumnRef column) const;
    std::string getText(ColumnRef column) const;           // NULL: empty text
    std::int64_t getInt64(ColumnRef column) const;
    int getInt(ColumnRef column) const;                    // beyond int's range: TypeMismatch
    bool getBool(ColumnRef column) const;
    double getDouble(ColumnRef column) const;              // a real or an integer
    Currency getCurrency(ColumnRef column) const;
    DateValue getDate(ColumnRef column) const;             // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"

    // The same for columns that may hold NULL: nullopt for NULL.
    std::optional<std::string> getOptionalText(ColumnRef column) const;
    std::optional<std::int64_t> getOptionalInt64(ColumnRef column) const;
    std::optional<int> getOptionalInt(ColumnRef column) const;
    std::optional<bool> getOptionalBool(ColumnRef column) const;
    std::optional<double> getOptionalDouble(ColumnRef column) const;
    std::optional<Currency> getOptionalCurrency(ColumnRef column) const;
    std::optional<DateValue> getOptionalDate(ColumnRef column) const;

    // The values of columns first, first + 1, ... of the current row, one per cell, without
    // conversion (DbError::NoCurrentRecord without a row, ItemNotFound past the last column).
    // The whole row in one call: a scan of many columns pays for the checks once.
    void readCells(int first, std::span<CellValue> cells) const;

    // Steps a query whose select list holds gatheredColumns() of columns expressions and hands
    // their values to row as the engine reads it: otherwise as step(). The columns before the
    // gathered ones are read with the getters as usual once the step is over.
    bool stepGathered(std::size_t columns, GatheredRow& row);

    // Runs a query whose select list is collectedIntegers() and appends its values to into. A
    // value that is not an integer fails the query (DbError) and leaves into as it was.
    void collectIntegers(std::vector<std::int64_t>& into);
    // Runs a query whose select list is collectedRows() and hands each row's values to reader
    // (as GatheredRow::take from column 0). What reader throws ends the run and reaches the caller.
    void collectRows(GatheredRow& reader);
    // Runs the statement as exec() does, its keyedValue() read from values; returns the rows it
    // changed. What values throws ends the run and reaches the caller.
    std::int64_t execKeyed(KeyedIntegers& values);

private:
    friend class Database;
    explicit Statement(std::unique_ptr<detail::StatementState> state);

    Statement& bindInteger(int position, std::int64_t value);
    Statement& bindReal(int position, double value);
    Statement& bindText(int position, std::string_view value);
    int parameterPosition(std::string_view name) const;
    int currentColumn(ColumnRef column) const;

    std::unique_ptr<detail::StatementState> state_;
};

template <typename T>
Statement& Statement::bind(int position, const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
        return bindNull(position);
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? bind(position, *value) : bindNull(position);
    } else if constexpr (std::is_same_v<T, bool>) {
        return bindInteger(position, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char8_t> || std::is_same_v<T, wchar_t>) {
        static_assert(!std::is_same_v<T, T>, "bind a text, not a single character");
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (value > static_cast<T>(std::numeric_limits<std::int64_t>::max())) {
                throw DbError::fromCode(DbError::TypeMismatch, {}, "the number is too large for an integer column");
            }
        }
        return bindInteger(position, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return bindReal(position, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, Currency>) {
        return bindInteger(position, value.raw());
    } else if constexpr (std::is_same_v<T, DateValue>) {
        return bindText(position, value.toIso());
    } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, std::string_view>) {
        return value != nullptr ? bindText(position, std::string_view(value)) : bindNull(position);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return bindText(position, std::string_view(value));
    } else {
        static_assert(!std::is_same_v<T, T>, "this type has no column type in the database");
    }
}

}  // namespace qv
