// The balance rules of an 835 remittance in cents, per line, per claim and in total.
#include "ediscope/model/RemittanceBalance.h"

#include "ediscope/model/Packing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>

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
// The element's words are made only for an amount that breaks the rule: most are whole cents.
template <typename Element>
void checkWholeCents(std::vector<BalanceProblem>& problems, const std::optional<qv::Currency>& amount,
                     const Element& element) {
    if (!amount || wholeCents(*amount)) return;
    problems.push_back({element() + " is " + amount->toShortText() + ", an amount finer than a cent", *amount, *amount, false});
}

std::vector<BalanceProblem> finerThanCents(const ClaimAmounts& claim) {
    std::vector<BalanceProblem> problems;
    checkWholeCents(problems, claim.charge, [] { return std::string("the claim charge (CLP03)"); });
    checkWholeCents(problems, claim.paid, [] { return std::string("the claim payment (CLP04)"); });
    int number = 0;
    for (const LineAmounts& line : claim.lines) {
        ++number;
        const auto which = [&line, number] {
            return "service line " + std::to_string(number) +
                   (line.procedure.empty() ? std::string() : " (" + line.procedure + ")");
        };
        checkWholeCents(problems, line.charge, [&] { return "the charge (SVC02) of " + which(); });
        checkWholeCents(problems, line.paid, [&] { return "the payment (SVC03) of " + which(); });
        for (const AdjustmentAmount& adjustment : line.adjustments) {
            checkWholeCents(problems, std::optional<qv::Currency>(adjustment.amount), [&] {
                return "the adjustment (CAS) " + adjustment.group + "-" + adjustment.reason + " of " + which();
            });
        }
    }
    checkWholeCents(problems, claim.claimAdjustments, [] { return std::string("the claim's own adjustments (CAS)"); });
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

// The bytes that stand for a claim's amounts, packed exactly, so that no two different claims
// come out alike. The analysis packs every claim: a claim of three lines takes about a hundred
// bytes.
void packAmount(model::Packer& pack, const std::optional<qv::Currency>& value) {
    pack.flag(value.has_value());
    if (value) pack.put(*value);
}

void packAmounts(model::Packer& pack, const ClaimAmounts& claim) {
    packAmount(pack, claim.charge);
    packAmount(pack, claim.paid);
    packAmount(pack, claim.claimAdjustments);
    pack.number(claim.lines.size());
    for (const LineAmounts& line : claim.lines) {
        pack.put(line.procedure);
        packAmount(pack, line.charge);
        packAmount(pack, line.paid);
        pack.number(line.adjustments.size());
        for (const AdjustmentAmount& adjustment : line.adjustments) {
            pack.put(adjustment.group);
            pack.put(adjustment.reason);
            pack.put(adjustment.amount);
        }
    }
}

// The entries are kept in blocks that never move (a claim larger than a block gets one of its
// own): a buffer that doubled as it grew left the freed halves behind as holes in the heap, as
// large as the buffer itself. An entry's place is its block's number and its offset in it.
constexpr std::size_t kBlockSize = std::size_t{1} << 16;
constexpr int kOffsetBits = 16;

// A slot of the table: the entry's place plus one in its low bits, the top bits of its name's
// hash above them, which place the slot and settle most probes without reading the entry.
constexpr int kPlaceBits = 40;
constexpr std::uint64_t kPlaceMask = (std::uint64_t{1} << kPlaceBits) - 1;

constexpr int kTagBits = 64 - kPlaceBits;

std::uint64_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }
std::uint64_t tagOf(std::uint64_t hash) { return hash >> kPlaceBits << kPlaceBits; }

// A slot's first place in a table of 2^bits slots: the top bits of its name's hash, which its tag
// keeps, so that the table grows without reading its entries (past 2^24 slots the homes spread
// out and the probes grow longer).
std::size_t homeOf(std::uint64_t slot, int bits) {
    const std::uint64_t top = slot >> kPlaceBits;
    return static_cast<std::size_t>(bits <= kTagBits ? top >> (kTagBits - bits) : top << (bits - kTagBits));
}

}  // namespace

std::string_view ClaimRepeats::entryAt(std::uint64_t slot) const {
    const std::uint64_t place = (slot & kPlaceMask) - 1;
    const std::string& block = blocks_[place >> kOffsetBits];
    return std::string_view(block).substr(place & (kBlockSize - 1));
}

ClaimRepeats::Repeat ClaimRepeats::see(const std::string& patientControlNumber, const std::string& payerClaimNumber,
                                       const std::string& status, const ClaimAmounts& amounts) {
    if (patientControlNumber.empty()) return Repeat::None;
    scratch_.clear();
    model::Packer pack(scratch_);
    pack.put(patientControlNumber);
    pack.put(payerClaimNumber);
    pack.put(status);
    const std::size_t nameSize = pack.size();
    packAmounts(pack, amounts);
    pack.finish();
    const std::string_view name = std::string_view(scratch_).substr(0, nameSize);
    const std::string_view packedAmounts = std::string_view(scratch_).substr(nameSize);

    if ((kept_ + 1) * 2 > slots_.size()) grow();
    const std::uint64_t tag = tagOf(hashOf(name));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = homeOf(tag, std::countr_zero(slots_.size()));; at = (at + 1) & mask) {
        const std::uint64_t slot = slots_[at];
        if (slot == 0) {
            slots_[at] = tag | (keep(name, packedAmounts) + 1);
            ++kept_;
            return Repeat::None;
        }
        if ((slot & ~kPlaceMask) != tag) continue;
        model::Unpacker entry(entryAt(slot));
        if (entry.text() != name) continue;
        return entry.text() == packedAmounts ? Repeat::Same : Repeat::Different;
    }
}

std::uint64_t ClaimRepeats::keep(std::string_view name, std::string_view packedAmounts) {
    entry_.clear();
    model::Packer entry(entry_);
    entry.put(name);
    entry.put(packedAmounts);
    entry.finish();
    if (blocks_.empty() || blocks_.back().size() + entry_.size() > kBlockSize) {
        if (blocks_.size() >= (std::size_t{1} << (kPlaceBits - kOffsetBits)) - 1)
            throw std::length_error("ClaimRepeats: too many claims");
        blocks_.emplace_back().reserve(std::max(kBlockSize, entry_.size()));
    }
    std::string& block = blocks_.back();
    const std::uint64_t place = (std::uint64_t{blocks_.size() - 1} << kOffsetBits) | block.size();
    block.append(entry_);
    return place;
}

void ClaimRepeats::grow() {
    std::vector<std::uint64_t> slots(std::max<std::size_t>(slots_.size() * 2, 1024), 0);
    const std::size_t mask = slots.size() - 1;
    for (const std::uint64_t slot : slots_) {
        if (slot == 0) continue;
        std::size_t at = homeOf(slot, std::countr_zero(slots.size()));
        while (slots[at] != 0) at = (at + 1) & mask;
        slots[at] = slot;
    }
    slots_.swap(slots);
}

}  // namespace ediscope
