// What the posting tests compare of a billing database: every row of some tables, column by
// column (what a claim held back keeps), and what each billed line was credited and written off.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <initializer_list>
#include <string>

namespace ediscope::testing {

// The query's one value as text ("" for null).
inline std::string valueText(qv::Database& db, const std::string& sql) {
    qv::Statement query = db.prepare("SELECT CAST((" + sql + ") AS TEXT)");
    query.step();
    return query.getText(0);
}

// "table:row;row..." a line each, the rows in rowid order, each its columns quoted; a table the
// database lacks is left out.
inline std::string rowsOf(qv::Database& db, std::initializer_list<const char*> tables) {
    std::string all;
    for (const char* table : tables) {
        if (!db.hasTable(table)) continue;
        std::string columns;
        for (const qv::ColumnInfo& column : db.columns(table))
            columns += (columns.empty() ? "quote(" : " || ',' || quote(") + qv::quoteIdentifier(column.name) + ")";
        all += std::string(table) + ":" +
               valueText(db, "SELECT group_concat(r, ';') FROM (SELECT " + columns + " AS r FROM " + qv::quoteIdentifier(table) +
                                 " ORDER BY rowid)") +
               "\n";
    }
    return all;
}

// Each billed line's AmountPaid (its payments and write-offs) and its contractual write-off,
// "paid/written off" in key order: from the payment rows, or the older schema's line columns.
inline std::string lineCredits(qv::Database& db, bool older) {
    return valueText(
        db, older ? R"(SELECT group_concat(m) FROM (SELECT "AmountPaid" || '/' || coalesce("CurrencyCol3", 0) AS m )"
                    R"(FROM "Billing Item Table" ORDER BY "BillingItemID"))"
                  : R"(SELECT group_concat(m) FROM (SELECT b."AmountPaid" || '/' || coalesce((SELECT sum(p."PaymentAmount") )"
                    R"(FROM "Billing Item Payments Table" p WHERE p."BillingItemFID" = b."BillingItemID" AND )"
                    R"(p."PaymentClass" = 'Contract Adj'), 0) AS m FROM "Billing Item Table" b ORDER BY b."BillingItemID"))");
}

}  // namespace ediscope::testing
