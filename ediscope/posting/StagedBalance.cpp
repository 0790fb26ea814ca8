// The staged claim payments checked against their service lines, and the repeated claim payments
// found by merging the staging tables' rows in key order.
#include "ediscope/posting/StagedBalance.h"

#include "ediscope/posting/PaymentClasses.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/Statement.h"
#include "platform/types/PersonDisplayName.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace StagedBalance {

const char* const ReversalPostedByHand =
    "in Quorvia, on the claim's line item payments, post the reversal's amounts as negative rows of the classes "
    "they take back, then the correction's rows";

std::vector<modApplyPayments::posting::HeldReason> StagedClaimCheck::reasons() const {
    const std::string askThePayer = "ask the payer for a corrected remittance, and post that";
    std::vector<modApplyPayments::posting::HeldReason> list;
    if (repeat == Repeat::Different) {
        list.push_back({"it repeats an earlier claim payment of the remittance (the same patient control number and "
                        "payer claim control number) with other amounts",
                        askThePayer + " (at most one of the two can be right)"});
    }
    if (reversal) {
        list.push_back({"it reverses an earlier payment of the claim (claim status 22): a reversal and its correction "
                        "are posted by hand",
                        ReversalPostedByHand});
    }
    if (earlierPayerClaimNumber) {
        list.push_back({"the remittance pays it twice, under the payer claim numbers " +
                            (earlierPayerClaimNumber->empty() ? std::string("(none)") : *earlierPayerClaimNumber) +
                            " and " + (payerClaimNumber.value_or("").empty() ? std::string("(none)") : *payerClaimNumber) +
                            " (a second payer claim number)",
                        "ask the payer which of the two stands, and post that one by hand on the claim's line item "
                        "payments"});
    }
    if (explainingInterest) {
        const std::string interest = ediscope::moneyText(*explainingInterest);
        list.push_back({"the claim payment (CLP04) " + (paid ? ediscope::moneyText(*paid) : std::string("none")) +
                            " includes interest of " + interest + " (AMT*I) beyond its service lines' payments (SVC03) of " +
                            ediscope::moneyText(linesPaid) + ": interest pays no charge, so it goes on no service line",
                        "post the service lines' payments and adjustments by hand on the claim's line item payments, "
                        "and book the interest of " + interest + " as the office books interest income"});
        return list;
    }
    for (const ediscope::BalanceProblem& problem : problems) list.push_back({problem.describe(), askThePayer});
    return list;
}

namespace {

// Interest a payer adds to a claim payment (AMT I) is in CLP04 and in no service line. It
// explains a claim that breaks only the claim payment's rules and keeps every rule once it is
// taken off CLP04.
bool interestExplains(const ediscope::ClaimAmounts& claim, qv::Currency interest) {
    constexpr std::int64_t cent = qv::Currency::Scale / 100;
    if (interest.raw() == 0 || interest.raw() % cent != 0 || !claim.paid || claim.lines.empty()) return false;
    try {
        ediscope::ClaimAmounts lessInterest = claim;
        *lessInterest.paid -= interest;
        return ediscope::claimBalanceProblems(lessInterest).empty();
    } catch (const qv::InvalidMoney&) {
        return false;   // amounts no claim can have: the rules name them
    }
}

}  // namespace

std::set<std::int64_t> HeldBackClaims(const std::vector<StagedClaimCheck>& checks) {
    std::set<std::int64_t> claims;
    for (const StagedClaimCheck& check : checks)
        if (check.heldBack() && check.claimFid != -1) claims.insert(check.claimFid);
    return claims;
}

namespace {

// Keys in the order the engine sorts them: null first.
bool keyBefore(const std::optional<std::int64_t>& a, const std::optional<std::int64_t>& b) {
    return b && (!a || *a < *b);
}

// A query's rows in ascending order of the key in its first column, read the way a merge reads
// them: the rows of one key at a time, for keys asked for in ascending order.
class KeyedRows {
public:
    explicit KeyedRows(qv::Statement select) : select_(std::move(select)) { next(); }
    // Whether the rows of `key` are still to come: no key at or above it was asked for.
    bool ahead(const std::optional<std::int64_t>& key) const { return !asked_ || keyBefore(*asked_, key); }
    bool askedLast(const std::optional<std::int64_t>& key) const { return asked_ && *asked_ == key; }
    // Passes the rows of the keys below `key` (which must be ahead) and hands each row of `key` to take.
    template <typename Take>
    void take(const std::optional<std::int64_t>& key, Take&& take) {
        asked_ = key;
        while (more_ && keyBefore(key_, key)) next();
        for (; more_ && key_ == key; next()) take(select_);
    }

private:
    // The next row, its key read once.
    void next() {
        more_ = select_.step();
        if (more_) key_ = select_.getOptionalInt64(0);
    }

    qv::Statement select_;
    bool more_ = false;
    std::optional<std::int64_t> key_;   // of the row select_ stands on
    std::optional<std::optional<std::int64_t>> asked_;
};

}  // namespace

void ForEachStagedClaimCheck(qv::Database& db, const std::function<void(StagedClaimCheck&)>& take) {
    const bool withClaimAdjustments = modWriteToDB::IsExistingField(db, "Claim Payment Table", "ClaimAdjustmentAmount");
    const bool withInterest = modWriteToDB::IsExistingField(db, "Claim Payment Table", "ClaimInterestAmount");
    qv::Statement claims = db.prepare(
        std::string(R"(SELECT "ClaimPaymentLinkID", "ClaimFID", "PatientControlNumber", "PayerClaimControlNumber", )"
                    R"("ClaimStatusCode", "TotalClaimChargeAmount", "ClaimPaymentAmount", "PatientLastName", )"
                    R"("PatientFirstName", "PaymentTraceNumber", "ClaimPaymentDate", )"
                    R"(typeof("ClaimPaymentLinkID") = 'integer' AND "ClaimFID" <> -1)") +
        (withClaimAdjustments ? R"(, "ClaimAdjustmentAmount")" : R"(, NULL)") +
        (withInterest ? R"(, "ClaimInterestAmount")" : R"(, NULL)") +
        R"(, "PatientMiddleName" FROM "Claim Payment Table" ORDER BY "ClaimPaymentLinkID", "ClaimPaymentID")");
    // The lines under their claim payment, and the adjustments under their line, each in key order.
    KeyedRows lines(db.prepare(
        R"(SELECT "ClaimPaymentLinkFID", "ServicePaymentLinkID", "CompositeProcedureCode", "LineItemChargeAmount", )"
        R"("LineItemProviderPaymentAmount" FROM "Service Line Payment Table" ORDER BY "ClaimPaymentLinkFID", "ServiceLinePaymentID")"));
    constexpr const char* AdjustmentColumns =
        R"(SELECT "ServicePaymentLinkFID", "AdjustmentGroupCode", "AdjustmentReasonCode", "AdjustmentAmount" )"
        R"(FROM "Service Line Adjustment Table" )";
    KeyedRows adjustments(db.prepare(std::string(AdjustmentColumns) + R"(ORDER BY "ServicePaymentLinkFID", "ServiceLineAdjustmentID")"));
    // The adjustments of a line whose link comes before one already read: staging written out of
    // order. The staged lines' links are unique: a link already read has no adjustments left.
    qv::Statement adjustmentsOf =
        db.prepare(std::string(AdjustmentColumns) + R"(WHERE "ServicePaymentLinkFID" = ?1 ORDER BY "ServiceLineAdjustmentID")");
    std::optional<std::int64_t> previousLink;
    bool first = true;
    ediscope::ClaimRepeats repeats;
    // A claim the remittance pays twice under two payer claim numbers: a payer that split or
    // re-adjudicated it in one file. The loops cannot both be right, and either alone may be wrong.
    std::unordered_map<std::int64_t, std::string> firstPaying;   // by claim: its payer claim number
    while (claims.step()) {
        StagedClaimCheck check;
        const std::optional<std::int64_t> link = claims.getOptionalInt64(0);
        check.link = link.value_or(-1);
        check.claimFid = claims.getOptionalInt64(1).value_or(-1);
        check.patientControlNumber = claims.getText(2);
        check.payerClaimNumber = claims.getOptionalText(3);
        check.paid = claims.getOptionalCurrency(6);
        check.statusCode = claims.getText(4);
        check.reversal = check.statusCode == "22";
        const bool paying = modApplyPayments::posting::paymentClassFor(check.statusCode) != nullptr;
        check.patientName = qv::DisplayPersonName(claims.getText(7), claims.getText(8), claims.getText(14));
        check.trace = claims.getOptionalText(9);
        check.paymentDate = claims.getOptionalDate(10);
        check.namesClaim = claims.getOptionalInt64(11) == 1;
        check.charge = claims.getOptionalCurrency(5);
        ediscope::ClaimAmounts amounts;
        amounts.charge = check.charge;
        amounts.paid = check.paid;
        if (withClaimAdjustments) amounts.claimAdjustments = claims.getOptionalCurrency(12);
        const qv::Currency interest = claims.getOptionalCurrency(13).value_or(qv::Currency{});

        // A link staged twice: its lines go with the first claim payment of it.
        const bool ownsLines = first || link != previousLink;
        first = false;
        previousLink = link;
        std::vector<std::optional<std::int64_t>> lineLinks;
        // Room for a claim's few lines and each line's few adjustments at once: grown one by one,
        // every regrowth moved the lines and adjustments read so far.
        amounts.lines.reserve(4);
        if (ownsLines) {
            lines.take(link, [&](const qv::Statement& line) {
                lineLinks.push_back(line.getOptionalInt64(1));
                amounts.lines.push_back({line.getText(2), line.getOptionalCurrency(3), line.getOptionalCurrency(4), {}});
            });
        }
        for (std::size_t i = 0; i < lineLinks.size(); ++i) {
            const auto add = [&](const qv::Statement& adjustment) {
                std::vector<ediscope::AdjustmentAmount>& adjustments = amounts.lines[i].adjustments;
                if (adjustments.empty()) adjustments.reserve(4);
                adjustments.push_back({adjustment.getText(1), adjustment.getText(2),
                                       adjustment.getOptionalCurrency(3).value_or(qv::Currency{})});
            };
            if (adjustments.ahead(lineLinks[i])) {
                adjustments.take(lineLinks[i], add);
            } else if (lineLinks[i] && !adjustments.askedLast(lineLinks[i])) {
                adjustmentsOf.reset();
                adjustmentsOf.bind(1, *lineLinks[i]);
                while (adjustmentsOf.step()) add(adjustmentsOf);
            }
        }

        check.problems = ediscope::claimBalanceProblems(amounts);
        if (!check.problems.empty() && interestExplains(amounts, interest)) {
            check.explainingInterest = interest;
            for (const ediscope::LineAmounts& line : amounts.lines) check.linesPaid += line.paid.value_or(qv::Currency{});
        }
        const std::string payerClaimNumber = check.payerClaimNumber.value_or("");
        check.repeat = repeats.see(check.patientControlNumber, payerClaimNumber, check.statusCode, amounts);
        if (paying && check.claimFid != -1 && check.repeat == Repeat::None) {
            const auto [earlier, isNew] = firstPaying.emplace(check.claimFid, payerClaimNumber);
            if (!isNew) check.earlierPayerClaimNumber = earlier->second;
        }
        take(check);
    }
}

std::vector<StagedClaimCheck> CheckStagedClaims(qv::Database& db) {
    std::vector<StagedClaimCheck> checks;
    ForEachStagedClaimCheck(db, [&checks](StagedClaimCheck& check) { checks.push_back(std::move(check)); });
    return checks;
}

}  // namespace StagedBalance
