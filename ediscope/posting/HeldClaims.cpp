// The claims a run holds back whole: those the remittance does not balance for or contradicts
// itself about, and those of patients another workstation has open.
#include "ediscope/posting/PostingRun.h"

#include "ediscope/posting/StagedBalance.h"
#include "ediscope/posting/modApplyPayments.h"
#include "quorvia/db/WorkstationSessions.h"

#include <stdexcept>

namespace modApplyPayments::posting {

void Run::checkBalances() {
    SetStatus("Checking that each claim balances");
    for (const StagedBalance::StagedClaimCheck& check : StagedBalance::CheckStagedClaims(db_)) {
        if (!claims_.count(check.claimFid)) {
            notOnFile_.push_back({check.patientControlNumber, check.patientName, check.paid});
            continue;
        }
        namesOf_.emplace(check.claimFid, std::make_pair(check.patientControlNumber, check.patientName));
        if (check.repeat == StagedBalance::Repeat::Same) repeatedLinks_.insert(check.link);
        if (!check.heldBack()) continue;
        HeldBackClaim& claim = heldBack_[check.claimFid];
        if (claim.patientControlNumber.empty()) claim.patientControlNumber = check.patientControlNumber;
        if (claim.patientName.empty()) claim.patientName = check.patientName;
        for (HeldReason& reason : check.reasons()) claim.reasons.push_back(std::move(reason));
    }
}

// A patient another workstation has open would have its next save overwrite what is posted here:
// such a patient's claims are left for a later run. The locks are taken inside the run's
// transaction, so a run that dies leaves none behind.
void Run::lockPatients() {
    std::map<std::int64_t, std::vector<std::int64_t>> claimsOf;
    for (const auto& [claimId, claim] : claims_)
        if (claim.patientId != 0) claimsOf[claim.patientId].push_back(claimId);
    std::vector<long> wanted;
    for (const auto& entry : claimsOf) wanted.push_back(static_cast<long>(entry.first));
    const std::vector<long> taken = LockPatientsIfAvailable(wanted);
    lockedPatients_.assign(taken.begin(), taken.end());
    const std::set<std::int64_t> locked(lockedPatients_.begin(), lockedPatients_.end());
    for (const auto& [patient, claimIds] : claimsOf) {
        if (locked.count(patient)) continue;
        heldClaims_.insert(claimIds.begin(), claimIds.end());
        heldPatients_.push_back(patient);
        SetStatus("Patient " + std::to_string(patient) +
                  " is open in Quorvia: the claims of that patient are not posted in this run");
    }
}

void Run::releasePatients() {
    const std::vector<long> patients(lockedPatients_.begin(), lockedPatients_.end());
    if (!ClearPatientLocks(patients)) throw std::runtime_error("The patient locks of this run could not be released.");
    lockedPatients_.clear();
}

}  // namespace modApplyPayments::posting
