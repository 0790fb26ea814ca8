// The claims a remittance does not fit, held back whole before anything is posted: a claim an
// earlier remittance already paid, a service line that takes no billed line of its own, and
// charges that are not the bill's. Posting any of them would pay a claim twice, drop money that
// has no line to go to, or credit a line beyond its charge.
#include "ediscope/posting/PostingRun.h"

#include "ediscope/model/RemittanceBalance.h"
#include "ediscope/posting/modApplyPayments.h"
#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"

#include <algorithm>

namespace modApplyPayments::posting {

namespace {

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

// The older schema's payment columns of the payer a claim payment is from: its amount, its
// first trace number and its latest date.
struct PayerColumns {
    const std::optional<qv::Currency>& amount;
    const std::optional<std::string>& reference;
    const std::optional<std::string>& date;
    bool holdsPayment() const { return amount && amount->raw() != 0; }
};

PayerColumns payerColumns(const Line& line, const char* paymentClass) {
    if (paymentClass == std::string_view(InsurancePmt)) return {line.col2, line.textCol4, line.textCol3};
    return {line.col6, line.textCol9, line.textCol8};
}

// What an earlier remittance posted on the line, in words: the first row of another check.
std::optional<std::string> paidBefore(const FitInputs& in, const Line& line, const char* paymentClass,
                                      const std::optional<std::string>& trace) {
    if (in.schema == Schema::LineColumns) {
        const PayerColumns columns = payerColumns(line, paymentClass);
        if (!columns.holdsPayment() || sameReference(columns.reference, trace)) return std::nullopt;
        return "paid before by check " + columns.reference.value_or("(no number)") + " of " +
               columns.date.value_or("no date");
    }
    const auto found = in.rows.find(line.id);
    if (found == in.rows.end()) return std::nullopt;
    for (const PaymentRow& row : found->second) {
        if (!sameFamily(row.paymentClass, paymentClass) || sameReference(row.ref1, trace)) continue;
        return "paid before by check " + row.ref1.value_or("(no number)") + " of " + dateInWords(row.date);
    }
    return std::nullopt;
}

void addOnce(std::vector<std::string>& reasons, std::string reason) {
    if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) reasons.push_back(std::move(reason));
}

// What is on the line besides this remittance's own rows (a rerun finds those): earlier
// remittances, the patient, the clerk. None where the older columns hold this remittance's
// payment already: the run posts nothing new there.
std::optional<qv::Currency> creditedBefore(const FitInputs& in, const Line& line, const char* paymentClass,
                                           const std::optional<std::string>& trace) {
    if (in.schema == Schema::LineColumns) {
        const PayerColumns columns = payerColumns(line, paymentClass);
        if (columns.holdsPayment() && sameReference(columns.reference, trace)) return std::nullopt;
        return line.amountPaid.value_or(qv::Currency{});
    }
    qv::Currency sum;
    const auto found = in.rows.find(line.id);
    if (found == in.rows.end()) return sum;
    for (const PaymentRow& row : found->second)
        if (!sameReference(row.ref1, trace)) sum += row.amount.value_or(qv::Currency{});
    return sum;
}

bool beyondCharge(qv::Currency before, qv::Currency credit, qv::Currency charge) {
    try {
        return before + credit > charge;
    } catch (const qv::InvalidMoney&) {
        return true;   // past the range of money: no bill comes near it
    }
}

// The service lines of one claim payment against the bill and what is posted on it.
void checkServiceLines(const FitInputs& in, const ClaimPayment& payment, const char* paymentClass,
                       const std::vector<const StagedServiceLine*>& serviceLines, std::vector<std::string>& reasons) {
    const std::optional<std::string> trace = referenceText(payment.trace, 20);
    std::set<std::int64_t> taken;
    for (const StagedServiceLine* serviceLine : serviceLines) {
        const auto found = serviceLine->lineId ? in.lines.find(*serviceLine->lineId) : in.lines.end();
        if (found == in.lines.end() || found->second.claimId != payment.claimFid) {
            reasons.push_back(describe(*serviceLine) + " matches no billed line of the claim");
            continue;
        }
        const Line& line = found->second;
        if (!taken.insert(line.id).second) {
            reasons.push_back(describe(*serviceLine) + " matches the same billed line as another service line of the remittance");
            continue;
        }
        if (std::optional<std::string> before = paidBefore(in, line, paymentClass, trace)) {
            addOnce(reasons, *before);
            continue;
        }
        if (serviceLine->charge && line.charges && *serviceLine->charge != *line.charges) {
            reasons.push_back(describe(*serviceLine) + ": the remittance's charge (SVC02) " + money(serviceLine->charge) +
                              " against the bill's " + money(line.charges));
            continue;
        }
        const std::optional<qv::Currency> before = creditedBefore(in, line, paymentClass, trace);
        if (!line.charges || !before) continue;
        const qv::Currency credit = std::max(serviceLine->credit, serviceLine->paid.value_or(qv::Currency{}));
        if (beyondCharge(*before, credit, *line.charges)) {
            reasons.push_back(describe(*serviceLine) + ": it would credit the billed line with " + money(credit) +
                              (before->raw() != 0 ? " on top of the " + money(*before) + " credited before" : std::string()) +
                              ", more than its charge of " + money(line.charges));
        }
    }
}

}  // namespace

std::map<std::int64_t, std::vector<std::string>> claimsThatDoNotFit(const FitInputs& in) {
    std::map<std::int64_t, std::vector<const StagedServiceLine*>> linesOf;   // by claim payment link
    for (const StagedServiceLine& serviceLine : in.serviceLines) linesOf[serviceLine.claimLink].push_back(&serviceLine);
    std::map<std::int64_t, std::vector<std::string>> reasons;
    for (const ClaimPayment& payment : in.claimPayments) {
        const auto claim = in.claims.find(payment.claimFid);
        if (claim == in.claims.end() || in.repeatedLinks.count(payment.link)) continue;
        const char* paymentClass = paymentClassFor(payment.statusCode);
        if (paymentClass == nullptr) continue;   // denied and the other statuses post no money
        std::vector<std::string> found;
        const std::vector<const StagedServiceLine*>& serviceLines = linesOf[payment.link];
        checkServiceLines(in, payment, paymentClass, serviceLines, found);
        if (payment.charge && claim->second.totalCharge && *payment.charge != *claim->second.totalCharge) {
            // A payer may split a claim: a remittance for some of its lines charges what those lines do.
            qv::Currency matched;
            std::set<std::int64_t> counted;
            for (const StagedServiceLine* serviceLine : serviceLines) {
                const auto line = serviceLine->lineId ? in.lines.find(*serviceLine->lineId) : in.lines.end();
                if (line != in.lines.end() && counted.insert(line->first).second)
                    matched += line->second.charges.value_or(qv::Currency{});
            }
            if (*payment.charge != matched) {
                found.push_back("the remittance's claim charge (CLP03) " + money(payment.charge) +
                                " against the bill's total charge " + money(claim->second.totalCharge));
            }
        }
        if (found.empty()) continue;
        std::vector<std::string>& claimReasons = reasons[payment.claimFid];
        for (std::string& reason : found) addOnce(claimReasons, std::move(reason));
    }
    return reasons;
}

void Run::holdClaimsThatDoNotFit() {
    SetStatus("Checking each claim against the bill and its earlier payments");
    const std::vector<StagedServiceLine> serviceLines = stagedServiceLines(db_, options_);
    std::vector<ClaimPayment> open;
    for (const ClaimPayment& payment : claimPayments_)
        if (!held(payment.claimFid)) open.push_back(payment);
    const FitInputs inputs{schema_, open, claims_, lines_, rows_, serviceLines, repeatedLinks_};
    for (auto& [claimId, reasons] : claimsThatDoNotFit(inputs)) {
        HeldBackClaim& claim = heldBack_[claimId];
        const auto named = namesOf_.find(claimId);
        if (named != namesOf_.end()) {
            claim.patientControlNumber = named->second.first;
            claim.patientName = named->second.second;
        }
        for (std::string& reason : reasons) claim.reasons.push_back(std::move(reason));
    }
}

}  // namespace modApplyPayments::posting
