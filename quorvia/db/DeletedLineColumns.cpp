// The columns a service line shares with its audit copy among the deleted items.
#include "quorvia/db/DeletedLineColumns.h"

#include "platform/types/TextScan.h"

#include <algorithm>
#include <vector>

// Walks the audit table's columns and, for each one the line table also has, adds a name to one
// list and a value expression to the other. Both lists grow in the same pass, so their positions
// always match in the caller's INSERT and SELECT.
DeletedLineColumns deletedLineColumns(qv::Database& db, std::string_view lineReference,
                                      std::initializer_list<std::string_view> bookkeeping, TooLongText tooLong) {
    const std::vector<qv::ColumnInfo> lineColumns = db.columns("Billing Item Table");
    DeletedLineColumns shared;
    for (const qv::ColumnInfo& target : db.columns("Billing Item Table - Deleted Items")) {
        const bool ownValue = std::any_of(bookkeeping.begin(), bookkeeping.end(),
                                          [&](std::string_view name) { return qv::textscan::equalsIgnoringCase(name, target.name); });
        // The caller names its bookkeeping columns itself, so listing one here would put it in the
        // INSERT twice.
        if (ownValue || target.primaryKey) continue;
        const auto source = std::find_if(lineColumns.begin(), lineColumns.end(),
                                         [&](const qv::ColumnInfo& column) { return qv::textscan::equalsIgnoringCase(column.name, target.name); });
        if (source == lineColumns.end()) continue;
        std::string value = std::string(lineReference) + "." + qv::quoteIdentifier(source->name);
        // With "b" as the line reference, a Note column of size 50 becomes SUBSTR(b."Note", 1,
        // 50); a size of 0 sets no limit.
        if (tooLong == TooLongText::Cut && target.size > 0) value = "SUBSTR(" + value + ", 1, " + std::to_string(target.size) + ")";
        shared.targets += qv::quoteIdentifier(target.name) + ", ";
        shared.sources += value + ", ";
    }
    return shared;
}
