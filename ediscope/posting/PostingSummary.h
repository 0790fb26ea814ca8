// What a posting run did with the claims its remittance names, and the message that closes it.
#pragma once

#include "ediscope/engine/RemittanceStaging.h"
#include "platform/types/Currency.h"
#include "quorvia/db/WorkstationSessions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modApplyPayments::posting {

// A patient whose claims a run held back, and where the patient is open.
struct HeldPatient {
    std::int64_t id = 0;
    std::string name;   // "Last, First" as the patient's row has it
    std::optional<PatientLockHolder> holder;
};

// Why a claim is held back, and the one step that helps the clerk on.
struct HeldReason {
    std::string text, step;
    bool operator==(const HeldReason&) const = default;
};

// A claim held back whole because what the remittance says of it does not hold: against itself,
// the bill, or what was posted before.
struct HeldBackClaim {
    std::string patientControlNumber, patientName;
    std::vector<HeldReason> reasons;
};

// Money the office owes a patient: on a claim the run posted, the patient's own payments and the
// payer's take a line beyond its charge.
struct PatientRefund {
    std::string patientControlNumber, patientName;
    qv::Currency amount;
};

// A claim payment whose claim is not in Quorvia: its money was not posted.
struct UnpostedClaimPayment {
    std::string patientControlNumber, patientName;
    std::optional<qv::Currency> paid;
};

// A claim's other adjustments (OA) of the primary payer that the options left unposted: the
// amount is still on the claim's balance.
struct AdjustmentsLeft {
    std::string patientControlNumber, patientName;
    qv::Currency amount;
    std::string codes;   // "OA-131", several joined by ", "
};

// Something the run did or found on a claim it posted that the clerk should know: a denial's
// write-off taken back, a later payer's restatement unlike the file, a line reference that names
// no line or a reversal that takes back nothing (both told of a claim held back too).
struct ClaimNote {
    std::string patientControlNumber, patientName;
    std::string text;
};

struct RunSummary {
    std::size_t posted = 0;         // the claim got a payment row (or a line column) in this run
    std::size_t held = 0;           // its patient is open: left staged for a later run
    std::size_t nothingNew = 0;     // every row was posted before, denied or skipped
    std::vector<UnpostedClaimPayment> notInQuorvia;   // claim payments without a claim ID, or naming no claim
    std::size_t repeated = 0;       // claim payments the remittance repeats, posted once
    std::vector<HeldPatient> heldPatients;
    std::vector<HeldBackClaim> heldBack;   // not posted: what the remittance says of them does not hold
    std::vector<PatientRefund> patientRefunds;
    std::vector<AdjustmentsLeft> leftByOptions;
    std::vector<ClaimNote> writeOffsTakenBack, restatements, unknownReferences, reversalsOfNothing;
    std::vector<ediscope::SetAsideClaim> setAside;   // when the remittance was staged: not staged at all

    // Money of the remittance was left unposted for a reason a later run alone does not mend: a
    // claim held back or set aside whole, or one not in Quorvia. (A patient's open claims post when closed.)
    bool withheld() const { return !heldBack.empty() || !setAside.empty() || paidNotInQuorvia() > 0; }
    // The claim payments not in Quorvia that carry money (a denial of a claim billed elsewhere does not).
    std::size_t paidNotInQuorvia() const {
        std::size_t count = 0;
        for (const UnpostedClaimPayment& payment : notInQuorvia)
            if (payment.paid && payment.paid->raw() != 0) ++count;
        return count;
    }
};

// The end of a run, in a message the user closes: a status line alone is overwritten at once.
void tellSummary(const RunSummary& summary);

// The claims set aside when their remittance was staged, each with the elements at fault: the
// lines under the staging's notice and posting's closing message.
std::vector<std::string> setAsideLines(const std::vector<ediscope::SetAsideClaim>& claims);

}  // namespace modApplyPayments::posting
