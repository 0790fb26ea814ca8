// The balance rules of an 835 remittance in cents, per line, per claim and in total.
#include "ediscope/model/RemittanceBalance.h"

#include <cstdint>

namespace ediscope {

namespace {

// Whole cents, half away from zero, as money is rounded everywhere in the suite.
qv::Currency toCents(qv::Currency amount) {
    constexpr std::int64_t cent = qv::Currency::Scale / 100;
    std::int64_t cents = amount.raw() / cent;
    const std::int64_t rest = amount.raw() % cent;
    if (rest >= cent / 2) ++cents;
    if (rest <= -cent / 2) --cents;
    return qv::Currency::fromRaw(cents * cent);
}

// The rule's words are made only for a rule that is broken: most claims balance.
template <typename Rule>
void check(std::vector<BalanceProblem>& problems, const Rule& rule, qv::Currency expected, qv::Currency found) {
    if (expected != found) problems.push_back({rule(), expected, found});
}

bool wholeCents(qv::Currency amount) { return amount.raw() % (qv::Currency::Scale / 100) == 0; }

// A payer's writer that keeps a third decimal sends money no ledger can hold: rounding it would
// post an amount the payer did not send, and the rules' sums would hide up to half a cent each.
void checkWholeCents(std::vector<BalanceProblem>& problems, const std::optional<qv::Currency>& amount,
                     const std::string& element) {
    if (!amount || wholeCents(*amount)) return;
    problems.push_back({element + " is " + amount->toShortText() + ", an amount finer than a cent", *amount, *amount, false});
}

std::vector<BalanceProblem> finerThanCents(const ClaimAmounts& claim) {
    std::vector<BalanceProblem> problems;
    checkWholeCents(problems, claim.charge, "the claim charge (CLP03)");
    checkWholeCents(problems, claim.paid, "the claim payment (CLP04)");
    int number = 0;
    for (const LineAmounts& line : claim.lines) {
        const std::string which = "service line " + std::to_string(++number) +
                                  (line.procedure.empty() ? std::string() : " (" + line.procedure + ")");
        checkWholeCents(problems, line.charge, "the charge (SVC02) of " + which);
        checkWholeCents(problems, line.paid, "the payment (SVC03) of " + which);
        for (const AdjustmentAmount& adjustment : line.adjustments) {
            checkWholeCents(problems, adjustment.amount,
                            "the adjustment (CAS) " + adjustment.group + "-" + adjustment.reason + " of " + which);
        }
    }
    checkWholeCents(problems, claim.claimAdjustments, "the claim's own adjustments (CAS)");
    return problems;
}

std::vector<BalanceProblem> ruleProblems(const ClaimAmounts& claim) {
    std::vector<BalanceProblem> problems = finerThanCents(claim);
    qv::Currency linesPaid, lineAdjustments;
    bool everyLinePaid = true;
    int number = 0;
    for (const LineAmounts& line : claim.lines) {
        ++number;
        const qv::Currency adjusted = line.adjustmentTotal();
        lineAdjustments += adjusted;
        if (line.paid) linesPaid += *line.paid;
        else everyLinePaid = false;
        if (!line.charge || !line.paid) continue;
        check(problems, [&] {
            return "service line " + std::to_string(number) +
                   (line.procedure.empty() ? std::string() : " (" + line.procedure + ")") +
                   ": charge less payment (SVC02 - SVC03) against its adjustments (CAS)";
        }, *line.charge - *line.paid, adjusted);
    }
    if (claim.paid && !claim.lines.empty() && everyLinePaid) {
        check(problems, [] { return std::string("claim payment (CLP04) against its service lines' payments (SVC03)"); },
              *claim.paid, linesPaid);
    }
    if (claim.charge && claim.paid && claim.claimAdjustments) {
        check(problems, [] { return std::string("claim charge less payment (CLP03 - CLP04) against its adjustments (CAS)"); },
              *claim.charge - *claim.paid, *claim.claimAdjustments + lineAdjustments);
    }
    return problems;
}

}  // namespace

qv::Currency LineAmounts::adjustmentTotal() const {
    qv::Currency total;
    for (const AdjustmentAmount& adjustment : adjustments) total += adjustment.amount;
    return total;
}

std::string moneyText(qv::Currency amount) {
    std::string text = toCents(amount).toText();   // four decimals, the last two zero after rounding
    text.resize(text.size() - 2);
    return text;
}

std::string BalanceProblem::describe() const {
    if (!comparesAmounts) return rule;
    return rule + ": " + moneyText(expected) + " against " + moneyText(found) + ", a difference of " +
           moneyText(difference());
}

std::vector<BalanceProblem> claimBalanceProblems(const ClaimAmounts& claim) {
    try {
        return ruleProblems(claim);
    } catch (const qv::InvalidMoney&) {
        // Sums past the range of money come only from amounts no claim can have.
        return {{"the claim's amounts add up beyond the range of money", {}, {}}};
    }
}

std::optional<BalanceProblem> remittanceBalanceProblem(qv::Currency paymentTotal, qv::Currency claimsPaid,
                                                      qv::Currency providerAdjustments) {
    try {
        std::vector<BalanceProblem> problems;
        check(problems, [] {
            return std::string("payment total (BPR02) against the claims' payments (CLP04) less the provider "
                               "adjustments (PLB)");
        }, paymentTotal, claimsPaid - providerAdjustments);
        if (problems.empty()) return std::nullopt;
        return problems.front();
    } catch (const qv::InvalidMoney&) {
        return BalanceProblem{"the remittance's amounts add up beyond the range of money", {}, {}};
    }
}

namespace {

// Bytes, not text: the analysis makes them for every claim. Texts go with their length first
// and amounts exactly, so that no two different claims come out alike.
std::string amountsSignature(const ClaimAmounts& claim) {
    std::string signature;
    const auto number = [&signature](std::int64_t value) {
        signature.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    const auto amount = [&](const std::optional<qv::Currency>& value) {
        signature.push_back(value ? '1' : '0');
        if (value) number(value->raw());
    };
    const auto text = [&](const std::string& value) {
        number(static_cast<std::int64_t>(value.size()));
        signature.append(value);
    };
    amount(claim.charge);
    amount(claim.paid);
    amount(claim.claimAdjustments);
    number(static_cast<std::int64_t>(claim.lines.size()));
    for (const LineAmounts& line : claim.lines) {
        text(line.procedure);
        amount(line.charge);
        amount(line.paid);
        number(static_cast<std::int64_t>(line.adjustments.size()));
        for (const AdjustmentAmount& adjustment : line.adjustments) {
            text(adjustment.group);
            text(adjustment.reason);
            number(adjustment.amount.raw());
        }
    }
    return signature;
}

}  // namespace

ClaimRepeats::Repeat ClaimRepeats::see(const std::string& patientControlNumber, const std::string& payerClaimNumber,
                                       const std::string& status, const ClaimAmounts& amounts) {
    if (patientControlNumber.empty()) return Repeat::None;
    std::string claim;
    for (const std::string* part : {&patientControlNumber, &payerClaimNumber, &status}) {
        claim += std::to_string(part->size()) + ':';
        claim += *part;
    }
    const auto [first, isNew] = firstAmounts_.try_emplace(std::move(claim));
    if (isNew) {
        first->second = amountsSignature(amounts);
        return Repeat::None;
    }
    return first->second == amountsSignature(amounts) ? Repeat::Same : Repeat::Different;
}

}  // namespace ediscope
