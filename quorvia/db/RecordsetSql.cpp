// The program's filter and sort turned into the engine's SQL: every column it names is checked
// against the source and quoted; values stay bound parameters.
#include "quorvia/db/RecordsetBase.h"

#include "quorvia/db/RecordsetDetail.h"

#include "platform/db/DbError.h"
#include "platform/types/TextScan.h"

#include <algorithm>

using qv::textscan::asciiUppered;
using qv::textscan::equalsIgnoringCase;
using qv::textscan::trimBlanks;

using namespace recordset_detail;

// Keeps the program's filter and sort as given and turns such texts into SQL in one scan, a
// condition character by character and a sort comma by comma. The two setters check nothing: names
// and syntax are checked by translateCondition and translateSort, which throw a DbError at the
// first thing they refuse. The columns to read come from the bindings instead: makeSelectList
// fills selectColumns_ and selectList joins what it finds there, so makeSelectList has to run
// first.
void RecordsetBase::SetFilter(std::string condition, SqlValues values) {
    filter_ = std::move(condition);
    filterValues_ = std::move(values);
}

void RecordsetBase::SetSort(std::string order) {
    sort_ = std::move(order);
}

// The bound columns, text ones read as text whatever the engine stored. A table column
// declared as text holds nothing else and is read as it is; the others (and every column of
// a saved query, whose parts may differ in type) are converted by the engine.
void RecordsetBase::makeSelectList(const std::vector<qv::ColumnInfo>& columns) {
    // True when the column can be read without a cast. INT is looked for before the text words, so
    // a declared type such as "CHARINT" is cast although it contains CHAR, while "VARCHAR(40)" is
    // read as it is. A column missing from columns is cast as well.
    auto declaredText = [&](const std::string& column) {
        if (!isTable_) return false;
        for (const qv::ColumnInfo& info : columns) {
            if (!equalsIgnoringCase(info.name, column)) continue;
            const std::string type = asciiUppered(info.declaredType);
            if (type.find("INT") != std::string::npos) return false;
            return type.find("TEXT") != std::string::npos || type.find("CHAR") != std::string::npos ||
                   type.find("CLOB") != std::string::npos;
        }
        return false;
    };
    // Emptied so that a second call replaces the list. It gets one expression for each binding in
    // the bindings' order, because convertCells pairs cells with bindings by position.
    selectColumns_.clear();
    for (const Binding& binding : bindings_) {
        const std::string name = qv::quoteIdentifier(binding.column);
        const bool cast = std::holds_alternative<std::string*>(binding.member) && !declaredText(binding.column);
        selectColumns_.push_back(cast ? "CAST(" + name + " AS TEXT)" : name);
    }
}

std::string RecordsetBase::selectList() const {
    std::string list;
    for (const std::string& column : selectColumns_) list += (list.empty() ? "" : ", ") + column;
    return list;
}

// Copies the program's condition, checking and quoting every name it gives in brackets or
// double quotes. Text in single quotes is a literal and passes unchanged.
std::string RecordsetBase::translateCondition(std::string_view condition) const {
    // The source's own name passes too, so a column can be qualified as [source].[column]: each
    // name is checked by itself and the dot between them is copied like any other character.
    auto knownName = [&](std::string_view name) {
        if (equalsIgnoringCase(name, source_)) return true;
        return std::any_of(sourceColumns_.begin(), sourceColumns_.end(),
                           [&](const std::string& column) { return equalsIgnoringCase(column, name); });
    };
    auto syntaxError = [&](const std::string& why) {
        return qv::DbError(SyntaxError, "Syntax error in query expression '" + std::string(condition) + "'.", why);
    };
    std::string sql;
    std::size_t at = 0;
    while (at < condition.size()) {
        const char c = condition[at];
        if (c == '\'') {
            std::size_t end = at + 1;
            while (true) {
                end = condition.find('\'', end);
                if (end == std::string_view::npos) throw syntaxError("a text in quotes is not closed");
                // A doubled quote belongs to the text: in 'it''s' the search stops at the first of
                // the pair, sees the second and goes on behind both.
                if (end + 1 < condition.size() && condition[end + 1] == '\'') {
                    end += 2;
                    continue;
                }
                break;
            }
            sql.append(condition.substr(at, end + 1 - at));
            at = end + 1;
        } else if (c == '[' || c == '"') {
            const char close = c == '[' ? ']' : '"';
            std::string name;
            std::size_t end = at + 1;
            while (true) {
                if (end >= condition.size()) throw syntaxError("a name is not closed");
                if (condition[end] == close) {
                    // Only double quotes have an escape: "a""b" names the column a"b, while a name
                    // in brackets ends at its first closing bracket.
                    if (close == '"' && end + 1 < condition.size() && condition[end + 1] == '"') {
                        name += '"';
                        end += 2;
                        continue;
                    }
                    break;
                }
                name += condition[end++];
            }
            if (!knownName(name)) {
                throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {},
                                            GetDefaultSQL() + " has no column '" + name + "'");
            }
            sql += qv::quoteIdentifier(name);
            at = end + 1;
        } else if (c == ';') {
            // Reached only outside texts and names, so a semicolon within either is still allowed.
            throw syntaxError("a condition is one expression");
        } else {
            sql += c;
            ++at;
        }
    }
    return sql;
}

std::string RecordsetBase::translateSort(std::string_view order) const {
    std::string sql;
    std::size_t at = 0;
    // The <= gives the empty item after a trailing comma its own turn, so "Name," is refused. An
    // empty or blank order is a single empty item and yields an empty string.
    while (at <= order.size()) {
        std::size_t comma = order.find(',', at);
        if (comma == std::string_view::npos) comma = order.size();
        std::string item(trimBlanks(order.substr(at, comma - at)));
        at = comma + 1;
        if (item.empty()) {
            if (comma == order.size() && sql.empty()) break;
            throw qv::DbError(SyntaxError, "Syntax error in ORDER BY clause.", "an empty sort item in '" + std::string(order) + "'");
        }
        std::string direction;
        const auto blank = item.find_last_of(" \t");
        // Only a last word of ASC or DESC is a direction. Otherwise the blank is part of the name,
        // so Due Date sorts by a column of that name even without brackets.
        if (blank != std::string::npos) {
            const std::string word = asciiUppered(item.substr(blank + 1));
            if (word == "ASC" || word == "DESC") {
                direction = " " + word;
                item = std::string(trimBlanks(std::string_view(item).substr(0, blank)));
            }
        }
        std::string name = item;
        if (name.size() >= 2 && ((name.front() == '[' && name.back() == ']') || (name.front() == '"' && name.back() == '"'))) {
            name = name.substr(1, name.size() - 2);
        }
        const auto known = std::find_if(sourceColumns_.begin(), sourceColumns_.end(),
                                        [&](const std::string& column) { return equalsIgnoringCase(column, name); });
        if (known == sourceColumns_.end()) {
            throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {}, GetDefaultSQL() + " has no column '" + name + "'");
        }
        if (!sql.empty()) sql += ", ";
        // Takes the source's spelling of the column: "[name] desc" becomes the quoted Name
        // followed by DESC when the source calls it Name.
        sql += qv::quoteIdentifier(*known) + direction;
        if (comma == order.size()) break;
    }
    return sql;
}

