// Rows read in one engine call for many columns: the select list passes the columns to a
// function of ours, which copies their values out as the engine reads the row.
#include "platform/db/CellRead.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <string>

namespace qv {
namespace {

// Values handed over in one call; well under the engine's limit on a function's arguments.
constexpr std::size_t GatherChunk = 64;
constexpr const char* GatherFunction = "qv_gather";

void gather(sqlite3_context* context, int argumentCount, sqlite3_value** arguments) {
    detail::GatherTarget& target = static_cast<detail::Connection*>(sqlite3_user_data(context))->gathering;
    if (target.cells == nullptr) {
        return sqlite3_result_error(context, "qv_gather() is read by a gathered step only", -1);
    }
    const sqlite3_int64 first = argumentCount > 0 ? sqlite3_value_int64(arguments[0]) : -1;
    const auto count = static_cast<std::size_t>(argumentCount > 0 ? argumentCount - 1 : 0);
    // A query that makes its rows ahead (a sort of the result) calls this more than once a step.
    if (first < 0 || static_cast<std::size_t>(first) > target.count || count > target.count - static_cast<std::size_t>(first) ||
        count > target.count - target.filled) {
        return sqlite3_result_error(context, "the query does not read its gathered columns one row at a time", -1);
    }
    for (std::size_t i = 0; i < count; ++i) {
        sqlite3_value* value = arguments[i + 1];
        const std::size_t index = static_cast<std::size_t>(first) + i;
        CellValue& cell = target.cells[index];
        detail::readCell(value, cell);
        if (cell.kind != CellValue::Kind::Text && cell.kind != CellValue::Kind::Binary) continue;
        // The engine's value lives only during this call: the text is copied, and the cell
        // points at the copy once the step is over (the buffer may still move until then).
        target.textPlaces->push_back(detail::GatheredText{index, target.texts->size(), cell.text.size()});
        target.texts->append(cell.text);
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
