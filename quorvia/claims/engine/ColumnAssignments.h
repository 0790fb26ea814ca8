// Column/value pairs for one bound UPDATE or INSERT, and the cell rules the claim and the claim
// templates share when they write a line.
#pragma once

#include "platform/db/Database.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace claims {

struct Assignments {
    std::vector<std::string> names;
    std::vector<std::function<void(qv::Statement&, int)>> binders;

    template <typename T>
    void add(std::string name, T value) {
        names.push_back(std::move(name));
        binders.push_back([value](qv::Statement& statement, int position) { statement.bind(position, value); });
    }
    std::string update(const std::string& table, const std::string& key) const {
        std::string sql = "UPDATE \"" + table + "\" SET ";
        for (std::size_t i = 0; i < names.size(); ++i) {
            sql += (i ? ", \"" : "\"") + names[i] + "\" = ?" + std::to_string(i + 1);
        }
        return sql + " WHERE \"" + key + "\" = ?" + std::to_string(names.size() + 1);
    }
    std::string insert(const std::string& table) const {
        std::string sql = "INSERT INTO \"" + table + "\" (";
        std::string values;
        for (std::size_t i = 0; i < names.size(); ++i) {
            sql += (i ? ", \"" : "\"") + names[i] + "\"";
            values += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        return sql + ") VALUES (" + values + ")";
    }
    void bindAll(qv::Statement& statement) const {
        for (std::size_t i = 0; i < binders.size(); ++i) binders[i](statement, static_cast<int>(i + 1));
    }
};

// A cell's text trimmed of trailing blanks and cut to max characters (0: no limit); empty is null.
std::optional<std::string> TextValue(const std::string& text, std::size_t max = 0);

// The procedure cell as stored: "code" in both columns, "code/product[/more]" split at the slashes.
std::pair<std::optional<std::string>, std::optional<std::string>> ProcedureColumns(const std::string& cell);

}  // namespace claims
