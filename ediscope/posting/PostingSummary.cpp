// The closing message of a posting run: the claims it posted, held back or set aside, those not
// in the billing data, patient refunds and adjustments left, in words.
#include "ediscope/posting/PostingSummary.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/model/RemittanceBalance.h"
#include "ediscope/posting/PostingRun.h"
#include "ediscope/posting/modApplyPayments.h"
#include "platform/messages/MessageService.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/UserLocale.h"

#include <map>
#include <tuple>
#include <unordered_set>

namespace modApplyPayments::posting {

namespace {

// Only a count of exactly 1 takes the singular, so 0 reads "0 claims".
std::string claimCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " claim" : " claims");
}

// Where a held patient is open, in words. The main program on this workstation counts as open
// like any other: it may hold unsaved changes that its next save would write over the posting.
std::string whereOpen(const HeldPatient& patient) {
    // The tests run from least to most known. The holder is looked up when the summary is made,
    // after the locks were gathered, so a patient closed in between has none, and this test must
    // come before any use of the holder. This workstation is told apart before the name is looked
    // at, so its own name is not shown.
    if (!patient.holder) return "was open when the run began";
    if (patient.holder->thisWorkstation) return "open in Quorvia on this workstation";
    if (!patient.holder->workstationName.empty()) return "open on the workstation " + patient.holder->workstationName;
    return "open on a workstation that is not registered in this database";
}

// Gives "patient control number 1234, Doe, Jane". A missing number shows as "(none)" and a missing
// name drops its comma too, so a claim that summarize found no names for still gets a readable
// line.
std::string who(const std::string& patientControlNumber, const std::string& patientName) {
    std::string text = "patient control number " + (patientControlNumber.empty() ? std::string("(none)") : patientControlNumber);
    if (!patientName.empty()) text += ", " + patientName;
    return text;
}

// What a reversal that takes back nothing reverses.
std::string reversedInWords(StagedBalance::Reversed reversed) {
    // There is no default case, so a compiler that checks switches can point out a newly added
    // enumerator. The last case breaks out to the return below, which also gives the function a
    // result for a value that matches no case.
    switch (reversed) {
    case StagedBalance::Reversed::RecordedDenial: return "the denial recorded on the claim";
    case StagedBalance::Reversed::DenialInRemittance: return "the claim's denial earlier in this remittance";
    case StagedBalance::Reversed::PaymentOfNothing: break;
    }
    return "a payment of nothing, which posted nothing on the claim";
}

// The indent carries the structure: 4 spaces for the claim, 8 for a reason, 12 for the step that
// helps. The number in the heading counts claims, so a claim with three reasons counts once.
void addHeldBackClaims(const RunSummary& summary, std::vector<std::string>& lines) {
    if (summary.heldBack.empty()) return;
    lines.push_back("Claims held back whole, because the remittance does not hold for them: " +
                    std::to_string(summary.heldBack.size()));
    for (const HeldBackClaim& claim : summary.heldBack) {
        lines.push_back("    " + who(claim.patientControlNumber, claim.patientName) + ":");
        for (const HeldReason& reason : claim.reasons) {
            lines.push_back("        " + reason.text);
            // The step is kept without its closing period, which is added here. A reason without a
            // step gets no line for it.
            if (!reason.step.empty()) lines.push_back("            What helps: " + reason.step + ".");
        }
    }
}

void addSetAsideClaims(const RunSummary& summary, std::vector<std::string>& lines) {
    if (summary.setAside.empty()) return;
    lines.push_back("Claims set aside whole when the remittance was staged, because an element of theirs cannot be "
                    "kept: " + std::to_string(summary.setAside.size()));
    // The lines come from setAsideLines, which other callers can put under a heading of their own,
    // so a change of layout there shows here as well.
    for (const std::string& line : setAsideLines(summary.setAside)) lines.push_back(line);
}

void addClaimsNotInQuorvia(const RunSummary& summary, std::vector<std::string>& lines) {
    if (summary.notInQuorvia.empty()) return;
    lines.push_back("Claim payments that name no claim in Quorvia: " + std::to_string(summary.notInQuorvia.size()));
    for (const UnpostedClaimPayment& payment : summary.notInQuorvia) {
        // A payment of zero is listed as paid, and only an absent amount reads "no payment
        // amount". Neither counts in paidNotInQuorvia, so a list made up of such payments brings
        // no advice and no warning by itself.
        lines.push_back("    " + who(payment.patientControlNumber, payment.patientName) + ": " +
                        (payment.paid ? "paid " + ediscope::moneyText(*payment.paid) + ", not posted"
                                      : std::string("no payment amount")));
    }
}

void addPatientRefunds(const RunSummary& summary, std::vector<std::string>& lines) {
    if (summary.patientRefunds.empty()) return;
    lines.push_back("Patient credits to refund (the patient paid more than the payer leaves to the patient): " +
                    std::to_string(summary.patientRefunds.size()));
    // Each claim has one entry here, because summarize has already added up the credits of its
    // lines.
    for (const PatientRefund& refund : summary.patientRefunds) {
        lines.push_back("    " + who(refund.patientControlNumber, refund.patientName) + ": " +
                        ediscope::moneyText(refund.amount) + " to refund");
    }
}

void addAdjustmentsLeft(const RunSummary& summary, std::vector<std::string>& lines) {
    if (summary.leftByOptions.empty()) return;
    // The count is of claims, not adjustments: summarize merges a claim's adjustments into one
    // entry with a total and the joined codes.
    lines.push_back("Other adjustments (OA) of the primary payer left on the claim's balance, because \"Other "
                    "Adjustments\" is switched off in the ANSI 835 Import Options: " +
                    claimCount(summary.leftByOptions.size()));
    for (const AdjustmentsLeft& left : summary.leftByOptions) {
        lines.push_back("    " + who(left.patientControlNumber, left.patientName) + ": " +
                        ediscope::moneyText(left.amount) + " (" + left.codes + ") not posted");
    }
}

// Shared by the four lists of ClaimNote. The number after the heading counts notes, so a claim
// with two unknown line references adds 2.
void addClaimNotes(const std::vector<ClaimNote>& notes, const std::string& heading, std::vector<std::string>& lines) {
    if (notes.empty()) return;
    lines.push_back(heading + ": " + std::to_string(notes.size()));
    for (const ClaimNote& note : notes) lines.push_back("    " + who(note.patientControlNumber, note.patientName) + ": " + note.text);
}

void addHeldPatients(const RunSummary& summary, std::vector<std::string>& lines) {
    // The test is on the claims held, not on the list of patients. The list holds every patient
    // the locks found open, even when none of their claims was counted as held, and then nothing
    // is shown.
    if (summary.held == 0) return;
    // This number counts claims while the lines below name patients, so the two can differ: three
    // claims of one open patient give 3 and a single line.
    lines.push_back("Claims held back, because their patient is open: " + std::to_string(summary.held));
    for (const HeldPatient& patient : summary.heldPatients) {
        const std::string number = "patient " + std::to_string(patient.id);
        // A patient whose row gave no name is shown as "patient 17", one with a name as "Doe, Jane
        // (patient 17)".
        lines.push_back("    " + (patient.name.empty() ? number : patient.name + " (" + number + ")") + ": " +
                        whereOpen(patient));
    }
}

// One line a count, with the claims held back named under theirs.
std::vector<std::string> summaryLines(const RunSummary& summary) {
    // The posted count is shown even when it is 0. Every other section appears only when it has
    // something to tell, so a plain run closes with this one line.
    std::vector<std::string> lines = {"Claims posted: " + std::to_string(summary.posted)};
    addHeldBackClaims(summary, lines);
    addSetAsideClaims(summary, lines);
    addHeldPatients(summary, lines);
    if (summary.nothingNew > 0) {
        lines.push_back("Claims with nothing new to post (posted before, denied or skipped by the options; the 835 "
                        "report shows each line's status): " +
                        std::to_string(summary.nothingNew));
    }
    addClaimsNotInQuorvia(summary, lines);
    addClaimNotes(summary.reversalsOfNothing,
                  "Reversals (claim status 22) that take back nothing, because nothing of what they reverse was "
                  "posted (a denial posts nothing): nothing of them was posted",
                  lines);
    addClaimNotes(summary.writeOffsTakenBack, "Denials' write-offs taken back by the payments that correct them", lines);
    addPatientRefunds(summary, lines);
    addClaimNotes(summary.restatements,
                  "Later payers' statements of what the payer before them paid and adjusted, unlike what is on file "
                  "(their own payment was posted)",
                  lines);
    addClaimNotes(summary.unknownReferences,
                  "Line references (REF*6R) that name no line of their claim (the line was looked for by procedure "
                  "code and date instead)",
                  lines);
    addAdjustmentsLeft(summary, lines);
    if (summary.repeated > 0) {
        lines.push_back("Claim payments the remittance repeats with the same amounts, posted once: " +
                        std::to_string(summary.repeated));
    }
    return lines;
}

// What the user can do about the claims held back.
std::string heldBackAdvice(const RunSummary& summary) {
    // Each paragraph brings its own blank line in front, so tellSummary can append the result as
    // it is, and an empty result adds nothing to the message.
    std::string text;
    // Quorvia holds a patient while it shows it: going on to a new patient (F2) or another one lets
    // it go, after asking about unsaved changes.
    if (summary.held > 0) {
        // The wording follows the number of patients, not of claims: one patient with three held
        // claims still reads "the patient is" and "it".
        const bool one = summary.heldPatients.size() == 1;
        text += "\r\n\r\nThe held-back claims stay staged.  In Quorvia, where " + std::string(one ? "the patient is" : "each patient is") +
                " open, press F2 (New Patient) or go to another patient: that lets " + (one ? "it" : "them") +
                " go.  Then choose \"Apply Payments into Quorvia\" again to post them.";
    }
    if (!summary.heldBack.empty()) {
        text += "\r\n\r\nNothing of a claim held back whole was posted; under each reason is the step that helps.";
    }
    if (!summary.setAside.empty()) {
        text += "\r\n\r\nNothing of a claim set aside was staged, so nothing of it was posted.  Ask the payer for a "
                "corrected remittance and post that, or post the claim by hand on its line item payments from the 835 "
                "report.";
    }
    // Asks for payments that carry money rather than for a filled list: a denial that names no
    // claim here is listed above, but there is no money to place or return.
    if (summary.paidNotInQuorvia() > 0) {
        text += "\r\n\r\nThe money of a claim payment that names no claim in Quorvia is in the 835 report under its "
                "patient control number.  Find the patient in Quorvia: where the claim was deleted since it was "
                "billed, post the amount by hand on the patient's claim or account; where the patient is not yours, "
                "return the money to the payer.";
    }
    if (!summary.reversalsOfNothing.empty()) {
        text += "\r\n\r\nA reversal that takes back nothing needs nothing posted by hand: the payer's correction of "
                "its claim, in this remittance or a later one, is posted as any payment is.";
    }
    if (!summary.patientRefunds.empty()) {
        text += "\r\n\r\nThe payer's money was posted.  Each patient credit above is what the patient paid beyond "
                "what is left of the charge: refund it, or leave it on the patient's account.";
    }
    if (!summary.restatements.empty()) {
        text += "\r\n\r\nWhere a later payer states more paid and adjusted by the payer before it than is on file, "
                "that payer's payment may be missing from the claim: check its remittance and post what is missing "
                "by hand on the line's line item payments.  What is left of the line stays due.";
    }
    if (!summary.leftByOptions.empty()) {
        text += "\r\n\r\nEach other adjustment left unposted is still owed on its claim.  Post it by hand as "
                "\"Other Adj\" on the claim's line item payments, or switch \"Other Adjustments\" on in the ANSI 835 "
                "Import Options and choose \"Apply Payments into Quorvia\" again: what was posted is not posted twice.";
    }
    return text;
}

}  // namespace

// Turns the results of the earlier steps into counts and lists, and shows nothing itself. Claims
// are first sorted into one outcome each. The notes, refunds and adjustments are then gathered by
// claim ID, with names taken from the balances, and the open patients are looked up last.
RunSummary summarize(qv::Database& db, const Remittance& remittance, const Balances& balances,
                     const PatientLocks& locks, const HeldClaims& held, const ClaimFit& fit,
                     const std::vector<UnknownReference>& unknownReferences, const Posted& posted,
                     const std::vector<ediscope::SetAsideClaim>& setAside) {
    RunSummary result;
    result.setAside = setAside;
    // The entry is filled by position, so the three values must stay in the order in which
    // UnpostedClaimPayment declares its fields.
    for (const ClaimNotOnFile& payment : balances.notOnFile)
        result.notInQuorvia.push_back({payment.patientControlNumber, payment.patientName, payment.paid});
    std::unordered_set<std::int64_t> counted;   // the claims told of already
    // There can be no more distinct claims than claim payments, so the set need not grow during
    // the loop.
    counted.reserve(remittance.claimPayments.size());
    for (const ClaimPayment& payment : remittance.claimPayments) {
        // A payment whose claim is not among the remittance's claims is left out of all the counts
        // below.
        if (!remittance.claims.count(payment.claimFid)) continue;
        // Tested before the claim is marked as counted, so a repeat adds to this number only and
        // never uses up its claim's turn. Two different payments of one claim plus a repeat of the
        // first give 1 repeated and one outcome for the claim.
        if (balances.repeatedLinks.count(payment.link)) {
            ++result.repeated;
        } else if (counted.insert(payment.claimFid).second) {
            // The order decides where a claim lands when several apply. One held back whole whose
            // patient is also open is listed with its reasons and not counted as held. Being held
            // comes before being posted, and what is left over has nothing new.
            if (held.heldBack.count(payment.claimFid)) result.heldBack.push_back(held.heldBack.at(payment.claimFid));
            else if (held.patientOpen.count(payment.claimFid)) ++result.held;
            else if (posted.claims.contains(payment.claimFid)) ++result.posted;
            else ++result.nothingNew;
        }
    }
    // Told once, by the run that posts the payer's money: a rerun posts nothing and owes nothing new.
    const auto postedHere = [&](std::int64_t claimId) { return !held.contains(claimId) && posted.claims.contains(claimId); };
    // Adds a note without asking what became of the claim, so the caller must decide that first. A
    // claim with no entry in namesOf keeps both names empty, and the note is still told.
    const auto noteOf = [&](std::vector<ClaimNote>& notes, std::int64_t claimId, std::string text) {
        ClaimNote& added = notes.emplace_back();
        const auto named = balances.namesOf.find(claimId);
        if (named != balances.namesOf.end()) std::tie(added.patientControlNumber, added.patientName) = named->second;
        added.text = std::move(text);
    };
    // The guarded form, for notes that make sense only on a claim this run posted. Notes also told
    // of held claims call noteOf directly after a test of their own.
    const auto note = [&](std::vector<ClaimNote>& notes, std::int64_t claimId, std::string text) {
        if (postedHere(claimId)) noteOf(notes, claimId, std::move(text));
    };
    for (const auto& [claimId, amount] : posted.writeOffsTakenBack)
        note(result.writeOffsTakenBack, claimId, "the denial's write-off of " + ediscope::moneyText(amount) + " taken back");
    for (const Restatement& restatement : fit.restatements) {
        const qv::Currency difference = restatement.stated - restatement.onFile;
        // The sign picks the word and the amount is then shown without it: 80 stated against 100
        // on file is a difference of -20, told as 20 less.
        const bool more = difference > qv::Currency();
        note(result.restatements, restatement.claimId,
             "service line " + restatement.line + ": the later payer states " + ediscope::moneyText(restatement.stated) +
                 " paid and adjusted by the payer before it, " + ediscope::moneyText(restatement.onFile) +
                 " is on file, " + ediscope::moneyText(more ? difference : qv::Currency() - difference) +
                 (more ? " more" : " less"));
    }
    // A reference that names no line is told whenever its claim is posted or held back: it may be
    // why the claim is held.
    for (const UnknownReference& reference : unknownReferences) {
        // A claim with nothing new, or one held only because its patient is open, gets no note
        // here.
        if (!postedHere(reference.claimId) && !held.heldBack.count(reference.claimId)) continue;
        noteOf(result.unknownReferences, reference.claimId,
             reference.number + " of service line " + (reference.procedure.empty() ? std::string("without a procedure") : reference.procedure) +
                 " of " + (reference.serviceDate ? qv::locale::formatShortDate(reference.serviceDate->dateOnly()) : std::string("no date")));
    }
    // Told whenever its claim is posted, has nothing new or is held back whole: what a clerk would
    // otherwise post by hand for it is wrong in each case.
    for (const ReversalOfNothing& reversal : balances.reversalsOfNothing) {
        if (held.patientOpen.count(reversal.claimId)) continue;
        noteOf(result.reversalsOfNothing, reversal.claimId,
               "the reversal under the payer claim number " + reversal.payerClaimNumber.value_or("(none)") + " takes back " +
                   reversedInWords(reversal.reverses));
    }
    // Adds up the credits of a claim's lines: 15 on one and 10 on another make one refund of 25.
    // The map also puts the refunds in order of claim ID, the same on each run.
    std::map<std::int64_t, qv::Currency> credits;
    for (const PatientCredit& credit : fit.patientCredits)
        if (postedHere(credit.claimId)) credits[credit.claimId] += credit.amount;
    for (const auto& [claimId, amount] : credits) {
        PatientRefund refund;
        const auto named = balances.namesOf.find(claimId);
        if (named != balances.namesOf.end()) std::tie(refund.patientControlNumber, refund.patientName) = named->second;
        refund.amount = amount;
        result.patientRefunds.push_back(std::move(refund));
    }
    // Collects by claim ID as the credits do. Amounts are added, while codes are joined in the
    // order found, one for each adjustment, so a code used on two lines appears twice.
    std::map<std::int64_t, AdjustmentsLeft> left;
    for (const AdjustmentLeft& adjustment : posted.leftByOptions) {
        AdjustmentsLeft& claim = left[adjustment.claimId];
        claim.amount += adjustment.amount;
        claim.codes += (claim.codes.empty() ? "" : ", ") + adjustment.code;
    }
    // The entries are moved out, so the map must not be read after this loop. The names are filled
    // in just before, once for each claim.
    for (auto& [claimId, claim] : left) {
        const auto named = balances.namesOf.find(claimId);
        if (named != balances.namesOf.end()) std::tie(claim.patientControlNumber, claim.patientName) = named->second;
        result.leftByOptions.push_back(std::move(claim));
    }
    // Prepared once and run again for each open patient, with only the ID changing.
    qv::Statement name =
        db.prepare(R"(SELECT "PatientLastName", "PatientFirstName", "PatientMI" FROM "Patient Table" WHERE "PatientID" = ?1)");
    for (std::int64_t patient : locks.openElsewhere) {
        HeldPatient entry;
        entry.id = patient;
        // The statement was stepped for the patient before, and must be reset before a new value
        // is bound to it.
        name.reset();
        name.bind(1, patient);
        // With no row for the ID the name stays empty, and the message falls back to the patient's
        // number.
        if (name.step()) entry.name = qv::DisplayPersonName(name.getText(0), name.getText(1), name.getText(2));
        entry.holder = PatientLockHolderOf(static_cast<long>(patient));
        result.heldPatients.push_back(std::move(entry));
    }
    return result;
}

// Returns no heading, and nothing at all for an empty list, so each caller words its own. Every
// problem gets its own line, indented under its claim.
std::vector<std::string> setAsideLines(const std::vector<ediscope::SetAsideClaim>& claims) {
    std::vector<std::string> lines;
    for (const ediscope::SetAsideClaim& claim : claims) {
        lines.push_back("    " + who(claim.patientControlNumber, claim.patientName) + ":");
        for (const std::string& problem : claim.problems) lines.push_back("        " + problem);
    }
    return lines;
}

void tellSummary(const RunSummary& summary) {
    // Adds everything that kept money from being posted: 2 claims of open patients, 1 held back
    // whole, 0 set aside and 1 paid but not in Quorvia make 4. Claims with nothing new and
    // repeated payments are not part of it.
    const std::size_t heldBack = summary.held + summary.heldBack.size() + summary.setAside.size() + summary.paidNotInQuorvia();
    // Nothing posted is tested first, so it wins even when claims were held back. A rerun that
    // finds only claims posted before also gets this headline.
    const std::string headline = summary.posted == 0 ? "Nothing was posted"
                                 : heldBack > 0      ? "Posted in part"
                                                     : "Import Complete";
    // The same condition that gives the headline "Posted in part". Only then does the status line
    // carry the number, as in "Posted in part: 4 claims held back".
    const bool partly = heldBack > 0 && summary.posted > 0;
    SetStatus(partly ? headline + ": " + claimCount(heldBack) + " held back" : headline);
    // The line end here and the one in front of each summary line together leave a blank line
    // under the headline.
    std::string text = headline + ".\r\n";
    for (const std::string& line : summaryLines(summary)) text += "\r\n" + line;
    text += heldBackAdvice(summary);
    qv::Message message;
    message.text = text;
    message.caption = ediscope::ProgramTitle();
    // Adjustments left by the options ask for a warning too, though they are not in the held-back
    // number: a run can read "Import Complete" and still show the warning icon.
    message.icon = heldBack > 0 || summary.posted == 0 || !summary.leftByOptions.empty() ? qv::MessageIcon::Warning
                                                                                          : qv::MessageIcon::Information;
    qv::messages().show(message);
}

}  // namespace modApplyPayments::posting
