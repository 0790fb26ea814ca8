// The claims a remittance does not fit, held back whole before anything is posted: a claim an
// earlier remittance already paid, a service line that takes no billed line of its own, charges
// that are not the bill's, a third payer's payment. Posting any of them would pay a claim twice,
// drop money that has no line to go to, or credit a line beyond its charge. A later payer's
// restatement of the payer before it, a denial's write-off its correction takes back, and a
// patient's payment beyond the patient's share are no such fault. The denials' write-offs are
// taken back here too, once the claims that fit are known.
#include "ediscope/posting/PostingRun.h"

#include "ediscope/model/RemittanceBalance.h"
#include "ediscope/model/clsServiceLinePayment.h"
#include "ediscope/posting/StagedBalance.h"
#include "ediscope/posting/modApplyPayments.h"
#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"
#include "platform/types/Utf8Text.h"
#include "quorvia/base/ModifierSet.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <tuple>

namespace modApplyPayments::posting {

namespace {

// A sum past the range of money comes only from amounts no claim can have; the balance check
// holds such a claim back, and its sum must not end the run for the others.
void addCapped(qv::Currency& sum, qv::Currency amount) {
    try {
        sum += amount;
    } catch (const qv::InvalidMoney&) {
        sum = qv::Currency::fromRaw(amount.raw() < 0 ? INT64_MIN : INT64_MAX);
    }
}

std::string money(const std::optional<qv::Currency>& amount) {
    return amount ? ediscope::moneyText(*amount) : std::string("none");
}

std::string dateInWords(const std::optional<qv::DateValue>& date) {
    return date ? qv::locale::formatShortDate(date->dateOnly()) : std::string("no date");
}

std::string describe(const StagedServiceLine& line) {
    return "service line " + (line.procedure.empty() ? std::string("without a procedure") : line.procedure) + " of " +
           dateInWords(line.serviceDate) + " (charge " + money(line.charge) + ", paid " + money(line.paid) + ")";
}

// The payment classes a claim payment's earlier postings would be in: a primary payer's payment
// and adjustments, or a secondary payer's payment. A secondary payer's remittance for a claim the
// primary paid is the next step of the claim, not a repeat.
bool sameFamily(const std::string& rowClass, const char* paymentClass) {
    if (paymentClass == std::string_view(SecInsPmt)) return rowClass == SecInsPmt;
    return rowClass == InsurancePmt || rowClass == ContractAdj || rowClass == OtherAdj;
}

// As the payment pass compares a row's trace number: without case.
bool sameReference(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return qv::textscan::equalsIgnoringCase(a.value_or(std::string()), b.value_or(std::string()));
}
bool sameReference(const RowText& a, const std::optional<std::string>& b) {
    return qv::textscan::equalsIgnoringCase(a ? std::string_view(*a) : std::string_view(), b ? std::string_view(*b) : std::string_view());
}

// The older schema's payment columns of the payer a claim payment is from: its amount, its
// first trace number and its latest date.
struct PayerColumns {
    const std::optional<qv::Currency>& amount;
    const std::optional<std::string>& reference;
    const std::optional<std::string>& date;
    bool holdsPayment() const { return amount && amount->raw() != 0; }
};

PayerColumns payerColumns(const Line& line, const char* paymentClass) {
    const LineColumns& columns = line.columns();
    if (paymentClass == std::string_view(InsurancePmt)) return {columns.col2, columns.textCol4, columns.textCol3};
    return {columns.col6, columns.textCol9, columns.textCol8};
}

// A payer corrects a claim it paid by reversing that payment (claim status 22) and paying the
// claim again under a new payer claim number; the primary payment that gave the claim its
// original reference (OriginalRefNo) is the one the reversal takes back. Posting holds back every
// reversal of what was posted, so the payment found earlier stands only until the clerk posts the
// reversal by hand: the correction names it, with the reversal's step. None where the claim numbers do not
// say so: a resend under the same number, a secondary payer's (the reference is the primary's),
// a reference cut to its column that the new number begins with.
std::optional<HeldReason> correctsEarlierPayment(const FitInputs& in, const ClaimPayment& payment, const char* paymentClass,
                                                 const std::string& paidBefore) {
    const auto claim = in.claims.find(payment.claimFid);
    if (paymentClass != std::string_view(InsurancePmt) || claim == in.claims.end() || !claim->second.originalRef ||
        !payment.payerControlNumber || qv::textscan::trimBlanks(*payment.payerControlNumber).empty()) {
        return std::nullopt;
    }
    const std::string& reference = *claim->second.originalRef;
    const std::string& number = *payment.payerControlNumber;
    if (qv::textscan::startsWithIgnoringCase(number, reference)) return std::nullopt;
    return HeldReason{paidBefore + " under the payer claim number " + reference + ", which this payment under " + number +
                          " corrects: the payer takes that payment back with a reversal (claim status 22), which "
                          "posting holds back; a reversal and its correction are posted by hand",
                      StagedBalance::ReversalPostedByHand};
}

// What an earlier remittance posted on the line, in words: the first row of another check. A
// zero-pay denial paid nothing: the payment that corrects it takes its write-off back.
std::optional<HeldReason> paidBefore(const FitInputs& in, const ClaimPayment& payment, const Line& line,
                                     const char* paymentClass, const std::optional<std::string>& trace,
                                     const std::set<std::string>& denials) {
    const std::string step =
        "where the payer pays the claim again, post the difference by hand on the claim's line item payments; "
        "otherwise leave it: the earlier payment stands";
    const auto told = [&](const std::string& text) {
        std::optional<HeldReason> correction = correctsEarlierPayment(in, payment, paymentClass, text);
        return correction ? *correction : HeldReason{text, step};
    };
    if (in.schema == Schema::LineColumns) {
        const PayerColumns columns = payerColumns(line, paymentClass);
        if (!columns.holdsPayment() || sameReference(columns.reference, trace)) return std::nullopt;
        return told("paid before by check " + columns.reference.value_or("(no number)") + " of " +
                    columns.date.value_or("no date"));
    }
    const auto found = in.rows.find(line.id);
    if (found == in.rows.end()) return std::nullopt;
    for (const PaymentRow& row : found->second) {
        if (!sameFamily(row.paymentClass, paymentClass) || sameReference(row.ref1, trace)) continue;
        if (row.ref1 && denials.count(*row.ref1)) continue;
        return told("paid before by check " + row.ref1.value_or("(no number)") + " of " + dateInWords(row.date));
    }
    return std::nullopt;
}

// On the older schema a denial's write-off stays in the line's adjustment columns: it is named,
// and the clerk takes it back by hand before posting the correction.
std::optional<HeldReason> writtenOffByDenial(const Line& line, const char* paymentClass,
                                             const std::optional<std::string>& trace) {
    const PayerColumns columns = payerColumns(line, paymentClass);
    const qv::Currency writtenOff = orZero(line.columns().col3) + orZero(line.columns().col4);
    if (columns.holdsPayment() || !columns.reference || sameReference(columns.reference, trace) || writtenOff.raw() == 0)
        return std::nullopt;
    return HeldReason{"written off by the denial of check " + *columns.reference + " of " + columns.date.value_or("no date") +
                          " (" + ediscope::moneyText(writtenOff) + " of adjustments, nothing paid)",
                      "in Quorvia, clear the denial's contractual and other adjustment on the claim's lines, then "
                      "choose \"Apply Payments into Quorvia\" again"};
}

void addOnce(std::vector<HeldReason>& reasons, HeldReason reason) {
    if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) reasons.push_back(std::move(reason));
}

// What is on the line besides this remittance's own rows (a rerun finds those): earlier
// remittances, the patient, the clerk; a denial's write-off, which the payment takes back, does
// not count. None where the older columns hold this remittance's payment already: the run posts
// nothing new there.
struct Credited {
    qv::Currency total, byPatient;
};

std::optional<Credited> creditedBefore(const FitInputs& in, const Line& line, const char* paymentClass,
                                       const std::optional<std::string>& trace, const std::set<std::string>& denials) {
    if (in.schema == Schema::LineColumns) {
        const PayerColumns columns = payerColumns(line, paymentClass);
        if (columns.holdsPayment() && sameReference(columns.reference, trace)) return std::nullopt;
        return Credited{line.amountPaid.value_or(qv::Currency{}), orZero(line.columns().col1)};
    }
    Credited sum;
    const auto found = in.rows.find(line.id);
    if (found == in.rows.end()) return sum;
    for (const PaymentRow& row : found->second) {
        if (sameReference(row.ref1, trace) || (row.ref1 && denials.count(*row.ref1))) continue;
        addCapped(sum.total, orZero(row.amount));
        if (row.paymentClass == PatientPmt) addCapped(sum.byPatient, orZero(row.amount));
    }
    return sum;
}

// What the remittance credits the line: its payment and the adjustments that become rows, less
// what a later payer only restates of the payer before it.
qv::Currency creditOf(const FitInputs& in, const ClaimPayment& payment, const StagedServiceLine& serviceLine,
                      const Line& line, const std::optional<std::string>& trace) {
    qv::Currency credit = orZero(serviceLine.paid);
    const auto rows = in.rows.find(line.id);
    const std::vector<PaymentRow>* onLine = rows == in.rows.end() ? nullptr : &rows->second;
    for (const StagedLineAdjustment& adjustment : serviceLine.adjustments) {
        if (adjustment.rowClass == nullptr ||
            restatesEarlierPayer(in.schema, payment.statusCode, line, onLine, trace, adjustment.rowClass,
                                 adjustment.reason, adjustment.amount)) {
            continue;
        }
        addCapped(credit, adjustment.amount);
    }
    return credit;
}

bool beyondCharge(qv::Currency before, qv::Currency credit, qv::Currency charge) {
    try {
        return before + credit > charge;
    } catch (const qv::InvalidMoney&) {
        return true;   // past the range of money: no bill comes near it
    }
}

// What is left of the line's charge once what was credited before is taken off: the amount a
// later payer is sent (its SVC02 when it names only that).
std::optional<qv::Currency> leftOnLine(const Line& line, const std::optional<Credited>& before) {
    if (!line.charges || !before) return std::nullopt;
    try {
        return *line.charges - before->total;
    } catch (const qv::InvalidMoney&) {
        return std::nullopt;
    }
}

// "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

std::string countWord(std::size_t count) {
    static const char* const words[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return count < std::size(words) ? words[count] : std::to_string(count);
}

HeldReason modifierGuess(const StagedServiceLine& serviceLine) {
    return {"the payment for " + serviceLine.procedure + " matches " + countWord(serviceLine.guessedLines.size()) +
                " billed lines, " + listed(serviceLine.guessedLines) + ": the remittance's " + describe(serviceLine) +
                " names no modifier to tell which was paid",
            "find on the payer's paper remittance or web portal which of them was paid and post the payment by hand "
            "on that line's line item payments; or ask the payer for a corrected remittance that names the modifier"};
}

// What the payer before a later one paid and adjusted on the line as the file holds it: the
// primary payer's rows of other checks, or the older schema's primary columns.
qv::Currency earlierPayerOnFile(const FitInputs& in, const Line& line, const std::optional<std::string>& trace) {
    if (in.schema == Schema::LineColumns) {
        const LineColumns& columns = line.columns();
        return orZero(columns.col2) + orZero(columns.col3) + orZero(columns.col4);
    }
    qv::Currency sum;
    const auto rows = in.rows.find(line.id);
    if (rows == in.rows.end()) return sum;
    for (const PaymentRow& row : rows->second)
        if (sameFamily(row.paymentClass, InsurancePmt) && !sameReference(row.ref1, trace)) addCapped(sum, orZero(row.amount));
    return sum;
}

// A later payer's statement of the payer before it, where it carries that payer's adjudication
// (reason 23): the adjustments that restate it, summed.
std::optional<qv::Currency> statedOfEarlierPayer(const FitInputs& in, const ClaimPayment& payment,
                                                 const StagedServiceLine& serviceLine, const Line& line,
                                                 const std::optional<std::string>& trace) {
    const auto rows = in.rows.find(line.id);
    const std::vector<PaymentRow>* onLine = rows == in.rows.end() ? nullptr : &rows->second;
    bool priorAdjudication = false;
    qv::Currency stated;
    for (const StagedLineAdjustment& adjustment : serviceLine.adjustments) {
        const bool reason23 = adjustment.reason && qv::textscan::trimBlanks(*adjustment.reason) == "23";
        priorAdjudication = priorAdjudication || reason23;
        if (reason23 || (adjustment.rowClass != nullptr &&
                         restatesEarlierPayer(in.schema, payment.statusCode, line, onLine, trace, adjustment.rowClass,
                                              adjustment.reason, adjustment.amount))) {
            addCapped(stated, adjustment.amount);
        }
    }
    if (!priorAdjudication) return std::nullopt;
    return stated;
}

const std::string AskForCorrection = "ask the payer for a corrected remittance, and post that";
const std::string CorrectTheReference =
    "ask the payer for a corrected remittance whose REF*6R names the line it pays, and post that; or post the "
    "payment by hand on the line item payments of the line it pays";
const std::string CheckTheBill =
    "check the claim's billed lines in Quorvia (procedure code, date of service, charge); where the bill is wrong, "
    "correct it, analyze the file again and post it; else ask the payer for a corrected remittance";

// What the check of a claim payment's service lines found.
struct ServiceLineFindings {
    std::vector<HeldReason>& reasons;   // of the claim payment
    qv::Currency leftOnMatched;         // of the charges of the lines matched, before the payment
    std::vector<PatientCredit> credits;
    std::vector<Restatement> restatements;
};

std::string foundBy(const StagedServiceLine& serviceLine) {
    return serviceLine.byReference ? "by its REF*6R" : "by its procedure code and date";
}

// Two service lines on one billed line: what helps depends on what found the line for each. Two
// references naming one line are the remittance's fault; twins the passes cannot tell apart may
// be billed right.
std::string sameLineStep(const StagedServiceLine& serviceLine, const StagedServiceLine& other) {
    if (serviceLine.byReference || other.byReference) return AskForCorrection;
    return "where the claim bills a line for each of them (the same procedure code, date and charge), post their "
           "payments by hand on the line item payments of the lines they pay; where it bills fewer, correct the bill, "
           "analyze the file again and post it";
}

// "20610-RT", "E0260-RR KX", "93000": the modifiers as the codes they name, however a side keeps
// them, in its order.
std::string withModifiers(const std::string& code, const std::string& modifiers) {
    const std::string codes = qv::modifierCodesText(modifiers);
    return codes.empty() ? code : code + "-" + codes;
}

std::optional<qv::DateValue> dateOfJulianDay(std::int32_t day) {
    return day == 0 ? std::nullopt : qv::DateValue::fromJulianDay(day);
}

// The dates of service the service line states itself (DTM 472, or 150 and 151), where they are
// not those of the billed line its reference names: "2/12/2024", "2/1/2024 to 2/29/2024". An
// end the same as the start (DTM 472) is not weighed against a line billed for a span; none
// where the line states no date of its own or the dates agree.
std::optional<std::string> otherDatesOfService(const StagedServiceLine& serviceLine) {
    const BilledDates& billed = serviceLine.referencedDates;
    const std::optional<qv::DateValue> start =
        serviceLine.ownDates & clsServiceLinePayment::OwnServiceStart ? serviceLine.serviceDate : std::nullopt;
    std::optional<qv::DateValue> end =
        serviceLine.ownDates & clsServiceLinePayment::OwnServiceEnd ? serviceLine.serviceEnd : std::nullopt;
    if (end && start && end->dateOnly() == start->dateOnly()) end.reset();
    const std::int32_t billedEnd = billed.to != 0 ? billed.to : billed.from;
    const bool otherStart = start && billed.from != 0 && start->julianDay() != billed.from;
    const bool otherEnd = end && billedEnd != 0 && end->julianDay() != billedEnd;
    if (!otherStart && !otherEnd) return std::nullopt;
    if (!end) return dateInWords(start);
    return (start ? dateInWords(start) : dateInWords(dateOfJulianDay(billed.from))) + " to " + dateInWords(end);
}

// Where the service line's REF*6R names a line that bills another procedure than the remittance
// says was billed (SVC06 where the payer paid another, else SVC01), other modifiers where both
// name some, or another date of service where the service line states its own, the remittance is
// at odds with itself: which line it pays is not known. A remittance that names no modifier leaves
// the reference to tell the line. Codes are compared without case and modifiers as the sets of
// codes they name, from the column the schema's passes read.
std::optional<HeldReason> referenceContradicted(const FitInputs& in, const StagedServiceLine& serviceLine, const Line& line) {
    const BilledCode* billed = serviceLine.referencedCode;
    if (!serviceLine.byReference || billed == nullptr) return std::nullopt;
    const bool recoded = !serviceLine.billedProcedure.empty();
    const std::string& code = recoded ? serviceLine.billedProcedure : serviceLine.procedure;
    const std::string& modifiers = recoded                           ? serviceLine.billedModifiers
                                   : in.schema == Schema::LineColumns ? serviceLine.originalModifiers
                                                                      : serviceLine.modifiers;
    const bool otherCode = !code.empty() && !billed->code.empty() && !qv::textscan::equalsIgnoringCase(code, billed->code);
    const std::string paidSet = qv::modifierSetKey(modifiers), billedSet = qv::modifierSetKey(billed->modifiers);
    const bool otherModifiers = !paidSet.empty() && !billedSet.empty() && paidSet != billedSet;
    const std::optional<std::string> otherDates = otherDatesOfService(serviceLine);
    if (!otherCode && !otherModifiers && !otherDates) return std::nullopt;
    std::string said;
    if (otherCode || otherModifiers) {
        const std::string paid = withModifiers(code, modifiers);
        said = recoded ? "says " + paid + " was billed (SVC06)" : "pays " + paid + " (SVC01)";
    }
    if (otherDates) said += (said.empty() ? "pays it for " : " for ") + *otherDates + " (its DTM)";
    return HeldReason{describe(serviceLine) + ": its REF*6R names " + in.lineNames.of(line) + " as " +
                          withModifiers(billed->code, billed->modifiers) + ", but the remittance " + said,
                      CorrectTheReference};
}

// Why a service line takes no billed line where every line of its procedure code and date is
// named by the REF*6R of another (its `linesTakenBy`, each named where it is among the claim
// payment's `serviceLines`).
HeldReason takenByReferences(const FitInputs& in, const StagedServiceLine& serviceLine,
                             const std::vector<const StagedServiceLine*>& serviceLines) {
    std::vector<std::string> takers;
    bool contradicted = false;
    for (const std::int64_t id : serviceLine.linesTakenBy) {
        const auto taker = std::find_if(serviceLines.begin(), serviceLines.end(),
                                        [id](const StagedServiceLine* other) { return other->id == id; });
        if (taker == serviceLines.end()) continue;
        takers.push_back(describe(**taker));
        const Line* line = in.lines.find((*taker)->lineId);
        contradicted = contradicted || (line != nullptr && referenceContradicted(in, **taker, *line));
    }
    // A payment of another's line by its reference is the payer's to correct; two payments of
    // one procedure where the bill holds one line may be the bill's.
    return {describe(serviceLine) + " matches no billed line of the claim left: each line of its procedure code and "
                "date is named by the REF*6R of " +
                (takers.empty() ? std::string("another service line") : listed(takers)),
            contradicted ? AskForCorrection : CheckTheBill};
}

// The billed line a service line takes: one of the claim's own that no other service line of the
// remittance takes (`taken`, with the service line that took it); none where it takes none, with
// the reason.
const Line* lineTaken(const FitInputs& in, const ClaimPayment& payment, const StagedServiceLine& serviceLine,
                      const std::vector<const StagedServiceLine*>& serviceLines,
                      std::map<std::int64_t, const StagedServiceLine*>& taken, std::vector<HeldReason>& reasons) {
    if (!serviceLine.guessedLines.empty()) {
        reasons.push_back(modifierGuess(serviceLine));
        return nullptr;
    }
    const Line* line = in.lines.find(serviceLine.lineId);
    if (line == nullptr || line->claimId != payment.claimFid) {
        if (!serviceLine.linesTakenBy.empty()) {
            reasons.push_back(takenByReferences(in, serviceLine, serviceLines));
        } else {
            reasons.push_back({describe(serviceLine) + " matches no billed line of the claim", CheckTheBill});
        }
        return nullptr;
    }
    const auto [first, added] = taken.emplace(line->id, &serviceLine);
    if (!added) {
        const StagedServiceLine& other = *first->second;
        reasons.push_back({describe(serviceLine) + " matches the same billed line as another service line of the remittance, " +
                               describe(other) + ": both are matched to " + in.lineNames.of(*line) + ", the other " +
                               foundBy(other) + " and this one " + foundBy(serviceLine),
                           sameLineStep(serviceLine, other)});
        return nullptr;
    }
    return line;
}

// A later payer's statement of what the payer before it did to the line, where it differs from
// what is on file.
void noteRestatement(const FitInputs& in, const ClaimPayment& payment, const StagedServiceLine& serviceLine,
                     const Line& line, const std::optional<std::string>& trace, std::vector<Restatement>& restatements) {
    const std::optional<qv::Currency> stated = statedOfEarlierPayer(in, payment, serviceLine, line, trace);
    const qv::Currency onFile = earlierPayerOnFile(in, line, trace);
    if (!stated || *stated == onFile) return;
    restatements.push_back({payment.claimFid,
                            (serviceLine.procedure.empty() ? std::string("without a procedure") : serviceLine.procedure) +
                                " of " + dateInWords(serviceLine.serviceDate),
                            *stated, onFile});
}

// What the service line credits the line with against its charge and what was credited `before`:
// beyond the charge by the patient's own payments alone it is a credit to refund, beyond it by
// the payers' it is a reason to hold the claim back.
void checkCredit(const FitInputs& in, const ClaimPayment& payment, const char* paymentClass,
                 const std::optional<std::string>& trace, const StagedServiceLine& serviceLine, const Line& line,
                 const Credited& before, ServiceLineFindings& found) {
    const qv::Currency credit = std::max(creditOf(in, payment, serviceLine, line, trace), orZero(serviceLine.paid));
    if (!beyondCharge(before.total, credit, *line.charges)) return;
    if (!beyondCharge(before.total - before.byPatient, credit, *line.charges)) {
        // Only the patient's own payments take it beyond: the payer's money is right.
        found.credits.push_back({payment.claimFid, before.total + credit - *line.charges});
        return;
    }
    if (in.schema == Schema::LineColumns) {
        if (std::optional<HeldReason> denial = writtenOffByDenial(line, paymentClass, trace)) {
            addOnce(found.reasons, std::move(*denial));
            return;
        }
    }
    found.reasons.push_back({describe(serviceLine) + ": it would credit the billed line with " + money(credit) +
                                 (before.total.raw() != 0 ? " on top of the " + money(before.total) + " credited before"
                                                          : std::string()) +
                                 ", more than its charge of " + money(line.charges),
                             laterPayer(payment.statusCode)
                                 ? "where this payer only restates the payer before it, post its own payment by hand "
                                   "as \"" + std::string(paymentClass) + "\" on the claim's line item payments; else " +
                                       AskForCorrection
                                 : AskForCorrection});
}

// One service line against the billed line it takes and what is posted on that line.
void checkServiceLine(const FitInputs& in, const ClaimPayment& payment, const char* paymentClass,
                      const std::optional<std::string>& trace, const StagedServiceLine& serviceLine, const Line& line,
                      ServiceLineFindings& found) {
    const auto rows = in.rows.find(line.id);
    const std::set<std::string> denials = denialsOnLine(rows == in.rows.end() ? nullptr : &rows->second, paymentClass, trace);
    if (std::optional<HeldReason> before = paidBefore(in, payment, line, paymentClass, trace, denials)) {
        addOnce(found.reasons, std::move(*before));
        return;
    }
    const std::optional<Credited> before = creditedBefore(in, line, paymentClass, trace, denials);
    const std::optional<qv::Currency> left = leftOnLine(line, before);
    if (left) addCapped(found.leftOnMatched, *left);
    const bool later = laterPayer(payment.statusCode);
    // A later payer may name only the amount forwarded to it: what is left of the charge.
    const bool forwarded = later && left && serviceLine.charge == left;
    if (serviceLine.charge && line.charges && *serviceLine.charge != *line.charges && !forwarded) {
        if (serviceLine.byReference) {
            // The reference, not the procedure, led here: the line it names is what posting saw.
            found.reasons.push_back({describe(serviceLine) + ": its REF*6R names " + in.lineNames.of(line) +
                                         ", not the remittance's charge (SVC02) " + money(serviceLine.charge),
                                     CorrectTheReference});
        } else {
            found.reasons.push_back({describe(serviceLine) + ": the remittance's charge (SVC02) " + money(serviceLine.charge) +
                                         " against the bill's " + money(line.charges),
                                     CheckTheBill});
        }
        return;
    }
    if (std::optional<HeldReason> contradicted = referenceContradicted(in, serviceLine, line)) {
        found.reasons.push_back(std::move(*contradicted));
        return;
    }
    if (later) noteRestatement(in, payment, serviceLine, line, trace, found.restatements);
    if (line.charges && before) checkCredit(in, payment, paymentClass, trace, serviceLine, line, *before, found);
}

// The service lines of one claim payment against the bill and what is posted on it.
void checkServiceLines(const FitInputs& in, const ClaimPayment& payment, const char* paymentClass,
                       const std::vector<const StagedServiceLine*>& serviceLines, ServiceLineFindings& found) {
    const std::optional<std::string> trace = referenceText(payment.trace, 20);
    std::map<std::int64_t, const StagedServiceLine*> taken;
    for (const StagedServiceLine* serviceLine : serviceLines) {
        if (const Line* line = lineTaken(in, payment, *serviceLine, serviceLines, taken, found.reasons))
            checkServiceLine(in, payment, paymentClass, trace, *serviceLine, *line, found);
    }
}

// The claim charge (CLP03) against the bill's, where it differs from it: a payer may split a
// claim, and a remittance for some of its lines charges what those lines do; a later payer may
// charge what is left of them. Which lines a guessed service line pays is not known, so neither
// is what they charge.
std::optional<HeldReason> claimChargeUnlikeBill(const FitInputs& in, const ClaimPayment& payment, const Claim& claim,
                                                const std::vector<const StagedServiceLine*>& serviceLines,
                                                qv::Currency leftOnMatched) {
    const bool guessed = std::any_of(serviceLines.begin(), serviceLines.end(),
                                     [](const StagedServiceLine* line) { return !line->guessedLines.empty(); });
    if (guessed || !payment.charge || !claim.totalCharge || *payment.charge == *claim.totalCharge) return std::nullopt;
    qv::Currency matched;
    std::set<std::int64_t> counted;
    for (const StagedServiceLine* serviceLine : serviceLines) {
        const Line* line = in.lines.find(serviceLine->lineId);
        if (line != nullptr && counted.insert(line->id).second) addCapped(matched, line->charges.value_or(qv::Currency{}));
    }
    const bool forwarded = laterPayer(payment.statusCode) && *payment.charge == leftOnMatched;
    if (*payment.charge == matched || forwarded) return std::nullopt;
    return HeldReason{"the remittance's claim charge (CLP03) " + money(payment.charge) + " against the bill's total charge " +
                          money(claim.totalCharge),
                      CheckTheBill};
}

}  // namespace

std::string BilledLineNames::of(const Line& line) {
    const std::string bills = ", which bills " + money(line.charges);
    if (db_ != nullptr) {
        if (!select_) select_ = db_->prepare(R"(SELECT "CPT", "FromDate" FROM "Billing Item Table" WHERE "BillingItemID" = ?1)");
        select_->reset();
        select_->bind(1, line.id);
        if (select_->step()) {
            const std::string code = select_->getText(0);
            return "the " + (code.empty() ? std::string("billed") : code) + " line of " +
                   dateInWords(select_->getOptionalDate(1)) + bills;
        }
    }
    return "the billed line " + std::to_string(line.id) + bills;
}

std::set<std::string> denialsOnLine(const std::vector<PaymentRow>* rows, const char* paymentClass,
                                    const std::optional<std::string>& trace) {
    std::set<std::string> zeroPaid, paid;
    if (rows == nullptr) return zeroPaid;
    for (const PaymentRow& row : *rows) {
        if (row.paymentClass != paymentClass || !row.ref1 || sameReference(row.ref1, trace)) continue;
        (orZero(row.amount).raw() == 0 ? zeroPaid : paid).insert(*row.ref1);
    }
    for (const std::string& ref : paid) zeroPaid.erase(ref);
    return zeroPaid;
}

bool restatesEarlierPayer(Schema schema, const std::string& statusCode, const Line& line,
                          const std::vector<PaymentRow>* rows, const std::optional<std::string>& trace,
                          const char* rowClass, const std::optional<std::string>& reason, qv::Currency amount) {
    if (!laterPayer(statusCode)) return false;
    if (reason && qv::textscan::trimBlanks(*reason) == "23") return true;   // the prior payer's adjudication
    if (schema == Schema::LineColumns) {
        const LineColumns& columns = line.columns();
        const std::optional<qv::Currency>& column = rowClass == std::string_view(ContractAdj) ? columns.col3 : columns.col4;
        return column && column->raw() != 0 && *column == amount;
    }
    if (rows == nullptr) return false;
    const std::optional<std::string> code = reason ? nullIfEmpty(qv::utf8::firstCharacters(*reason, 20)) : std::nullopt;
    return std::any_of(rows->begin(), rows->end(), [&](const PaymentRow& row) {
        return row.paymentClass == rowClass && !sameReference(row.ref1, trace) && row.amount == amount &&
               qv::textscan::equalsIgnoringCase(row.code1.value_or(std::string()), code.value_or(std::string()));
    });
}

void addClaimPaymentFit(const FitInputs& in, const ClaimPayment& payment,
                        const std::vector<const StagedServiceLine*>& serviceLines, ClaimFit& fit) {
    const auto claim = in.claims.find(payment.claimFid);
    if (claim == in.claims.end() || in.repeatedLinks.count(payment.link)) return;
    std::vector<HeldReason> found;
    if (thirdPayer(payment.statusCode)) {
        found.push_back({"a third payer's payment (claim status " + payment.statusCode +
                             "): Quorvia keeps a primary and a secondary payer's payments only",
                         "post it by hand on the claim's line item payments (as \"Other Adj\" with a negative "
                         "amount, or as the office books a third payer), and note the check"});
    }
    const char* paymentClass = paymentClassFor(payment.statusCode);
    if (paymentClass != nullptr) {   // denied and the other statuses post no money
        ServiceLineFindings lines{found, {}, {}, {}};
        checkServiceLines(in, payment, paymentClass, serviceLines, lines);
        if (std::optional<HeldReason> charge = claimChargeUnlikeBill(in, payment, claim->second, serviceLines, lines.leftOnMatched))
            found.push_back(std::move(*charge));
        if (found.empty()) {
            fit.patientCredits.insert(fit.patientCredits.end(), lines.credits.begin(), lines.credits.end());
            fit.restatements.insert(fit.restatements.end(), lines.restatements.begin(), lines.restatements.end());
        }
    }
    if (found.empty()) return;
    std::vector<HeldReason>& claimReasons = fit.doNotFit[payment.claimFid];
    for (HeldReason& reason : found) addOnce(claimReasons, std::move(reason));
}

ClaimFit checkClaimFit(const FitInputs& in) {
    std::map<std::int64_t, std::vector<const StagedServiceLine*>> linesOf;   // by claim payment link
    for (const StagedServiceLine& serviceLine : in.serviceLines) linesOf[serviceLine.claimLink].push_back(&serviceLine);
    ClaimFit fit;
    for (const ClaimPayment& payment : in.claimPayments) addClaimPaymentFit(in, payment, linesOf[payment.link], fit);
    return fit;
}

ClaimFit checkStagedFit(qv::Database& db, MatchedServiceLines matched, Schema schema, const Remittance& remittance,
                        const BilledLines& billed, const Balances& balances, const HeldClaims& held) {
    SetStatus("Checking each claim against the bill and its earlier payments");
    const std::vector<ClaimPayment> none;
    const std::vector<StagedServiceLine> noLines;
    BilledLineNames names(&db);
    const FitInputs inputs{schema, none, remittance.claims, billed.lines, billed.rows, noLines, balances.repeatedLinks, names};
    ClaimFit fit;
    std::vector<const StagedServiceLine*> pointers;
    for (const ClaimPayment& payment : remittance.claimPayments) {
        if (held.contains(payment.claimFid) || !remittance.claims.count(payment.claimFid) ||
            balances.repeatedLinks.count(payment.link)) {
            continue;
        }
        const std::vector<StagedServiceLine> serviceLines = matched.of(payment.link);
        pointers.clear();
        for (const StagedServiceLine& serviceLine : serviceLines) pointers.push_back(&serviceLine);
        addClaimPaymentFit(inputs, payment, pointers, fit);
    }
    return fit;
}

HeldClaims holdBack(HeldClaims beforeFit, std::map<std::int64_t, std::vector<HeldReason>> doNotFit,
                    const Balances& balances) {
    HeldClaims held = std::move(beforeFit);
    for (auto& [claimId, reasons] : doNotFit) {
        HeldBackClaim& claim = held.heldBack[claimId];
        const auto named = balances.namesOf.find(claimId);
        if (named != balances.namesOf.end()) {
            claim.patientControlNumber = named->second.first;
            claim.patientName = named->second.second;
        }
        for (HeldReason& reason : reasons) claim.reasons.push_back(std::move(reason));
    }
    return held;
}

namespace {

// The write-offs the denials' checks made on the line, summed by check, class and reason.
std::map<std::tuple<std::string, std::string, std::optional<std::string>>, qv::Currency> writeOffsOf(
    const std::set<std::string>& denials, const std::vector<PaymentRow>& onLine) {
    std::map<std::tuple<std::string, std::string, std::optional<std::string>>, qv::Currency> writeOffs;
    for (const PaymentRow& row : onLine) {
        if (!row.ref1 || !denials.count(*row.ref1)) continue;
        if (row.paymentClass != ContractAdj && row.paymentClass != OtherAdj) continue;
        writeOffs[{*row.ref1, row.paymentClass, row.code1.optional()}] += orZero(row.amount);
    }
    return writeOffs;
}

// The rows that take back the write-offs of the denials on the line, dated as the correction and
// under the denial's check, by class and reason.
std::vector<RowDecided> takeBackRows(const PostingInputs& run, DecisionSink& decisions, const Line& line,
                                     const std::set<std::string>& denials, const std::vector<PaymentRow>& onLine,
                                     const ClaimPayment& payment) {
    std::vector<RowDecided> rows;
    for (const auto& [key, amount] : writeOffsOf(denials, onLine)) {
        if (amount.raw() == 0) continue;
        PaymentRow& row = rows.emplace_back().row;
        row.claimFid = line.claimId;
        row.paymentClass = std::get<1>(key);
        row.amount = qv::Currency{} - amount;
        row.date = payment.paymentDate ? payment.paymentDate->dateOnly() : run.today;
        row.ref1 = decisions.keep(std::get<0>(key));
        row.code1 = decisions.keep(std::get<2>(key));
    }
    return rows;
}

// Takes back on the line the write-offs of its zero-pay denials, where the claim payment is the
// first posting of its check on the line.
LineDecision takeBackOnLine(const PostingInputs& run, const BilledLinesView& lines, DecisionSink& decisions,
                            const Line& line, const ClaimPayment& payment, const char* paymentClass) {
    LineDecision decided;
    const std::vector<PaymentRow>& onLine = lines.onLine(line.id);
    const std::optional<std::string> trace = referenceText(payment.trace, 20);
    const bool postedHere = std::any_of(onLine.begin(), onLine.end(), [&](const PaymentRow& row) {
        return sameFamily(row.paymentClass, paymentClass) && sameReference(row.ref1, trace);
    });
    if (postedHere) return decided;
    const std::set<std::string> denials = denialsOnLine(&onLine, paymentClass, trace);
    if (denials.empty()) return decided;
    decided.rows = takeBackRows(run, decisions, line, denials, onLine, payment);
    if (decided.rows.empty()) return decided;
    decided.posted.summed = true;
    decided.posted.changed = true;
    decided.posted.adjustmentsWorked = true;
    return decided;
}

// Whether any of the rows read is a write-off under a check.
bool anyWriteOff(const BilledLinesView& lines) {
    return lines.anyRow(
        [](const PaymentRow& row) { return row.ref1 && (row.paymentClass == ContractAdj || row.paymentClass == OtherAdj); });
}

}  // namespace

// A correction's first posting on a line takes back the write-off of each zero-pay denial there,
// row for row by class and reason, dated as the correction and under the denial's check, so that
// the line holds the correction's adjudication alone. A check that posted on the line before
// takes nothing back: re-posting it changes nothing.
Posted takeBackDenials(const PostingInputs& run, const StagedLineMatches& matches, const BilledLinesView& lines,
                       DecisionSink& decisions) {
    // A bill with no write-off on any of the run's lines has nothing to take back: its first
    // remittance, most often, is spared a read of every staged service line.
    Posted posted;
    if (!anyWriteOff(lines)) return posted;
    std::set<std::int64_t> done;   // lines
    forEachStagedLineMatch(run.db, matches, [&](std::int64_t claimLink, std::optional<std::int64_t> lineId) {
        const ClaimPayment* payment = run.remittance.byLink(claimLink);
        if (payment == nullptr) return;
        const char* paymentClass = paymentClassFor(payment->statusCode);
        if (paymentClass == nullptr || run.held.contains(payment->claimFid) || run.repeated(payment->link)) return;
        const Line* line = lines.find(lineId);
        if (line == nullptr || line->claimId != payment->claimFid || !done.insert(line->id).second) return;
        // Nothing posted on it: nothing to take back.
        if (lines.rowsOn(line->id) == nullptr) return;
        LineDecision decided = takeBackOnLine(run, lines, decisions, *line, *payment, paymentClass);
        // What a row takes back is the write-off, negated.
        for (const RowDecided& made : decided.rows) posted.writeOffsTakenBack[line->claimId] -= orZero(made.row.amount);
        if (!decided.rows.empty()) posted.claims.insert(line->claimId);
        decisions.take(*line, std::move(decided));
    });
    return posted;
}

}  // namespace modApplyPayments::posting
