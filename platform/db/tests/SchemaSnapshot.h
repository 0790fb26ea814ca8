// Reading a database back as text for the schema tests: rows as "a|b|NULL" lines, a table's
// column layout, and a snapshot of everything an upgrade pass could change.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace qvtest {

// A value as text: 'text', a whole number, a real number or NULL.
inline std::string cell(const qv::Statement& row, int position) {
    if (row.isNull(position)) return "NULL";
    try {
        return "'" + row.getText(position) + "'";
    } catch (const qv::DbError&) {
    }
    try {
        return std::to_string(row.getInt64(position));
    } catch (const qv::DbError&) {
    }
    std::ostringstream number;
    number << row.getDouble(position);
    return number.str();
}

inline std::vector<std::string> queryRows(qv::Database& db, const std::string& sql) {
    std::vector<std::string> result;
    qv::Statement statement = db.prepare(sql);
    while (statement.step()) {
        std::string line;
        for (int i = 0; i < statement.columnCount(); ++i) line += (i ? "|" : "") + cell(statement, i);
        result.push_back(line);
    }
    return result;
}

// Column names in table order, Text columns with their size: "PayerID(80)".
inline std::string columnLayout(qv::Database& db, qv::SchemaEditor& schema, const std::string& table) {
    std::string result;
    for (const qv::ColumnInfo& info : db.columns(table)) {
        if (!result.empty()) result += ",";
        result += info.name;
        const int size = schema.columnSize(table, info.name);
        if (size > 0) result += "(" + std::to_string(size) + ")";
    }
    return result;
}

// Everything a pass could change: tables, columns, indexes, views and every row.
inline std::string schemaSnapshot(qv::Database& db) {
    std::ostringstream out;
    for (const std::string& table : db.tables()) {
        out << "table " << table << "\n";
        for (const qv::ColumnInfo& info : db.columns(table))
            out << "  " << info.name << " " << info.declaredType << " " << info.notNull << " "
                << info.defaultValue.value_or("-") << "\n";
        for (const qv::IndexInfo& info : db.indexes(table)) {
            out << "  index " << info.name << " " << info.unique << info.primary;
            for (const std::string& name : info.columns) out << " " << name;
            out << "\n";
        }
        std::vector<std::string> data = queryRows(db, "SELECT * FROM " + qv::quoteIdentifier(table));
        std::sort(data.begin(), data.end());
        for (const std::string& line : data) out << "  " << line << "\n";
    }
    for (const std::string& view : db.views()) out << "view " << view << "\n";
    return out.str();
}

}  // namespace qvtest
