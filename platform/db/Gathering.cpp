// Rows read in one engine call for many columns: the select list passes the columns to a
// function of ours, which hands their values to the reader as the engine reads the row.
#include "platform/db/CellRead.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <exception>
#include <span>
#include <string>
#include <vector>

namespace qv {
namespace {

// Values handed over in one call; well under the engine's limit on a function's arguments.
constexpr std::size_t GatherChunk = 64;
constexpr const char* GatherFunction = "qv_gather";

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

}  // namespace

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
}

}  // namespace detail
}  // namespace qv
