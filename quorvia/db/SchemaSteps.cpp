// The building blocks the upgrade steps share: column lists and the "create only when missing" actions.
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

namespace {

std::vector<qv::ColumnDef> definitions(std::span<const Column> columns) {
    std::vector<qv::ColumnDef> result;
    result.reserve(columns.size());
    for (const Column& column : columns) result.push_back(definition(column));
    return result;
}

}  // namespace

bool createTableIfMissing(qv::SchemaEditor& schema, std::string_view table, std::span<const Column> columns) {
    if (schema.tableExists(table)) return false;
    schema.createTable(table, definitions(columns));
    return true;
}

bool addColumnIfMissing(qv::SchemaEditor& schema, std::string_view table, const qv::ColumnDef& column) {
    if (schema.fieldExists(table, column.name)) return false;
    schema.addColumn(table, column);
    return true;
}

bool addColumnIfMissing(qv::SchemaEditor& schema, std::string_view table, const Column& column) {
    return addColumnIfMissing(schema, table, definition(column));
}

void addColumnsIfMissing(qv::SchemaEditor& schema, std::string_view table, std::span<const qv::ColumnDef> columns) {
    std::vector<qv::ColumnDef> missing;
    for (const qv::ColumnDef& column : columns) {
        const bool listed = std::any_of(missing.begin(), missing.end(),
                                        [&](const qv::ColumnDef& m) { return m.name == column.name; });
        if (!listed && !schema.fieldExists(table, column.name)) missing.push_back(column);
    }
    schema.addColumns(table, missing);
}

void addColumnsIfMissing(qv::SchemaEditor& schema, std::string_view table, std::span<const Column> columns) {
    const std::vector<qv::ColumnDef> all = definitions(columns);
    addColumnsIfMissing(schema, table, std::span<const qv::ColumnDef>(all));
}

void widenColumn(qv::SchemaEditor& schema, std::string_view table, std::string_view column, int oldSize,
                 int newSize) {
    const std::string saved = std::string(column) + "Small";
    if (!schema.fieldExists(table, column) && schema.fieldExists(table, saved)) schema.renameColumn(table, saved, column);
    schema.widenTextColumn(table, column, oldSize, newSize);
    if (schema.fieldExists(table, saved)) schema.dropColumn(table, saved);
}

void execute(qv::Database& db, std::string_view sql) { db.prepare(sql).exec(); }

void makePrimaryIndex(qv::SchemaEditor& schema, const std::string& table, const std::string& name,
                      std::vector<std::string> columns) {
    std::string columnsForm = table;
    for (const std::string& column : columns) columnsForm += "_" + column;
    columnsForm += "_PK";
    for (const std::string& accepted : {name, std::string("PrimaryKey"), columnsForm, table + "_" + name + "_PK"}) {
        if (schema.indexExists(table, accepted)) return;
    }
    qv::IndexDef index;
    index.name = name;
    index.columns = std::move(columns);
    index.primary = true;
    index.unique = true;
    index.required = true;
    schema.createIndex(table, index);
}

}  // namespace schemasteps
