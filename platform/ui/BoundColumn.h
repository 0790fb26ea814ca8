// A field names the table column it is stored in, so that a check of the window (the window
// audit) can hold what the field takes against what the column holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace qv::ui {

struct BoundColumn {
    std::string table;
    std::string column;
};

void setBoundColumn(QWidget* field, std::string_view table, std::string_view column);
// nullopt when the field names no column.
std::optional<BoundColumn> boundColumn(const QWidget* field);

}  // namespace qv::ui
