// The claim transfer run: every checked row of the claim list becomes an invoice of the
// accounting company (one per claim, or one per service line), payments go over as negative
// lines or through the payment transfer, and the billing database gets the invoice numbers,
// ids and dates back. The window hands the rows and shows what the run reports through
// TransferView, so the run works without it.
#pragma once

#include "qvlink/core/TransferView.h"

#include <cstdint>

namespace qvlink {

struct TransferRequest {
    ClaimList list;
    // The patient group chosen in the window: the code libraries searched when the groups keep
    // codes of their own.
    std::int64_t patientGroup = 0;
    // Reports go to the transfer log only, and the log is shown at the end.
    bool silent = false;
};

// Runs the transfer on the program's database and accounting connection. Reports through the
// transfer log and messages; never throws.
void TransferClaims(const TransferRequest& request, TransferView& view);

}  // namespace qvlink
