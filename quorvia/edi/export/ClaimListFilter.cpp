// Turns the Claim List to Export choices into a bound condition and the Export Sort key.
#include "quorvia/edi/export/ClaimListFilter.h"

#include <algorithm>

ClaimListFilter MakeClaimListFilter(const ClaimListChoice& choice) {
    ClaimListFilter filter;
    if (!choice.batchNumber.empty() && !choice.fileName.empty()) {
        filter.condition = "([strBatchNumber] = ?1) AND ([strFileName] = ?2)";
        filter.values = {FieldValue(choice.batchNumber), FieldValue(choice.fileName)};
        return filter;
    }
    std::string condition = "[Active] <> 0";
    auto add = [&](const std::string& part) { condition += " AND " + part; };
    if (!choice.showAllGroups && choice.groupId != "-1") {
        filter.values.emplace_back(choice.groupId);
        add("[ContractID] = ?" + std::to_string(filter.values.size()));
    }
    // Claims billed to the secondary payer are judged by the secondary dates.
    if (choice.notPrinted) {
        add("((([dtmPrinted] IS NULL) AND ([bBillSecondary] = 0)) OR (([dtmSecPrinted] IS NULL) AND "
            "([bBillSecondary] <> 0)))");
    }
    if (choice.notExported) {
        add("((([dtmExported] IS NULL) AND ([bBillSecondary] = 0)) OR (([dtmSecExported] IS NULL) AND "
            "([bBillSecondary] <> 0)))");
    }
    if (choice.notPaid) {
        filter.values.emplace_back(std::string("Not Paid"));
        add("[Paid] = ?" + std::to_string(filter.values.size()));
    }
    if (choice.readyForEdi) {
        // A claim settled (Paid: its payments brought it to nothing due, as line item payments and
        // posting mark it) before it was ever exported to the payer it is billed to has nothing
        // left to bill, whatever its mark says. Once sent it may go again on purpose: a
        // replacement or void of a paid claim.
        filter.values.emplace_back(std::string("Paid"));
        add("[bReadyForExport] <> 0 AND NOT (([Paid] = ?" + std::to_string(filter.values.size()) +
            ") AND ((([dtmExported] IS NULL) AND ([bBillSecondary] = 0)) OR (([dtmSecExported] IS NULL) AND "
            "([bBillSecondary] <> 0))))");
    }
    filter.condition = condition;
    return filter;
}

bool UsesProviderCodeLayout(const std::string& format) {
    static const char* const Formats[] = {"Print Image",         "EClaims",           "Print Image w/Claim ID",
                                          "FL PACE Print Image", "PC-Ace Print Image", "Quorvia EDI",
                                          "MedAvant",            "Portava"};
    return std::any_of(std::begin(Formats), std::end(Formats), [&](const char* name) { return format == name; });
}

namespace {

std::string lastOf(const std::string& text, std::size_t count) {
    const std::string padded = std::string(20, '0') + text;
    return padded.substr(padded.size() - std::min(count, padded.size()));
}

}  // namespace

std::string ExportSortText(const std::string& keyText, long billingProviderId, const std::string& accountNo) {
    return lastOf(keyText + std::to_string(billingProviderId), 15) + lastOf(accountNo, 17);
}
