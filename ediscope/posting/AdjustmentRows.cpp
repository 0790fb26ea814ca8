// The staged service-line adjustments posted to their billed lines, by adjustment group: contract
// and other adjustments as payment rows on the current schema, into the lines' adjustment columns
// on the older one; a patient-responsibility adjustment moves the line's responsible party, and a
// primary payer's is kept by reason beside the line (PatientShares).
#include "ediscope/posting/PostingRun.h"

#include "ediscope/posting/PatientShares.h"
#include "ediscope/posting/modApplyPayments.h"
#include "platform/types/Utf8Text.h"

#include <algorithm>
#include <string>
#include <utility>

namespace modApplyPayments::posting {

namespace {

// Shown for each row a pass posts: made once, not for each of the run's hundreds of thousands
// of rows.
const std::string ApplyingAdjustmentsText = "Applying adjustments";

// Staged rows whose service line is not in the billing data: their line becomes 0.
class UnmatchedMarks {
public:
    explicit UnmatchedMarks(qv::Database& db)
        : payment_(db.prepare(
              R"(UPDATE "Service Line Payment Table" SET "BillingItemTableFID" = 0 WHERE "ServiceLinePaymentID" = ?1)")),
          adjustment_(db.prepare(
              R"(UPDATE "Service Line Adjustment Table" SET "BillingItemTableFID" = 0 WHERE "ServiceLineAdjustmentID" = ?1)")) {}
    void payment(std::int64_t serviceLinePaymentId) { mark(payment_, serviceLinePaymentId); }
    void adjustment(std::int64_t serviceLineAdjustmentId) { mark(adjustment_, serviceLineAdjustmentId); }

private:
    static void mark(qv::Statement& update, std::int64_t id) {
        update.reset();
        update.bind(1, id).exec();
    }
    qv::Statement payment_, adjustment_;
};

// The older schema's columns hold one adjustment of each group a line: the groups the line being
// worked has had, posted or found there.
struct GroupsTaken {
    std::int64_t line = 0;
    bool co = false, pr = false, pi = false, oa = false;
};

// An adjustment into the older schema's column of the decision's columns: posted where the column
// is empty, else the three-way test's status.
std::optional<int> postToColumn(LineDecision& decided, std::optional<qv::Currency>& column, qv::Currency amount) {
    if (const std::optional<int> there = threeWay(column, amount)) return there;
    column = amount;
    decided.posted.summed = true;
    decided.posted.changed = true;
    return 0;
}

// What became of an adjustment on the older schema's columns: its status, or that the options
// skip its group.
struct GroupColumnPosting {
    bool skipped = false;
    std::optional<int> status;
};

// An adjustment of `group` goes into its group's column where the line has none of the group yet
// and the options post the group; a patient-responsibility adjustment only moves the line's
// responsible party. `decided` holds the line's columns.
GroupColumnPosting postIntoGroupColumn(const Options& options, const std::string& group, qv::Currency amount,
                                       const std::string& statusCode, const std::optional<std::string>& reasonText,
                                       LineDecision& decided, GroupsTaken& taken) {
    LineColumns& columns = *decided.columns;
    if (group == "CO" && !taken.co) {
        if (options.skipCO) return {true, std::nullopt};
        taken.co = true;
        return {false, postToColumn(decided, columns.col3, amount)};
    }
    if (group == "PR" && !taken.pr && statusCode != "19") {
        if (options.skipPR) return {true, std::nullopt};
        taken.pr = true;
        decided.posted.responsible = '3';
        decided.posted.changed = true;
        return {false, 0};
    }
    if ((group == "PI" && !taken.pi) || (group == "OA" && !taken.oa)) {
        if (group == "PI" ? options.skipPI : options.skipOA) return {true, std::nullopt};
        (group == "PI" ? taken.pi : taken.oa) = true;
        const std::optional<int> status = postToColumn(decided, columns.col4, amount);
        if (status == 0) columns.textCol7 = reasonText;
        return {false, status};
    }
    if (group == "CR") return {options.skipCR, std::nullopt};
    return {};
}

// A primary payer's other adjustment the OA option skipped on a line it is not posted on, which
// stays on the claim's balance; none for a later payer's OA, which restates the payer before it,
// and on a line paid in full, which takes nothing more.
std::optional<AdjustmentLeft> adjustmentLeft(Schema schema, const StagedAdjustment& staged, const std::string& statusCode,
                                             const Line& line, const std::vector<PaymentRow>* rows, bool postedBefore) {
    if (staged.group != "OA" || paymentClassFor(statusCode) != std::string_view(InsurancePmt) || postedBefore ||
        paidInFull(schema, line, rows)) {
        return std::nullopt;
    }
    return AdjustmentLeft{line.claimId, "OA-" + staged.reason.value_or(std::string()), staged.amount};
}

// What the claim payment and the options make of a staged adjustment, whatever its line: whether
// it is posted, whether the options skip its group, and its status where it is not posted.
struct AdjustmentPlan {
    bool post = false, skipped = false;
    std::optional<int> status;
};

AdjustmentPlan planOf(const Options& options, const StagedAdjustment& staged, const ClaimPayment& payment) {
    AdjustmentPlan plan;
    plan.post = paymentClassFor(payment.statusCode) != nullptr;
    if (payment.statusCode == "4") plan.status = 5;
    plan.skipped = plan.post && options.skips(staged.group);
    if (plan.skipped) {
        plan.status = 4;
        plan.post = false;
    }
    return plan;
}

// A staged adjustment the options post onto a line not paid in full: a contractual or other
// adjustment becomes a row unless the line has it already or it restates the payer before; a
// patient-responsibility adjustment moves the line's responsible party.
std::optional<int> postAdjustment(const PostingInputs& run, const BilledLinesView& lines, DecisionSink& decisions,
                                  const StagedAdjustment& staged, const ClaimPayment& payment, const Line& line,
                                  LineDecision& decided) {
    const std::string& group = staged.group;
    const std::optional<std::string> trace = referenceText(payment.trace, 20);
    const bool becomesRow = group == "CO" || group == "OA" || group == "PI";
    const char* rowClass = group == "CO" ? ContractAdj : OtherAdj;
    const std::vector<PaymentRow>& onLine = lines.onLine(line.id);
    if (becomesRow &&
        restatesEarlierPayer(run.schema, payment.statusCode, line, &onLine, trace, rowClass, staged.reason, staged.amount)) {
        return 2;   // the payer before this one posted it
    }
    if (group != "PR" && postedBefore(onLine, staged.paymentId, rowClass, trace, staged.reason.value_or(std::string())))
        return 2;
    SetStatus(ApplyingAdjustmentsText);
    if (becomesRow) {
        const StagedRow row{staged.paymentId, staged.serviceLink, rowClass, staged.amount, std::nullopt, staged.reason};
        decided.rows.push_back(stagedRow(row, payment, line, decisions, run.today));
        return 0;
    }
    if (group == "PR" && payment.statusCode != "19") {
        decided.posted.responsible = payment.statusCode == "1" && run.remittance.hasSecondary(line.claimId) ? '2' : '3';
        decided.posted.changed = true;
        return 0;
    }
    return std::nullopt;
}

// One staged adjustment on its line, posted where the options and the line let it be.
StagedDecision postAdjustmentRow(const PostingInputs& run, const BilledLinesView& lines, DecisionSink& decisions,
                                 const StagedAdjustment& staged, const ClaimPayment& payment, const Line& line) {
    const AdjustmentPlan plan = planOf(run.options, staged, payment);
    StagedDecision decided;
    decided.line.posted.adjustmentsWorked = true;
    if (plan.skipped && staged.group == "OA") {
        const bool there = postedBefore(lines.onLine(line.id), staged.paymentId, OtherAdj, referenceText(payment.trace, 20),
                                        staged.reason.value_or(std::string()));
        decided.leftByOptions = adjustmentLeft(run.schema, staged, payment.statusCode, line, lines.rowsOn(line.id), there);
    }
    if (plan.post && paidInFull(run.schema, line, lines.rowsOn(line.id))) {
        decided.status = 3;
    } else if (!plan.post) {
        decided.status = plan.status;
    } else {
        decided.status = postAdjustment(run, lines, decisions, staged, payment, line, decided.line);
    }
    return decided;
}

// One staged adjustment on the older schema: the first of each group a line goes into its column;
// a skipped group notes its reason where the line has no other adjustment.
StagedDecision postAdjustmentIntoColumns(const PostingInputs& run, const StagedAdjustment& staged,
                                         const std::string& statusCode, const Line& line, GroupsTaken& taken) {
    if (paidInFull(Schema::LineColumns, line, nullptr)) return StagedDecision::ofStatus(3);
    if (statusCode == "4") return StagedDecision::ofStatus(5);
    if (paymentClassFor(statusCode) == nullptr) return {};
    if (line.id != taken.line) taken = GroupsTaken{line.id};
    std::string group = staged.group;
    // Whole codes, as the current schema's reassignment compares them.
    if (group == "CO" && !run.options.reasonCodes.empty() && !run.options.inReasonList(staged.reason)) group = "PI";
    if ((group == "CO" || group == "OA" || group == "PI") &&
        restatesEarlierPayer(run.schema, statusCode, line, nullptr, std::nullopt, group == "CO" ? ContractAdj : OtherAdj,
                             staged.reason, staged.amount)) {
        return StagedDecision::ofStatus(2);   // the payer before this one posted it
    }
    const std::optional<std::string> reasonText =
        nullIfEmpty(staged.reason ? qv::utf8::firstCharacters(*staged.reason, 20) : std::string());
    StagedDecision decided;
    LineColumns& columns = decided.line.columns.emplace(line.columns());
    const GroupColumnPosting done =
        postIntoGroupColumn(run.options, group, staged.amount, statusCode, reasonText, decided.line, taken);
    if (!done.skipped) {
        decided.status = done.status;
        return decided;
    }
    decided.leftByOptions = adjustmentLeft(Schema::LineColumns, staged, statusCode, line, nullptr, columns.col4 == staged.amount);
    if (orZero(columns.col4).raw() == 0) {
        columns.textCol7 = reasonText;
        decided.line.posted.changed = true;
    }
    decided.status = 4;
    return decided;
}

// What became of a staged adjustment on the older schema: its status, the line it is given, and
// what it leaves unposted by the options.
struct ColumnsOutcome {
    std::optional<int> status;
    std::optional<std::int64_t> line;
    std::optional<AdjustmentLeft> leftByOptions;
};

ColumnsOutcome postStagedIntoColumns(const PostingInputs& run, const BilledLinesView& lines, DecisionSink& decisions,
                                     UnmatchedMarks& unmatched, PatientShares& shares, const StagedAdjustment& staged,
                                     const ClaimPayment& payment, GroupsTaken& taken) {
    const Line* line = lines.find(staged.lineId);
    if (run.repeated(staged.claimLink))   // the same claim payment earlier in the remittance posts it
        return {2, staged.lineId, std::nullopt};
    if (line == nullptr) {
        SetStatus("Service line could not be found");
        unmatched.payment(staged.paymentId);
        return {-1, 0, std::nullopt};
    }
    const PrimaryShare* share = shares.note(run, staged, payment, *line, nullptr);
    SetStatus(ApplyingAdjustmentsText);
    StagedDecision decided = postAdjustmentIntoColumns(run, staged, payment.statusCode, *line, taken);
    if (share != nullptr) decided.line.primaryShare = *share;
    decisions.take(*line, std::move(decided.line));
    return {decided.status, line->id, std::move(decided.leftByOptions)};
}

}  // namespace

void reassignGroups(qv::Database& db, const Options& options) {
    if (options.reasonCodes.empty()) return;
    SetStatus("Reassigning Adjustment Group Codes");
    db.prepare(R"(UPDATE "Service Line Adjustment Table" SET "AdjustmentGroupCode" = ?1 WHERE "AdjustmentGroupCode" = ?2)")
        .bind(1, "PI")
        .bind(2, "CO")
        .exec();
    qv::Statement toCO = db.prepare(
        R"(UPDATE "Service Line Adjustment Table" SET "AdjustmentGroupCode" = ?1 WHERE "AdjustmentReasonCode" = ?2)");
    for (auto code = options.reasonCodes.rbegin(); code != options.reasonCodes.rend(); ++code) {
        toCO.reset();
        toCO.bind(1, "CO").bind(2, *code).exec();
    }
}

Posted postAdjustmentRows(const PostingInputs& run, const BilledLinesView& lines, DecisionSink& decisions) {
    SetStatus("Opening Adjustments table");
    const StagedAdjustments adjustments(run.db, AdjustmentOrder::LineAndGroup, run.remittance);
    SetStatus("Counting Records");
    StagedPass pass(adjustments.size(), "adjustment");
    // A row's line, where it has none, is its payment's; one marked unmatched in the pass keeps 0.
    StagedStatusWrites statuses(run.db, "Service Line Adjustment Table", "ServiceLineAdjustmentID",
                                StagedStatusWrites::Line::Filled, adjustments.size());
    UnmatchedMarks unmatched(run.db);
    PatientShares shares(run.db);
    Posted posted;
    adjustments.forEach([&](const StagedAdjustment& staged) {
        decisions.doneBefore(staged.lineId);
        const ClaimPayment* payment = run.postable(staged.claimLink, pass);
        if (payment == nullptr) return;
        if (run.repeated(staged.claimLink)) {
            statuses.add(staged.id, 2, staged.lineId);   // the same claim payment earlier in the remittance posts it
            return;
        }
        pass.finding();
        std::optional<int> status = -1;
        if (const Line* line = lines.find(staged.lineId)) {
            const PrimaryShare* share = shares.note(run, staged, *payment, *line, lines.rowsOn(line->id));
            StagedDecision decided = postAdjustmentRow(run, lines, decisions, staged, *payment, *line);
            if (share != nullptr) decided.line.primaryShare = *share;
            status = decided.status;
            if (decided.leftByOptions) posted.leftByOptions.push_back(std::move(*decided.leftByOptions));
            if (!decided.line.rows.empty()) posted.claims.insert(line->claimId);
            decisions.take(*line, std::move(decided.line));
        } else {
            SetStatus("Service line could not be found");
            unmatched.payment(staged.paymentId);
            unmatched.adjustment(staged.id);
        }
        statuses.add(staged.id, status, staged.lineId);
        pass.processed();
    });
    SetStatus("Updating database with adjustment information");
    statuses.write();
    return posted;
}

Posted postAdjustmentsIntoLineColumns(const PostingInputs& run, const BilledLinesView& lines, DecisionSink& decisions) {
    SetStatus("Opening Adjustments table");
    // This run orders by the line only; within a line the staging's order.
    const StagedAdjustments adjustments(run.db, AdjustmentOrder::Line, run.remittance);
    SetStatus("Counting Records");
    StagedPass pass(adjustments.size(), "adjustment");
    StagedStatusWrites statuses(run.db, "Service Line Adjustment Table", "ServiceLineAdjustmentID",
                                StagedStatusWrites::Line::Written, adjustments.size());
    UnmatchedMarks unmatched(run.db);
    GroupsTaken taken;
    PatientShares shares(run.db);
    Posted posted;
    adjustments.forEach([&](const StagedAdjustment& staged) {
        decisions.doneBefore(staged.lineId);
        const ClaimPayment* payment = run.postable(staged.claimLink, pass);
        if (payment == nullptr) return;
        pass.finding();
        ColumnsOutcome done = postStagedIntoColumns(run, lines, decisions, unmatched, shares, staged, *payment, taken);
        if (done.leftByOptions) posted.leftByOptions.push_back(std::move(*done.leftByOptions));
        // A patient-responsibility adjustment only names who owes the rest: nothing is posted.
        if (done.status == 0 && staged.group != "PR") posted.claims.insert(payment->claimFid);
        statuses.add(staged.id, done.status, done.line);
        pass.processed();
    });
    SetStatus("Updating database with adjustment information");
    statuses.write();
    return posted;
}

}  // namespace modApplyPayments::posting
