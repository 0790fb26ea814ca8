// Values handed over in bulk by functions of ours in the select list: a row's columns in one
// engine call for dozens of them, and a whole query's integers or rows in one engine run; and
// values by key that a statement reads from us.
#include "platform/db/CellRead.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv {
namespace {

// Values handed over in one call; well under the engine's limit on a function's arguments.
constexpr std::size_t GatherChunk = 64;
constexpr const char* GatherFunction = "qv_gather";
constexpr const char* CollectFunction = "qv_collect";
constexpr const char* CollectRowsFunction = "qv_collect_rows";
constexpr const char* KeyedFunction = "qv_keyed";

void gather(sqlite3_context* context, int argumentCount, sqlite3_value** arguments) {
    detail::GatherTarget& target = static_cast<detail::Connection*>(sqlite3_user_data(context))->gathering;
    if (target.row == nullptr) {
        return sqlite3_result_error(context, "qv_gather() is read by a gathered step only", -1);
    }
    const sqlite3_int64 first = argumentCount > 0 ? sqlite3_value_int64(arguments[0]) : -1;
    const auto count = static_cast<std::size_t>(argumentCount > 0 ? argumentCount - 1 : 0);
    // A query that makes its rows ahead (a sort of the result) calls this more than once a step.
    if (first < 0 || static_cast<std::size_t>(first) > target.count || count > target.count - static_cast<std::size_t>(first) ||
        count > target.count - target.filled || count > GatherChunk) {
        return sqlite3_result_error(context, "the query does not read its gathered columns one row at a time", -1);
    }
    std::vector<CellValue>& cells = target.cells;
    if (cells.size() < count) cells.resize(GatherChunk);
    for (std::size_t i = 0; i < count; ++i) detail::readCell(arguments[i + 1], cells[i]);
    try {
        target.row->take(static_cast<std::size_t>(first), std::span<const CellValue>(cells.data(), count));
    } catch (...) {
        // Nothing may unwind through the engine: the step reports this once the engine stopped.
        target.failure = std::current_exception();
        return sqlite3_result_error(context, "the reader of a gathered row failed", -1);
    }
    target.filled += count;
    sqlite3_result_null(context);
}

void collect(sqlite3_context* context, int, sqlite3_value** arguments) {
    std::vector<std::int64_t>* into = static_cast<detail::Connection*>(sqlite3_user_data(context))->collecting;
    if (into == nullptr) return sqlite3_result_error(context, "qv_collect() is read by Statement::collectIntegers only", -1);
    if (sqlite3_value_type(arguments[0]) != SQLITE_INTEGER) {
        return sqlite3_result_error(context, "the query collects a value that is not an integer", -1);
    }
    into->push_back(sqlite3_value_int64(arguments[0]));
}

void collected(sqlite3_context* context) {
    sqlite3_result_null(context);
}

void collectRow(sqlite3_context* context, int argumentCount, sqlite3_value** arguments) {
    detail::GatherTarget& target = static_cast<detail::Connection*>(sqlite3_user_data(context))->collectingRows;
    if (target.row == nullptr) return sqlite3_result_error(context, "qv_collect_rows() is read by Statement::collectRows only", -1);
    const auto count = static_cast<std::size_t>(argumentCount);
    std::vector<CellValue>& cells = target.cells;
    if (cells.size() < count) cells.resize(count);
    for (std::size_t i = 0; i < count; ++i) detail::readCell(arguments[i], cells[i]);
    try {
        target.row->take(0, std::span<const CellValue>(cells.data(), count));
    } catch (...) {
        // Nothing may unwind through the engine: collectRows rethrows it once the engine stopped.
        target.failure = std::current_exception();
        sqlite3_result_error(context, "the reader of collected rows failed", -1);
    }
}

void keyed(sqlite3_context* context, int, sqlite3_value** arguments) {
    auto& target = static_cast<detail::Connection*>(sqlite3_user_data(context))->keyed;
    if (target.values == nullptr) return sqlite3_result_error(context, "qv_keyed() is read by Statement::execKeyed only", -1);
    const sqlite3_int64 column = sqlite3_value_int64(arguments[0]);
    // A key of another type is held by no integer values.
    const std::optional<std::int64_t> key =
        sqlite3_value_type(arguments[1]) == SQLITE_INTEGER ? std::optional<std::int64_t>(sqlite3_value_int64(arguments[1])) : std::nullopt;
    try {
        // A row's condition and its values ask for the same key, one after another: it is found once.
        if (key != target.foundKey) {
            target.foundKey = key;
            target.found = key && target.values->find(*key);
        }
        if (column == 0) return sqlite3_result_int(context, target.found ? 1 : 0);
        const std::optional<std::int64_t> value =
            target.found ? target.values->value(static_cast<int>(column)) : std::nullopt;
        if (value) sqlite3_result_int64(context, *value);
        else sqlite3_result_null(context);
    } catch (...) {
        // Nothing may unwind through the engine: execKeyed rethrows it once the engine stopped.
        target.failure = std::current_exception();
        sqlite3_result_error(context, "the keyed values failed", -1);
    }
}

}  // namespace

std::string keyedValue(int column, std::string_view key) {
    return std::string(KeyedFunction) + "(" + std::to_string(column) + ", " + std::string(key) + ")";
}

std::string collectedIntegers(std::string_view expression) {
    return std::string(CollectFunction) + "(" + std::string(expression) + ")";
}

std::string collectedRows(std::span<const std::string> expressions) {
    if (expressions.empty() || expressions.size() > GatherChunk) {
        throw DbError::fromCode(DbError::ReservedError, {}, "a collected row holds 1 to 64 values");
    }
    std::string list = std::string(CollectRowsFunction) + "(";
    for (std::size_t i = 0; i < expressions.size(); ++i) list += (i == 0 ? "" : ", ") + expressions[i];
    return list + ")";
}

std::string gatheredColumns(std::span<const std::string> expressions) {
    std::string list;
    for (std::size_t first = 0; first < expressions.size(); first += GatherChunk) {
        if (!list.empty()) list += ", ";
        list += std::string(GatherFunction) + "(" + std::to_string(first);
        for (std::size_t i = first; i < expressions.size() && i < first + GatherChunk; ++i) list += ", " + expressions[i];
        list += ")";
    }
    return list;
}

namespace detail {

void registerGathering(sqlite3* handle, Connection* connection) {
    // Direct only: the schema's views and triggers (a file's own SQL) cannot call it.
    sqlite3_create_function_v2(handle, GatherFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, connection, &gather, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(handle, CollectFunction, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, connection, nullptr, &collect,
                               &collected, nullptr);
    sqlite3_create_function_v2(handle, CollectRowsFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, connection, nullptr,
                               &collectRow, &collected, nullptr);
    sqlite3_create_function_v2(handle, KeyedFunction, 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, connection, &keyed, nullptr,
                               nullptr, nullptr);
}

}  // namespace detail
}  // namespace qv
