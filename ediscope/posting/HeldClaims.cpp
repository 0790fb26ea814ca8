// The claims a run holds back whole: those the remittance does not balance for or contradicts
// itself about, and those of patients another workstation has open.
#include "ediscope/posting/PostingRun.h"

#include "ediscope/posting/StagedBalance.h"
#include "ediscope/posting/modApplyPayments.h"
#include "quorvia/db/WorkstationSessions.h"

#include <utility>

namespace modApplyPayments::posting {

CheckedRemittance readRemittance(qv::Database& db, Schema schema) {
    CheckedRemittance read;
    Remittance& remittance = read.remittance;
    Balances& balances = read.balances;
    remittance.claims = readClaims(db, schema);
    SetStatus("Checking that each claim balances");
    // Room for every claim payment at once (the engine counts a table cheaply): grown as they
    // come, they would be moved again and again.
    qv::Statement count = db.prepare(R"(SELECT count(*) FROM "Claim Payment Table")");
    const auto claimPayments = count.step() ? static_cast<std::size_t>(count.getInt64(0)) : 0;
    remittance.claimPayments.reserve(claimPayments);
    remittance.linkIndex.reserve(claimPayments);
    StagedBalance::ForEachStagedClaimCheck(db, [&](StagedBalance::StagedClaimCheck& check) {
        const std::size_t first = remittance.linkIndex.emplace(check.link, remittance.claimPayments.size()).first->second;
        remittance.claimPayments.push_back({check.link, check.claimFid, check.statusCode, std::move(check.trace),
                                            check.paymentDate, check.payerClaimNumber, check.charge});
        if (check.namesClaim) ++remittance.claimPayments[first].namingOfLink;

        if (!remittance.claims.count(check.claimFid)) {
            balances.notOnFile.push_back({check.patientControlNumber, check.patientName, check.paid});
            return;
        }
        balances.namesOf.emplace(check.claimFid, std::make_pair(check.patientControlNumber, check.patientName));
        if (check.repeat == StagedBalance::Repeat::Same) balances.repeatedLinks.insert(check.link);
        if (const std::optional<StagedBalance::NothingTakenBack>& nothing = check.takesBackNothing) {
            remittance.claimPayments.back().setsNoStatus = true;
            if (nothing->reverses == StagedBalance::Reversed::DenialInRemittance)
                remittance.claimPayments[remittance.linkIndex.at(nothing->denialLink)].setsNoStatus = true;
            // One the remittance repeats with the same amounts is told once.
            if (check.repeat != StagedBalance::Repeat::Same)
                balances.reversalsOfNothing.push_back({check.claimFid, check.payerClaimNumber, nothing->reverses});
        }
        if (!check.heldBack()) return;
        HeldBackClaim& claim = balances.heldBack[check.claimFid];
        if (claim.patientControlNumber.empty()) claim.patientControlNumber = check.patientControlNumber;
        if (claim.patientName.empty()) claim.patientName = check.patientName;
        for (HeldReason& reason : check.reasons()) claim.reasons.push_back(std::move(reason));
    });
    return read;
}

// A patient another workstation has open would have its next save overwrite what is posted here:
// such a patient's claims are left for a later run. The run takes no locks of its own: it holds
// the database's write lock from its start to its commit, so nobody opens a patient meanwhile,
// and locks taken and given up inside it would be seen by nobody.
PatientLocks readPatientLocks(const Remittance& remittance) {
    std::map<std::int64_t, std::vector<std::int64_t>> claimsOf;
    for (const auto& [claimId, claim] : remittance.claims)
        if (claim.patientId != 0) claimsOf[claim.patientId].push_back(claimId);
    std::vector<long> patients;
    for (const auto& entry : claimsOf) patients.push_back(static_cast<long>(entry.first));
    PatientLocks locks;
    for (long patient : HeldPatients(patients)) {
        const std::vector<std::int64_t>& claimIds = claimsOf.at(patient);
        locks.claims.insert(claimIds.begin(), claimIds.end());
        locks.openElsewhere.push_back(patient);
        SetStatus("Patient " + std::to_string(patient) +
                  " is open in Quorvia: the claims of that patient are not posted in this run");
    }
    return locks;
}

}  // namespace modApplyPayments::posting
