#include "quorvia/db/SchemaSteps.h"

#include <algorithm>
#include <string>
#include <vector>

namespace schemasteps {

qv::ColumnDef definition(const Column& column) {
    qv::ColumnDef result;
    result.name = column.name;
    result.type = column.type;
    result.size = column.size;
    result.required = column.required;
    if (column.defaultValue != nullptr) result.defaultValue = column.defaultValue;
    return result;
}

bool createTableIfMissing(qv::SchemaEditor& schema, std::string_view table, std::span<const Column> columns) {
    if (schema.tableExists(table)) return false;
    std::vector<qv::ColumnDef> definitions;
    definitions.reserve(columns.size());
    for (const Column& column : columns) definitions.push_back(definition(column));
    schema.createTable(table, definitions);
    return true;
}

bool addColumnIfMissing(qv::SchemaEditor& schema, std::string_view table, const Column& column) {
    if (schema.fieldExists(table, column.name)) return false;
    schema.addColumn(table, definition(column));
    return true;
}

void addColumnsIfMissing(qv::SchemaEditor& schema, std::string_view table, std::span<const Column> columns) {
    std::vector<qv::ColumnDef> missing;
    for (const Column& column : columns) {
        const bool listed = std::any_of(missing.begin(), missing.end(),
                                        [&](const qv::ColumnDef& m) { return m.name == column.name; });
        if (!listed && !schema.fieldExists(table, column.name)) missing.push_back(definition(column));
    }
    schema.addColumns(table, missing);
}

void widenColumn(qv::SchemaEditor& schema, std::string_view table, std::string_view column, int oldSize,
                 int newSize) {
    const std::string saved = std::string(column) + "Small";
    if (!schema.fieldExists(table, column) && schema.fieldExists(table, saved)) schema.renameColumn(table, saved, column);
    schema.widenTextColumn(table, column, oldSize, newSize);
    if (schema.fieldExists(table, saved)) schema.dropColumn(table, saved);
}

}  // namespace schemasteps
