// Internal to platform/db: an engine value read into a CellValue, for the row readers of
// Statement.cpp and Gathering.cpp, inline as it runs for every value of a scan.
#pragma once

#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <string_view>

namespace qv::detail {

// A text's view is the engine's, valid as long as the value is.
inline void readCell(sqlite3_value* value, CellValue& cell) {
    const int type = sqlite3_value_type(value);
    switch (type) {
    case SQLITE_INTEGER:
        cell.kind = CellValue::Kind::Integer;
        cell.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        cell.kind = CellValue::Kind::Real;
        cell.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const bool text = type == SQLITE_TEXT;
        cell.kind = text ? CellValue::Kind::Text : CellValue::Kind::Binary;
        // The length is asked for after the bytes, as the engine's rules want.
        const auto* bytes = text ? reinterpret_cast<const char*>(sqlite3_value_text(value))
                                 : static_cast<const char*>(sqlite3_value_blob(value));
        cell.text = bytes != nullptr ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_value_bytes(value)))
                                     : std::string_view();
        break;
    }
    default: cell.kind = CellValue::Kind::Null; break;
    }
}

}  // namespace qv::detail
