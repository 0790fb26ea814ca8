// The staged claim payments checked against their service lines, and the repeated claim payments
// found by merging the staging tables' rows in key order; a reversal that pays nothing back is
// weighed against what its claim holds.
#include "ediscope/posting/StagedBalance.h"

#include "ediscope/posting/PaymentClasses.h"
#include "ediscope/posting/PostingRun.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/Statement.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/TextScan.h"
#include "platform/types/Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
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

// What the billing data says of the claim of a reversal that pays nothing back: read for such
// reversals alone, which few remittances carry.
class ReversedClaims {
public:
    explicit ReversedClaims(qv::Database& db) : db_(db) {}

    // Whether a payer's check other than `trace` (the remittance's own, which a rerun finds) that
    // paid the claim nothing posted on it: what a reversal paying nothing back takes back. Rows
    // without a check are nobody's to tell apart, and count as such a check.
    bool zeroPayPosted(std::int64_t claimId, const std::optional<std::string>& trace) {
        std::map<std::string, qv::Currency> paidByCheck;   // each check that posted, without case; "" for none
        if (!schemaRead_) {
            paymentsTable_ = db_.hasTable("Billing Item Payments Table");
            schemaRead_ = true;
        }
        if (paymentsTable_) {
            readRows(claimId, paidByCheck);
        } else {
            readColumns(claimId, paidByCheck);
        }
        // As the rows and the older columns keep the check: cut to 20, a quote a blank in the rows.
        const std::string own = checkKey(trace ? qv::utf8::firstCharacters(*trace, 20) : std::string());
        const std::string ownAsRows = checkKey(modApplyPayments::posting::referenceText(trace, 20).value_or(""));
        return std::any_of(paidByCheck.begin(), paidByCheck.end(), [&](const auto& entry) {
            const auto& [check, paid] = entry;
            if (check.empty()) return true;
            return check != own && check != ownAsRows && paid.raw() == 0;
        });
    }

    // Whether the claim records a denial: the date posting records with it, or the status Denied.
    bool denialRecorded(std::int64_t claimId) {
        if (!claim_) {
            const bool dated = db_.hasColumn("Claim Form Table", "DenialDate");
            claim_ = db_.prepare(std::string(R"(SELECT "ClaimStatus", )") + (dated ? R"("DenialDate")" : "NULL") +
                                 R"( FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
        }
        claim_->reset();
        claim_->bind(1, claimId);
        if (!claim_->step()) return false;
        return qv::textscan::equalsIgnoringCase(claim_->getText(0), "Denied") || claim_->getOptionalText(1).has_value();
    }

private:
    // A check as posting compares it: without case.
    static std::string checkKey(std::string_view check) { return qv::textscan::asciiUppered(qv::textscan::trimBlanks(check)); }

    static void add(std::map<std::string, qv::Currency>& paidByCheck, const std::optional<std::string>& check,
                    qv::Currency paid) {
        qv::Currency& sum = paidByCheck[checkKey(check.value_or(""))];
        try {
            sum += paid;
        } catch (const qv::InvalidMoney&) {
            sum = qv::Currency::fromRaw(INT64_MAX);   // past the range of money: no check of nothing comes near it
        }
    }

    // The payer's rows on the claim's lines: their payments and write-offs.
    void readRows(std::int64_t claimId, std::map<std::string, qv::Currency>& paidByCheck) {
        using namespace modApplyPayments::posting;
        if (!rows_) {
            rows_ = db_.prepare(
                R"(SELECT p."PaymentClass", p."PaymentAmount", p."PaymentRef1" FROM "Billing Item Payments Table" p )"
                R"(JOIN "Billing Item Table" b ON b."BillingItemID" = p."BillingItemFID" )"
                R"(WHERE b."ClaimID" = ?1 AND p."PaymentClass" IN (?2, ?3, ?4, ?5))");
        }
        rows_->reset();
        rows_->bind(1, claimId).bind(2, InsurancePmt).bind(3, SecInsPmt).bind(4, ContractAdj).bind(5, OtherAdj);
        while (rows_->step()) {
            const std::string paymentClass = rows_->getText(0);
            const bool payment = paymentClass == InsurancePmt || paymentClass == SecInsPmt;
            add(paidByCheck, rows_->getOptionalText(2), payment ? orZero(rows_->getOptionalCurrency(1)) : qv::Currency{});
        }
    }

    // The older schema's payer columns of the claim's lines: each payer's check, its payment and
    // the primary's adjustments.
    void readColumns(std::int64_t claimId, std::map<std::string, qv::Currency>& paidByCheck) {
        using modApplyPayments::posting::orZero;
        if (!columns_) {
            columns_ = db_.prepare(R"(SELECT "CurrencyCol2", "CurrencyCol3", "CurrencyCol4", "TextCol4", "CurrencyCol6", )"
                                   R"("TextCol9" FROM "Billing Item Table" WHERE "ClaimID" = ?1)");
        }
        columns_->reset();
        columns_->bind(1, claimId);
        const auto nonZero = [](const std::optional<qv::Currency>& amount) { return amount && amount->raw() != 0; };
        while (columns_->step()) {
            const std::optional<qv::Currency> primary = columns_->getOptionalCurrency(0);
            const std::optional<std::string> primaryCheck = columns_->getOptionalText(3);
            if (nonZero(primary) || nonZero(columns_->getOptionalCurrency(1)) || nonZero(columns_->getOptionalCurrency(2)) ||
                primaryCheck) {
                add(paidByCheck, primaryCheck, orZero(primary));
            }
            const std::optional<qv::Currency> secondary = columns_->getOptionalCurrency(4);
            const std::optional<std::string> secondaryCheck = columns_->getOptionalText(5);
            if (nonZero(secondary) || secondaryCheck) add(paidByCheck, secondaryCheck, orZero(secondary));
        }
    }

    qv::Database& db_;
    bool schemaRead_ = false, paymentsTable_ = false;
    std::optional<qv::Statement> rows_, columns_, claim_;
};

// A claim payment that pays nothing and takes nothing back: its CLP04 and each SVC03 are zero.
bool paysNothing(const ediscope::ClaimAmounts& amounts) {
    const auto zero = [](const std::optional<qv::Currency>& amount) { return amount && amount->raw() == 0; };
    return zero(amounts.paid) &&
           std::all_of(amounts.lines.begin(), amounts.lines.end(), [&](const ediscope::LineAmounts& line) { return zero(line.paid); });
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

// The claim payment's own columns, as the check keeps them.
void readClaimColumns(const qv::Statement& claims, const std::optional<std::int64_t>& link, StagedClaimCheck& check) {
    check.link = link.value_or(-1);
    check.claimFid = claims.getOptionalInt64(1).value_or(-1);
    check.patientControlNumber = claims.getText(2);
    check.payerClaimNumber = claims.getOptionalText(3);
    check.paid = claims.getOptionalCurrency(6);
    check.statusCode = claims.getText(4);
    check.patientName = qv::DisplayPersonName(claims.getText(7), claims.getText(8), claims.getText(14));
    check.trace = claims.getOptionalText(9);
    check.paymentDate = claims.getOptionalDate(10);
    check.namesClaim = claims.getOptionalInt64(11) == 1;
    check.charge = claims.getOptionalCurrency(5);
}

// The staged lines of the claim payment `link` (when it owns them) and each line's adjustments,
// into `amounts`.
void readLineAmounts(const std::optional<std::int64_t>& link, bool ownsLines, KeyedRows& lines, KeyedRows& adjustments,
                     qv::Statement& adjustmentsOf, ediscope::ClaimAmounts& amounts) {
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
}

// A reversal (claim status 22) that pays nothing back, not posted before, notes the denial it may
// take back; any other reversal is one. A denial (4) that paid nothing is kept for a reversal
// after it in the remittance.
void noteReversal(StagedClaimCheck& check, const ediscope::ClaimAmounts& amounts, ReversedClaims& reversed,
                  std::unordered_map<std::int64_t, std::int64_t>& deniedInRemittance) {
    if (check.statusCode == "22") {
        if (check.claimFid != -1 && paysNothing(amounts) && !reversed.zeroPayPosted(check.claimFid, check.trace)) {
            NothingTakenBack& nothing = check.takesBackNothing.emplace();
            if (const auto denial = deniedInRemittance.find(check.claimFid); denial != deniedInRemittance.end()) {
                nothing = {Reversed::DenialInRemittance, denial->second};
            } else if (reversed.denialRecorded(check.claimFid)) {
                nothing.reverses = Reversed::RecordedDenial;
            }
        } else {
            check.reversal = true;
        }
    } else if (check.statusCode == "4" && check.claimFid != -1 && paysNothing(amounts)) {
        deniedInRemittance.emplace(check.claimFid, check.link);
    }
}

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
    // By claim: the link of its first denial of the remittance that paid nothing, which a reversal
    // after it may take back.
    std::unordered_map<std::int64_t, std::int64_t> deniedInRemittance;
    ReversedClaims reversed(db);
    while (claims.step()) {
        StagedClaimCheck check;
        const std::optional<std::int64_t> link = claims.getOptionalInt64(0);
        readClaimColumns(claims, link, check);
        const bool paying = modApplyPayments::posting::paymentClassFor(check.statusCode) != nullptr;
        ediscope::ClaimAmounts amounts;
        amounts.charge = check.charge;
        amounts.paid = check.paid;
        if (withClaimAdjustments) amounts.claimAdjustments = claims.getOptionalCurrency(12);
        const qv::Currency interest = claims.getOptionalCurrency(13).value_or(qv::Currency{});

        // A link staged twice: its lines go with the first claim payment of it.
        const bool ownsLines = first || link != previousLink;
        first = false;
        previousLink = link;
        readLineAmounts(link, ownsLines, lines, adjustments, adjustmentsOf, amounts);

        check.problems = ediscope::claimBalanceProblems(amounts);
        if (!check.problems.empty() && interestExplains(amounts, interest)) {
            check.explainingInterest = interest;
            for (const ediscope::LineAmounts& line : amounts.lines) check.linesPaid += line.paid.value_or(qv::Currency{});
        }
        noteReversal(check, amounts, reversed, deniedInRemittance);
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
