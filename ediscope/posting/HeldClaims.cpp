// The claims a run holds back whole: those the remittance does not balance for or contradicts
// itself about, and those of patients another workstation has open.
#include "ediscope/posting/PostingRun.h"

#include "ediscope/posting/StagedBalance.h"
#include "ediscope/posting/modApplyPayments.h"
#include "quorvia/db/WorkstationSessions.h"

#include <stdexcept>
#include <utility>

namespace modApplyPayments::posting {

Balances checkBalances(qv::Database& db, const Remittance& remittance) {
    SetStatus("Checking that each claim balances");
    Balances balances;
    StagedBalance::ForEachStagedClaimCheck(db, [&](StagedBalance::StagedClaimCheck& check) {
        if (!remittance.claims.count(check.claimFid)) {
            balances.notOnFile.push_back({check.patientControlNumber, check.patientName, check.paid});
            return;
        }
        balances.namesOf.emplace(check.claimFid, std::make_pair(check.patientControlNumber, check.patientName));
        if (check.repeat == StagedBalance::Repeat::Same) balances.repeatedLinks.insert(check.link);
        if (!check.heldBack()) return;
        HeldBackClaim& claim = balances.heldBack[check.claimFid];
        if (claim.patientControlNumber.empty()) claim.patientControlNumber = check.patientControlNumber;
        if (claim.patientName.empty()) claim.patientName = check.patientName;
        for (HeldReason& reason : check.reasons()) claim.reasons.push_back(std::move(reason));
    });
    return balances;
}

// A patient another workstation has open would have its next save overwrite what is posted here:
// such a patient's claims are left for a later run. The locks are taken inside the run's
// transaction, so a run that dies leaves none behind.
PatientLocks lockPatients(const Remittance& remittance) {
    std::map<std::int64_t, std::vector<std::int64_t>> claimsOf;
    for (const auto& [claimId, claim] : remittance.claims)
        if (claim.patientId != 0) claimsOf[claim.patientId].push_back(claimId);
    std::vector<long> wanted;
    for (const auto& entry : claimsOf) wanted.push_back(static_cast<long>(entry.first));
    const std::vector<long> taken = LockPatientsIfAvailable(wanted);
    PatientLocks locks;
    locks.locked.assign(taken.begin(), taken.end());
    const std::set<std::int64_t> locked(locks.locked.begin(), locks.locked.end());
    for (const auto& [patient, claimIds] : claimsOf) {
        if (locked.count(patient)) continue;
        locks.claims.insert(claimIds.begin(), claimIds.end());
        locks.openElsewhere.push_back(patient);
        SetStatus("Patient " + std::to_string(patient) +
                  " is open in Quorvia: the claims of that patient are not posted in this run");
    }
    return locks;
}

void releasePatients(PatientLocks& locks) {
    const std::vector<long> patients(locks.locked.begin(), locks.locked.end());
    if (!ClearPatientLocks(patients)) throw std::runtime_error("The patient locks of this run could not be released.");
    locks.locked.clear();
}

}  // namespace modApplyPayments::posting
