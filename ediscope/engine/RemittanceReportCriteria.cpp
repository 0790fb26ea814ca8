// Report criteria of the remittance reports over the staging tables and their AppliedStatus.
#include "ediscope/engine/RemittanceReportCriteria.h"

#include "ediscope/engine/modUtilities.h"

namespace ediscope {

namespace {

// One row serves three uses: item is the text offered and matched, condition goes into the
// formula, phrase into the caption. The pointers own nothing, so what they point to must live as
// long as the list.
struct Warning {
    const char* item;
    const char* condition;
    const char* phrase;
};

// A row with an adjustment is judged by the adjustment's status, any other by its line's.
std::string statusCondition(const char* test) {
    // For "= 5" both branches end in "{... .AppliedStatus} = 5)", the first on the adjustment
    // table, the second on the payment table. The outer parentheses let the whole be joined to
    // other conditions with "and".
    return std::string("(if Not IsNull({Service Line Adjustment Table.ServiceLineAdjustmentID}) then ({Service Line "
                       "Adjustment Table.AppliedStatus} ") +
           test + ") else ({Service Line Payment Table.AppliedStatus} " + test + "))";
}

const std::vector<Warning>& warnings() {
    // These strings are static and built before the list, because the list keeps their c_str()
    // pointers.
    static const std::string denied = statusCondition("= 5");
    static const std::string mismatched = statusCondition("= 1");
    static const std::string notFound = statusCondition("= -1");
    static const std::string alreadyPaid = statusCondition("= 3");
    // "Any Warning" also takes a null status, so only a status of 0 falls outside it. The last
    // entry looks at the adjustment's status alone, without falling back to the line's.
    static const std::vector<Warning> list = {
        {"Any Warning",
         "(if Not IsNull({Service Line Adjustment Table.ServiceLineAdjustmentID}) then ((IsNull({Service Line "
         "Adjustment Table.AppliedStatus})) or ({Service Line Adjustment Table.AppliedStatus} <> 0)) else     "
         "((IsNull({Service Line Payment Table.AppliedStatus})) or ({Service Line Payment Table.AppliedStatus} <> 0)))",
         "Warnings are 'Any Warning'"},
        {"Not Transferred",
         "(if Not IsNull({Service Line Adjustment Table.ServiceLineAdjustmentID}) then (IsNull({Service Line "
         "Adjustment Table.AppliedStatus})) else (IsNull({Service Line Payment Table.AppliedStatus})))",
         "Warning is 'Not Transferred'"},
        {"Claim Denied", denied.c_str(), "Warning is 'Claim Denied'"},
        {"Mismatched Amount Entered", mismatched.c_str(), "Warning is 'Mismatched Amount Entered'"},
        {"Could Not Find Srvc Line", notFound.c_str(), "Warning is 'Could Not Find Srvc Line'"},
        {"Service Line Already Paid", alreadyPaid.c_str(), "Warning is 'Service Line Already Paid'"},
        {"Option Set to Skip Adjustment", "({Service Line Adjustment Table.AppliedStatus} = 4)",
         "Warning is 'Option Set to Skip Adjustment'"},
    };
    return list;
}

// The match is on the exact text. The empty item and an unknown text both give null, which the
// callers turn into no criterion; a pointer returned stays valid because the list is static.
const Warning* warningFor(const std::string& text) {
    for (const Warning& warning : warnings()) {
        if (text == warning.item) return &warning;
    }
    return nullptr;
}

// The group's parts joined by " or " and enclosed; empty for no parts.
std::string group(const std::vector<std::string>& parts) {
    // An empty result, rather than "()", lets joinedWithAnd leave the group out. The parentheses
    // keep the "or" parts together once "and" follows: "(A or B) and C".
    if (parts.empty()) return {};
    std::string text = "(";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += " or ";
        text += parts[i];
    }
    return text + ")";
}

// Empty pieces are skipped and " and " is put only before a later piece, so {"", "(A)", "B"} gives
// "(A) and B" with no stray connective.
std::string joinedWithAnd(const std::vector<std::string>& pieces) {
    std::string text;
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        if (!text.empty()) text += " and ";
        text += piece;
    }
    return text;
}

}  // namespace

// Each item but the empty one starts with its code and a hyphen, because ItemCode reads the code
// back from this text.
const std::vector<std::string>& ClaimStatusItems() {
    static const std::vector<std::string> items = {
        "",
        "1 - Processed as Primary",
        "2 - Processed as Secondary",
        "3 - Processed as Tertiary",
        "4 - Denied",
        "19 - Processed as Primary, Forwarded to Additional Payer(s)",
        "20 - Processed as Secondary, Forwarded to Additional Payer(s)",
        "21 - Processed as Tertiary, Forwarded to Additional Payer(s)",
        "22 - Reversal of Previous Payment",
        "23 - Not Our Claim, Forwarded to Additional Payer(s)",
    };
    return items;
}

const std::vector<std::string>& AdjustmentReasonItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> list = {"", kAnyAdjustment};
        for (const modUtilities::ReasonCode& reason : modUtilities::AdjustmentReasonCodes()) {
            // The code must come before the first hyphen, where ItemCode cuts the text.
            list.push_back(std::string(reason.code) + " - " + std::string(reason.description));
        }
        return list;
    }();
    return items;
}

const std::vector<std::string>& TransferWarningItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> list = {""};
        // Taken from the same list warningFor searches, so every warning offered here is also
        // found there.
        for (const Warning& warning : warnings()) list.emplace_back(warning.item);
        return list;
    }();
    return items;
}

std::string ItemCode(std::string_view item) {
    // "19 - Processed as Primary, ..." is cut to "19 " and trimmed to "19". Without a hyphen, find
    // gives npos and the whole text is kept.
    std::string_view code = item.substr(0, item.find('-'));
    while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
    while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
    return std::string(code);
}

// With the statuses "1 - Processed as Primary" and "4 - Denied" chosen and nothing else, the
// result is "(({Claim Payment Table.ClaimStatusCode} = '1') or ({Claim Payment
// Table.ClaimStatusCode} = '4'))".
std::string BuildSelectionFormula(const ReportCriteria& criteria) {
    std::vector<std::string> statuses;
    for (const std::string& box : criteria.claimStatus) {
        if (!box.empty()) statuses.push_back("({Claim Payment Table.ClaimStatusCode} = '" + ItemCode(box) + "')");
    }
    std::vector<std::string> reasons;
    for (const std::string& box : criteria.adjustmentReason) {
        // Tested before the general case, where ItemCode would return "Any Adjustment" and have it
        // compared as a code. Beside a specific code this wider test decides, since the boxes are
        // joined by "or".
        if (box == kAnyAdjustment) {
            reasons.emplace_back("(Not IsNull({Service Line Adjustment Table.AdjustmentReasonCode}))");
        } else if (!box.empty()) {
            reasons.push_back("({Service Line Adjustment Table.AdjustmentReasonCode} = '" + ItemCode(box) + "')");
        }
    }
    const Warning* warning = warningFor(criteria.transferWarning);
    return joinedWithAnd({group(statuses), group(reasons), warning != nullptr ? warning->condition : ""});
}

// Follows the same branches as BuildSelectionFormula, and the two must change together or the
// report would describe another selection than it prints. Two statuses and a warning read "(Claim
// Status Code is 1 or Claim Status Code is 4) and Warning is 'Claim Denied'".
std::string BuildCriteriaCaption(const ReportCriteria& criteria) {
    std::vector<std::string> statuses;
    for (const std::string& box : criteria.claimStatus) {
        if (!box.empty()) statuses.push_back("Claim Status Code is " + ItemCode(box));
    }
    std::vector<std::string> reasons;
    for (const std::string& box : criteria.adjustmentReason) {
        if (box == kAnyAdjustment) reasons.emplace_back("Any Adjustment Code");
        else if (!box.empty()) reasons.push_back("Adjustment Code is " + ItemCode(box));
    }
    const Warning* warning = warningFor(criteria.transferWarning);
    const std::string caption =
        joinedWithAnd({group(statuses), group(reasons), warning != nullptr ? warning->phrase : ""});
    return caption.empty() ? kAllDataCriteria : caption;
}

}  // namespace ediscope
