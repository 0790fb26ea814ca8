// What a posting run did with the claims its remittance names, and the message that closes it.
#pragma once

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

// A claim held back whole because what the remittance says of it does not hold: against itself,
// the bill, or what was posted before.
struct HeldBackClaim {
    std::string patientControlNumber, patientName;
    std::vector<std::string> reasons;
};

struct RunSummary {
    std::size_t posted = 0;         // the claim got a payment row (or a line column) in this run
    std::size_t held = 0;           // its patient is open: left staged for a later run
    std::size_t nothingNew = 0;     // every row was posted before, denied or skipped
    std::size_t notInQuorvia = 0;   // claim payments without a claim ID, or naming no claim
    std::size_t repeated = 0;       // claim payments the remittance repeats, posted once
    std::vector<HeldPatient> heldPatients;
    std::vector<HeldBackClaim> heldBack;   // not posted: what the remittance says of them does not hold
};

// The end of a run, in a message the user closes: a status line alone is overwritten at once.
void tellSummary(const RunSummary& summary);

}  // namespace modApplyPayments::posting
