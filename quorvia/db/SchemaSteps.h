// Building blocks the upgrade steps share: table column lists written as the table
// descriptions give them, and the "create only when missing" actions every step repeats.
#pragma once

#include "platform/db/SchemaEditor.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace schemasteps {

// One column as the table lists give it; the full form adds required and a default.
struct Column {
    const char* name;
    qv::ColumnType type;
    int size = 0;
    bool required = false;
    const char* defaultValue = nullptr;
};

constexpr Column text(const char* name, int size) { return {name, qv::ColumnType::Text, size}; }
constexpr Column longInt(const char* name) { return {name, qv::ColumnType::Long}; }
constexpr Column integer(const char* name) { return {name, qv::ColumnType::Integer}; }
constexpr Column currency(const char* name) { return {name, qv::ColumnType::Currency}; }
constexpr Column single(const char* name) { return {name, qv::ColumnType::Single}; }
constexpr Column real(const char* name) { return {name, qv::ColumnType::Double}; }
constexpr Column date(const char* name) { return {name, qv::ColumnType::Date}; }
constexpr Column autoNumber(const char* name) { return {name, qv::ColumnType::AutoNumber}; }
constexpr Column full(Column column, bool required, const char* defaultValue) {
    column.required = required;
    column.defaultValue = defaultValue;
    return column;
}

qv::ColumnDef definition(const Column& column);

// The same shorthands for steps that write their columns in place as qv::ColumnDef.
inline qv::ColumnDef textColumn(std::string name, int size) {
    return qv::ColumnDef{std::move(name), qv::ColumnType::Text, size, false, {}};
}
inline qv::ColumnDef typedColumn(std::string name, qv::ColumnType type) {
    return qv::ColumnDef{std::move(name), type, 0, false, {}};
}

// Runs one statement that binds no values.
void execute(qv::Database& db, std::string_view sql);
// True when the table was missing and has been created in this pass.
bool createTableIfMissing(qv::SchemaEditor& schema, std::string_view table, std::span<const Column> columns);
// True when the column was missing and has been added in this pass.
bool addColumnIfMissing(qv::SchemaEditor& schema, std::string_view table, const qv::ColumnDef& column);
bool addColumnIfMissing(qv::SchemaEditor& schema, std::string_view table, const Column& column);
// Adds the listed columns the table lacks in one change; a name listed twice is added once.
void addColumnsIfMissing(qv::SchemaEditor& schema, std::string_view table, std::span<const qv::ColumnDef> columns);
void addColumnsIfMissing(qv::SchemaEditor& schema, std::string_view table, std::span<const Column> columns);

// The table's primary index over the columns, unless it has one: older releases named it after
// itself, "PrimaryKey", or in the engine's own table_column_PK form (of its name or its columns).
void makePrimaryIndex(qv::SchemaEditor& schema, const std::string& table, const std::string& name,
                      std::vector<std::string> columns);

// Widens a Text column that still has an older size. An earlier, interrupted widening may have
// left only the copy with the suffix Small: its values are taken back before anything else, so
// they are never lost. The copy is removed whether or not this pass widened.
void widenColumn(qv::SchemaEditor& schema, std::string_view table, std::string_view column, int oldSize,
                 int newSize);

}  // namespace schemasteps
