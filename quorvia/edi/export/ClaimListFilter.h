// Which claims the Claim List to Export dialog lists, and the key that groups them for the run:
// the condition over [Claim Archives w/Date] with every value bound, and the Export Sort text.
#pragma once

#include "quorvia/db/FieldValue.h"

#include <string>

struct ClaimListChoice {
    bool notPrinted = false;
    bool notExported = false;
    bool notPaid = false;
    bool readyForEdi = false;     // marked Ready For EDI, and something left to bill
    bool showAllGroups = false;
    std::string groupId = "-1";   // the current patient group; "-1" lists every group
    // An earlier batch to list again: both set, the boxes are not looked at.
    std::string batchNumber;
    std::string fileName;
};

struct ClaimListFilter {
    std::string condition;
    SqlValues values;
};

ClaimListFilter MakeClaimListFilter(const ClaimListChoice& choice);

// The formats whose list shows the provider codes (and the destination payer by name) rather
// than the billing NPI.
bool UsesProviderCodeLayout(const std::string& format);

// The Export Sort text: 15 characters naming the billing-provider group (the key text and the
// billing provider's id, zero-filled on the left and cut to the last 15), then the patient's
// account number the same way in 17.
std::string ExportSortText(const std::string& keyText, long billingProviderId, const std::string& accountNo);
