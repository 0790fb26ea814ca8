// The balance rules of an 835 remittance, in cents: a service line's charge less its payment is
// what its adjustments explain; a claim's payment is the sum of its lines' payments, and its
// charge less its payment is what its claim and line adjustments explain; the remittance's
// payment total is what its claims were paid less the provider adjustments. A claim that breaks
// a rule contradicts itself: posting it would put false amounts on the books.
#pragma once

#include "platform/types/Currency.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ediscope {

struct AdjustmentAmount {
    std::string group, reason;
    qv::Currency amount;
};

struct LineAmounts {
    std::string procedure;                       // for the message: SVC01's procedure code
    std::optional<qv::Currency> charge, paid;    // SVC02, SVC03; none: not given, that rule is not checked
    std::vector<AdjustmentAmount> adjustments;   // the line's CAS amounts
    qv::Currency adjustmentTotal() const;
};

struct ClaimAmounts {
    std::optional<qv::Currency> charge, paid;    // CLP03, CLP04; none: not given, their rules are not checked
    std::optional<qv::Currency> claimAdjustments;   // the claim-level CAS; none: not known
    std::vector<LineAmounts> lines;
};

// One broken rule: what the rule's left side comes to, what its right side does, and in words.
// An amount finer than a cent breaks no sum: it is named alone (comparesAmounts false).
struct BalanceProblem {
    std::string rule;
    qv::Currency expected, found;
    bool comparesAmounts = true;
    qv::Currency difference() const { return expected - found; }
    // "<rule>: <expected> against <found>, a difference of <difference>"; the rule alone when it
    // compares no amounts
    std::string describe() const;
};

// Every rule the claim breaks, lines first; empty when it balances. Amounts are compared exactly,
// and an amount finer than a cent is a problem of its own: money is posted in whole cents.
std::vector<BalanceProblem> claimBalanceProblems(const ClaimAmounts& claim);

// The remittance rule (BPR02 = the claims' CLP04 less the PLB amounts); none when it holds.
std::optional<BalanceProblem> remittanceBalanceProblem(qv::Currency paymentTotal, qv::Currency claimsPaid,
                                                      qv::Currency providerAdjustments);

// Money as the report shows it: two decimals, a leading '-' when negative ("-297.00").
std::string moneyText(qv::Currency amount);

// Whether a claim payment repeats an earlier one of its remittance: the same claim (patient
// control number, payer claim control number and status) sent again, with the same amounts (the
// claim's and, line by line, the lines' amounts and adjustments with their codes, exactly) or
// with others. A claim payment without a patient control number names no claim: never a repeat.
// The analysis's report and the posting's check both ask this one rule.
class ClaimRepeats {
public:
    enum class Repeat {
        None,        // the first of its claim
        Same,        // the same loop sent twice: posted once
        Different,   // the remittance contradicts itself: held back
    };
    // Compares with the first claim payment seen of the same claim, or remembers this one as it.
    Repeat see(const std::string& patientControlNumber, const std::string& payerClaimNumber, const std::string& status,
               const ClaimAmounts& amounts);

private:
    std::uint64_t keep(std::string_view name, std::string_view packedAmounts);   // the entry's place
    std::string_view entryAt(std::uint64_t slot) const;
    void grow();

    // The first claim payment of each claim, one after another: its name's bytes, then its
    // amounts', each with its length first. A remittance of many claims keeps about a hundred
    // bytes for each, not a node and two texts.
    std::vector<std::string> blocks_;
    // Open addressing by the name's hash; 0 is an empty slot.
    std::vector<std::uint64_t> slots_;
    std::size_t kept_ = 0;
    std::string scratch_;   // the claim being seen, packed
    std::string entry_;     // the entry being kept
};

}  // namespace ediscope
