// Shorthands for the older table layouts the upgrade tests build by hand before upgrading them.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace olderlayout {

// A table or column name quoted for the statements the tests write by hand.
inline std::string q(std::string_view name) { return qv::quoteIdentifier(name); }

inline qv::ColumnDef column(std::string name, qv::ColumnType type, int size = 0) {
    qv::ColumnDef result;
    result.name = std::move(name);
    result.type = type;
    result.size = size;
    return result;
}
inline qv::ColumnDef text(std::string name, int size = 255) {
    return column(std::move(name), qv::ColumnType::Text, size);
}
inline qv::ColumnDef longInt(std::string name) { return column(std::move(name), qv::ColumnType::Long); }
inline qv::ColumnDef integer(std::string name) { return column(std::move(name), qv::ColumnType::Integer); }

// A primary index is unique and required as well.
inline qv::IndexDef index(std::string name, std::vector<std::string> columns, bool primary = false) {
    qv::IndexDef result;
    result.name = std::move(name);
    result.columns = std::move(columns);
    result.primary = result.unique = result.required = primary;
    return result;
}
inline qv::IndexDef primaryIndex(std::string name, std::vector<std::string> columns) {
    return index(std::move(name), std::move(columns), true);
}

}  // namespace olderlayout
