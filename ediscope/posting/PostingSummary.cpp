#include "ediscope/posting/PostingSummary.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/posting/PostingRun.h"
#include "ediscope/posting/modApplyPayments.h"
#include "platform/messages/MessageService.h"
#include "platform/types/TextScan.h"

namespace modApplyPayments::posting {

namespace {

std::string claimCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " claim" : " claims");
}

// Where a held patient is open, in words. The main program on this workstation counts as open
// like any other: it may hold unsaved changes that its next save would write over the posting.
std::string whereOpen(const HeldPatient& patient) {
    if (!patient.holder) return "was open when the run began";
    if (patient.holder->thisWorkstation) return "open in Quorvia on this workstation";
    if (!patient.holder->workstationName.empty()) return "open on the workstation " + patient.holder->workstationName;
    return "open on a workstation that is not registered in this database";
}

void addHeldBackClaims(const RunSummary& summary, std::vector<std::string>& lines) {
    if (summary.heldBack.empty()) return;
    lines.push_back("Claims held back whole, because the remittance does not hold for them: " +
                    std::to_string(summary.heldBack.size()));
    for (const HeldBackClaim& claim : summary.heldBack) {
        std::string who = "patient control number " +
                          (claim.patientControlNumber.empty() ? std::string("(none)") : claim.patientControlNumber);
        if (!claim.patientName.empty()) who += ", " + claim.patientName;
        lines.push_back("    " + who + ":");
        for (const std::string& reason : claim.reasons) lines.push_back("        " + reason);
    }
}

void addHeldPatients(const RunSummary& summary, std::vector<std::string>& lines) {
    if (summary.held == 0) return;
    lines.push_back("Claims held back, because their patient is open: " + std::to_string(summary.held));
    for (const HeldPatient& patient : summary.heldPatients) {
        const std::string number = "patient " + std::to_string(patient.id);
        lines.push_back("    " + (patient.name.empty() ? number : patient.name + " (" + number + ")") + ": " +
                        whereOpen(patient));
    }
}

// One line a count, with the claims held back named under theirs.
std::vector<std::string> summaryLines(const RunSummary& summary) {
    std::vector<std::string> lines = {"Claims posted: " + std::to_string(summary.posted)};
    addHeldBackClaims(summary, lines);
    addHeldPatients(summary, lines);
    if (summary.nothingNew > 0) {
        lines.push_back("Claims with nothing new to post (posted before, denied or skipped by the options; the 835 "
                        "report shows each line's status): " +
                        std::to_string(summary.nothingNew));
    }
    if (summary.notInQuorvia > 0) {
        lines.push_back("Claim payments that name no claim in Quorvia: " + std::to_string(summary.notInQuorvia));
    }
    if (summary.repeated > 0) {
        lines.push_back("Claim payments the remittance repeats with the same amounts, posted once: " +
                        std::to_string(summary.repeated));
    }
    return lines;
}

// What the user can do about the claims held back.
std::string heldBackAdvice(const RunSummary& summary) {
    std::string text;
    if (summary.held > 0) {
        text += "\r\n\r\nThe held-back claims stay staged.  Close " +
                std::string(summary.heldPatients.size() == 1 ? "the patient" : "these patients") +
                " in Quorvia, then choose \"Apply Payments into Quorvia\" again to post them.";
    }
    if (!summary.heldBack.empty()) {
        text += "\r\n\r\nNothing of a claim held back whole was posted.  Where the remittance contradicts itself or "
                "the bill, ask the payer for a corrected remittance; where it corrects or repeats an earlier payment, "
                "or a service line fits no billed line, post the difference by hand on the claim's line item payments.";
    }
    return text;
}

}  // namespace

RunSummary Run::summary() {
    RunSummary result;
    std::set<std::int64_t> counted;
    for (const ClaimPayment& payment : claimPayments_) {
        if (!claims_.count(payment.claimFid)) {
            ++result.notInQuorvia;
        } else if (repeated(payment.link)) {
            ++result.repeated;
        } else if (counted.insert(payment.claimFid).second) {
            if (heldBack_.count(payment.claimFid)) result.heldBack.push_back(heldBack_.at(payment.claimFid));
            else if (heldClaims_.count(payment.claimFid)) ++result.held;
            else if (postedClaims_.count(payment.claimFid)) ++result.posted;
            else ++result.nothingNew;
        }
    }
    qv::Statement name =
        db_.prepare(R"(SELECT "PatientLastName", "PatientFirstName" FROM "Patient Table" WHERE "PatientID" = ?1)");
    for (std::int64_t patient : heldPatients_) {
        HeldPatient entry;
        entry.id = patient;
        name.reset();
        name.bind(1, patient);
        if (name.step()) {
            const std::string last(qv::textscan::trimBlanks(name.getText(0)));
            const std::string first(qv::textscan::trimBlanks(name.getText(1)));
            entry.name = last.empty() || first.empty() ? last + first : last + ", " + first;
        }
        entry.holder = PatientLockHolderOf(static_cast<long>(patient));
        result.heldPatients.push_back(std::move(entry));
    }
    return result;
}

void tellSummary(const RunSummary& summary) {
    const std::size_t heldBack = summary.held + summary.heldBack.size();
    const std::string headline = summary.posted == 0 ? "Nothing was posted"
                                 : heldBack > 0      ? "Posted in part"
                                                     : "Import Complete";
    const bool partly = heldBack > 0 && summary.posted > 0;
    SetStatus(partly ? headline + ": " + claimCount(heldBack) + " held back" : headline);
    std::string text = headline + ".\r\n";
    for (const std::string& line : summaryLines(summary)) text += "\r\n" + line;
    text += heldBackAdvice(summary);
    qv::Message message;
    message.text = text;
    message.caption = ediscope::ProgramTitle();
    message.icon = heldBack > 0 || summary.posted == 0 ? qv::MessageIcon::Warning : qv::MessageIcon::Information;
    qv::messages().show(message);
}

}  // namespace modApplyPayments::posting
