// The denial of a claim read back from the remittance tables the analyzer fills.
#include "quorvia/claims/engine/ClaimDenial.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"

#include <cstdint>
#include <optional>

namespace claims {

namespace {

bool hasRemittanceTables(qv::Database& db) {
    for (const char* table : {"Claim Payment Table", "Service Line Payment Table", "Service Line Adjustment Table"}) {
        if (!db.hasTable(table)) return false;
    }
    return true;
}

}  // namespace

std::string DenialReasonText(qv::Database& db, long claimId) {
    if (claimId <= 0 || !hasRemittanceTables(db)) return {};
    qv::Statement denial = db.prepare(
        R"(SELECT "ClaimPaymentLinkID", "ClaimPaymentDate" FROM "Claim Payment Table" )"
        R"(WHERE "ClaimFID" = ?1 AND "ClaimStatusCode" = '4' ORDER BY "ClaimPaymentID" DESC LIMIT 1)");
    denial.bind(1, static_cast<std::int64_t>(claimId));
    if (!denial.step()) return {};
    const std::int64_t link = denial.getInt64(0);
    std::string text = "Denied";
    if (const std::optional<qv::DateValue> date = qv::DateValue::fromIso(denial.getText(1))) {
        text += " " + qv::locale::formatShortDate(date->dateOnly());
    }
    // The descriptions come from the code library's adjustment codes when it has the code.
    const bool described = db.hasTable("Code Libraries");
    qv::Statement reasons = db.prepare(
        std::string(R"(SELECT a."AdjustmentGroupCode", a."AdjustmentReasonCode", )") +
        (described ? R"((SELECT max(c."LibDescription") FROM "Code Libraries" c WHERE c."LibField" = 'Adjustment Codes' )"
                     R"(AND c."LibCode" = a."AdjustmentReasonCode") )"
                   : "NULL ") +
        R"(FROM "Service Line Adjustment Table" a JOIN "Service Line Payment Table" s )"
        R"(ON s."ServicePaymentLinkID" = a."ServicePaymentLinkFID" WHERE s."ClaimPaymentLinkFID" = ?1 )"
        R"(GROUP BY a."AdjustmentGroupCode", a."AdjustmentReasonCode" ORDER BY min(a."ServiceLineAdjustmentID"))");
    reasons.bind(1, link);
    std::string listed;
    while (reasons.step()) {
        const std::string group = reasons.getText(0);
        const std::string reason = reasons.getText(1);
        if (reason.empty()) continue;
        listed += (listed.empty() ? ": " : "; ") + (group.empty() ? reason : group + "-" + reason);
        if (const std::string description = reasons.getText(2); !description.empty()) listed += " " + description;
    }
    return text + listed;
}

}  // namespace claims
