#include "quorvia/db/DeletedLineColumns.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

DeletedLineColumns deletedLineColumns(qv::Database& db, std::string_view lineReference,
                                      std::initializer_list<std::string_view> bookkeeping, TooLongText tooLong) {
    const std::vector<qv::ColumnInfo> lineColumns = db.columns("Billing Item Table");
    DeletedLineColumns shared;
    for (const qv::ColumnInfo& target : db.columns("Billing Item Table - Deleted Items")) {
        const bool ownValue = std::any_of(bookkeeping.begin(), bookkeeping.end(),
                                          [&](std::string_view name) { return sameName(name, target.name); });
        if (ownValue || target.primaryKey) continue;
        const auto source = std::find_if(lineColumns.begin(), lineColumns.end(),
                                         [&](const qv::ColumnInfo& column) { return sameName(column.name, target.name); });
        if (source == lineColumns.end()) continue;
        std::string value = std::string(lineReference) + "." + qv::quoteIdentifier(source->name);
        if (tooLong == TooLongText::Cut && target.size > 0) value = "SUBSTR(" + value + ", 1, " + std::to_string(target.size) + ")";
        shared.targets += qv::quoteIdentifier(target.name) + ", ";
        shared.sources += value + ", ";
    }
    return shared;
}
