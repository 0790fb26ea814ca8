// The denial of a claim read back from the claim row, where posting records it.
#include "quorvia/claims/engine/ClaimDenial.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace claims {

std::string DenialReasonText(qv::Database& db, long claimId) {
    constexpr std::string_view Claims = "Claim Form Table";
    if (claimId <= 0 || !db.hasColumn(Claims, "DenialDate") || !db.hasColumn(Claims, "DenialReasons")) return {};
    qv::Statement denial =
        db.prepare(R"(SELECT "ClaimStatus", "DenialDate", "DenialReasons" FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
    denial.bind(1, static_cast<std::int64_t>(claimId));
    if (!denial.step() || denial.getText(0) != "Denied") return {};
    const std::optional<qv::DateValue> date = qv::DateValue::fromIso(denial.getText(1));
    if (!date) return {};
    std::string text = "Denied " + qv::locale::formatShortDate(date->dateOnly());
    // Posting keeps one reason a line.
    const std::string reasons = denial.getText(2);
    const std::size_t dated = text.size();
    std::string_view rest = reasons;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view reason = rest.substr(0, end);
        if (!reason.empty()) {
            // A reason's words end in a full stop: the next reason follows after a semicolon instead.
            if (text.size() != dated && text.ends_with('.')) text.pop_back();
            text.append(text.size() == dated ? ": " : "; ").append(reason);
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return text;
}

}  // namespace claims
