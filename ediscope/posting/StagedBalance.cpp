#include "ediscope/posting/StagedBalance.h"

#include "ediscope/posting/PaymentClasses.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/Statement.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace StagedBalance {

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
                        "in Quorvia, on the claim's line item payments, post the reversal's amounts as negative rows "
                        "of the classes they take back, then the correction's rows"});
    }
    if (earlierPayerClaimNumber) {
        list.push_back({"the remittance pays it twice, under the payer claim numbers " +
                            (earlierPayerClaimNumber->empty() ? std::string("(none)") : *earlierPayerClaimNumber) +
                            " and " + (payerClaimNumber.empty() ? std::string("(none)") : payerClaimNumber) +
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

std::vector<StagedClaimCheck> CheckStagedClaims(qv::Database& db) {
    const bool withClaimAdjustments = modWriteToDB::IsExistingField(db, "Claim Payment Table", "ClaimAdjustmentAmount");
    const bool withInterest = modWriteToDB::IsExistingField(db, "Claim Payment Table", "ClaimInterestAmount");
    std::vector<StagedClaimCheck> checks;
    std::vector<ediscope::ClaimAmounts> amounts;
    std::vector<std::array<std::string, 2>> claimNumbers;   // CLP07 and status, which with CLP01 name the claim
    std::unordered_map<std::int64_t, std::size_t> byLink;
    std::vector<bool> paying;   // its status posts money
    std::vector<qv::Currency> interests;
    {
        qv::Statement select = db.prepare(
            std::string(R"(SELECT "ClaimPaymentLinkID", "ClaimFID", "PatientControlNumber", "PayerClaimControlNumber", )"
                        R"("ClaimStatusCode", "TotalClaimChargeAmount", "ClaimPaymentAmount", "PatientLastName", )"
                        R"("PatientFirstName")") +
            (withClaimAdjustments ? R"(, "ClaimAdjustmentAmount")" : R"(, NULL)") +
            (withInterest ? R"(, "ClaimInterestAmount")" : R"(, NULL)") +
            R"( FROM "Claim Payment Table" ORDER BY "ClaimPaymentLinkID", "ClaimPaymentID")");
        while (select.step()) {
            StagedClaimCheck check;
            check.link = select.getOptionalInt64(0).value_or(-1);
            check.claimFid = select.getOptionalInt64(1).value_or(-1);
            check.patientControlNumber = select.getText(2);
            check.payerClaimNumber = select.getText(3);
            check.paid = select.getOptionalCurrency(6);
            check.reversal = select.getText(4) == "22";
            paying.push_back(modApplyPayments::posting::paymentClassFor(select.getText(4)) != nullptr);
            const std::string last = select.getText(7), first = select.getText(8);
            check.patientName = last.empty() || first.empty() ? last + first : last + ", " + first;
            ediscope::ClaimAmounts claim;
            claim.charge = select.getOptionalCurrency(5);
            claim.paid = select.getOptionalCurrency(6);
            if (withClaimAdjustments) claim.claimAdjustments = select.getOptionalCurrency(9);
            interests.push_back(select.getOptionalCurrency(10).value_or(qv::Currency{}));
            claimNumbers.push_back({select.getText(3), select.getText(4)});
            byLink.emplace(check.link, checks.size());
            checks.push_back(std::move(check));
            amounts.push_back(std::move(claim));
        }
    }
    // The lines and their adjustments, each under the claim payment it belongs to.
    std::unordered_map<std::int64_t, std::pair<std::size_t, std::size_t>> lineOf;   // link: claim, line
    {
        qv::Statement select = db.prepare(
            R"(SELECT "ServicePaymentLinkID", "ClaimPaymentLinkFID", "CompositeProcedureCode", "LineItemChargeAmount", )"
            R"("LineItemProviderPaymentAmount" FROM "Service Line Payment Table" ORDER BY "ServiceLinePaymentID")");
        while (select.step()) {
            const auto claim = byLink.find(select.getOptionalInt64(1).value_or(-1));
            if (claim == byLink.end()) continue;
            std::vector<ediscope::LineAmounts>& lines = amounts[claim->second].lines;
            lineOf.emplace(select.getOptionalInt64(0).value_or(-1), std::make_pair(claim->second, lines.size()));
            lines.push_back({select.getText(2), select.getOptionalCurrency(3), select.getOptionalCurrency(4), {}});
        }
    }
    {
        qv::Statement select = db.prepare(
            R"(SELECT "ServicePaymentLinkFID", "AdjustmentGroupCode", "AdjustmentReasonCode", "AdjustmentAmount" )"
            R"(FROM "Service Line Adjustment Table" ORDER BY "ServiceLineAdjustmentID")");
        while (select.step()) {
            const auto line = lineOf.find(select.getOptionalInt64(0).value_or(-1));
            if (line == lineOf.end()) continue;
            amounts[line->second.first].lines[line->second.second].adjustments.push_back(
                {select.getText(1), select.getText(2), select.getOptionalCurrency(3).value_or(qv::Currency{})});
        }
    }
    ediscope::ClaimRepeats repeats;
    for (std::size_t i = 0; i < checks.size(); ++i) {
        checks[i].problems = ediscope::claimBalanceProblems(amounts[i]);
        if (!checks[i].problems.empty() && interestExplains(amounts[i], interests[i])) {
            checks[i].explainingInterest = interests[i];
            for (const ediscope::LineAmounts& line : amounts[i].lines)
                checks[i].linesPaid += line.paid.value_or(qv::Currency{});
        }
        checks[i].repeat =
            repeats.see(checks[i].patientControlNumber, claimNumbers[i][0], claimNumbers[i][1], amounts[i]);
    }
    // A claim the remittance pays twice under two payer claim numbers: a payer that split or
    // re-adjudicated it in one file. The loops cannot both be right, and either alone may be wrong.
    std::unordered_map<std::int64_t, std::size_t> firstPaying;   // by claim
    for (std::size_t i = 0; i < checks.size(); ++i) {
        if (!paying[i] || checks[i].claimFid == -1 || checks[i].repeat != Repeat::None) continue;
        const auto [first, isNew] = firstPaying.emplace(checks[i].claimFid, i);
        if (!isNew) checks[i].earlierPayerClaimNumber = checks[first->second].payerClaimNumber;
    }
    return checks;
}

}  // namespace StagedBalance
