// The staged service-line payments posted to their billed lines: as payment rows on the current
// schema, into the lines' payment columns on the older one.
#include "ediscope/posting/PostingRun.h"

#include "ediscope/posting/modApplyPayments.h"
#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"
#include "platform/types/Utf8Text.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace modApplyPayments::posting {

namespace {

// Shown for each row a pass posts: made once, not for each of the run's hundreds of thousands
// of rows.
const std::string ApplyingPaymentText = "Applying the payment to the service line";

bool sameOptionalText(const RowText& a, const std::optional<std::string>& b) {
    if (!a || !b) return !a && !b;
    return qv::textscan::equalsIgnoringCase(*a, *b);
}

// The line's allowed amount is what its primary payer allowed, as the 835 says (AMT B6): a
// secondary payer's figure does not replace it, and a line the 835 gives none for keeps its own.
void takeAllowedAmount(LinePosting& decided, const StagedPayment& staged) {
    if (staged.allowed.raw() == 0) return;
    decided.allowed = staged.allowed;
    decided.allowedTaken = true;
}

std::optional<std::string> dateText(const std::optional<qv::DateValue>& date) {
    if (!date) return std::nullopt;
    return qv::utf8::firstCharacters(qv::locale::formatShortDate(date->dateOnly()), 20);
}

// OR FAIL: a row the engine refuses fails the run, which is rolled back whole, so the engine need
// not keep a journal of the pages each statement changes to undo that statement alone; keeping
// one cost about a quarter of the rows' writing.
std::string paymentRowsInsert(std::size_t count) {
    std::string sql =
        R"(INSERT OR FAIL INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass", )"
        R"("PaymentType", "PaymentAmount", "PaymentDate", "PaymentRef1", "PaymentRef2", "PaymentCreatedDate", )"
        R"("PaymentLastModifiedDate", "Payment835Ref", "PaymentCode1") VALUES )";
    for (std::size_t r = 0; r < count; ++r) {
        const auto p = [&](int n) { return "?" + std::to_string(r * 11 + n); };
        sql += (r == 0 ? "(" : ", (") + p(1) + ", " + p(2) + ", " + p(3) + ", " + p(4) + ", " + p(4) + ", " + p(5) +
               ", " + p(6) + ", " + p(7) + ", " + p(8) + ", " + p(9) + ", " + p(9) + ", " + p(10) + ", " + p(11) + ")";
    }
    return sql;
}

}  // namespace

NewPaymentRows::NewPaymentRows(qv::Database& db, const qv::DateValue& today)
    : createdText_(today.toIso()), inserts_(db, 11, paymentRowsInsert, RowsPerInsert) {}

void NewPaymentRows::add(const Line& line, const PaymentRow& row, const std::optional<std::string_view>& ref835) {
    if (!lastDate_ || *lastDate_ != *row.date) {
        lastDate_ = *row.date;
        lastDateText_ = row.date->toIso();
    }
    rows_.push_back({line.id, line.claimId, line.patientId, row.paymentClass, orZero(row.amount), lastDateText_, row.ref1,
                     row.ref2, row.code1, referenceText(ref835, 30)});
    if (rows_.size() == RowsPerInsert) write();
}

// One INSERT per row made the engine save and drop a statement journal of every index page it
// touched, for each row; many rows to a statement share one. Rows keep their order, so their
// PaymentIDs are those row-by-row inserts would have had.
void NewPaymentRows::write() {
    // The texts stay where they are until the rows are cleared, after the last statement ran: the
    // engine reads them there instead of copying each of them for every row.
    const auto bindText = [](qv::Statement& insert, int position, const std::string* text) {
        if (text != nullptr) insert.bindKeptText(position, *text);
        else insert.bindNull(position);
    };
    const auto kept = [](const RowText& text) { return text ? &*text : nullptr; };
    inserts_.run(rows_.size(), [&](qv::Statement& insert, std::size_t r, int b) {
        const NewRow& row = rows_[r];
        insert.bind(b, row.line).bind(b + 1, row.claim).bind(b + 2, row.patient);
        bindText(insert, b + 3, &row.paymentClass);
        insert.bind(b + 4, row.amount);
        bindText(insert, b + 5, &row.date);
        bindText(insert, b + 6, kept(row.ref1));
        bindText(insert, b + 7, kept(row.ref2));
        bindText(insert, b + 8, &createdText_);
        bindText(insert, b + 9, row.ref835 ? &*row.ref835 : nullptr);
        bindText(insert, b + 10, kept(row.code1));
    });
    rows_.clear();
}

void Posted::add(Posted&& later) {
    claims.merge(later.claims);
    paidClaimNumbers.merge(later.paidClaimNumbers);
    leftByOptions.insert(leftByOptions.end(), std::make_move_iterator(later.leftByOptions.begin()),
                         std::make_move_iterator(later.leftByOptions.end()));
    for (const auto& [claimId, amount] : later.writeOffsTakenBack) writeOffsTakenBack[claimId] += amount;
}

std::vector<std::string> paymentIndexesSetAside(qv::Database& db) {
    qv::Statement count = db.prepare(R"(SELECT (SELECT count(*) FROM "Service Line Payment Table") + )"
                                     R"((SELECT count(*) FROM "Service Line Adjustment Table"), )"
                                     R"((SELECT max("PaymentID") FROM "Billing Item Payments Table"))");
    count.step();
    // The highest PaymentID, found without reading the table, is at least the rows it holds.
    const std::int64_t staged = count.getInt64(0);
    const std::int64_t inTable = count.getOptionalInt64(1).value_or(0);
    if (staged < 2 * inTable) return {};
    return {"Payment835Ref"};
}

bool postedBefore(const std::vector<PaymentRow>& onLine, std::int64_t stagedLine, const char* paymentClass,
                  const std::optional<std::string>& ref1, const std::optional<std::string>& reason) {
    const std::optional<std::string> code1 = reason ? nullIfEmpty(qv::utf8::firstCharacters(*reason, 20)) : std::nullopt;
    return std::any_of(onLine.begin(), onLine.end(), [&](const PaymentRow& row) {
        return row.paymentClass == paymentClass && row.stagedLine != stagedLine && sameOptionalText(row.ref1, ref1) &&
               (!reason || sameOptionalText(row.code1, code1));
    });
}

RowDecided stagedRow(const StagedRow& staged, const ClaimPayment& payment, const Line& line, DecisionSink& sink,
                     const qv::DateValue& today) {
    RowDecided made{{}, staged.serviceLink};
    PaymentRow& row = made.row;
    row.claimFid = line.claimId;
    row.stagedLine = staged.stagedLine;
    row.paymentClass = staged.paymentClass;
    row.amount = staged.amount;
    row.date = payment.paymentDate ? payment.paymentDate->dateOnly() : today;
    row.ref1 = sink.keep(referenceText(payment.trace, 20));
    row.ref2 = sink.keep(staged.ref2);
    row.code1 = sink.keep(staged.code1 ? nullIfEmpty(qv::utf8::firstCharacters(*staged.code1, 20)) : std::nullopt);
    return made;
}

namespace {

// Each staged payment in key order, its line found by key, its status and line written back;
// `decide` gives what the payment posts to its found line and its status. Gives what it posted.
using DecidePayment = std::function<StagedDecision(const StagedPayment&, const ClaimPayment&, const Line&)>;
Posted postPayments(const PostingInputs& run, StagedLineMatches& matches, const BilledLinesView& lines,
                    DecisionSink& decisions, const DecidePayment& decide) {
    Posted posted;
    const std::vector<StagedPayment> payments = readStagedPayments(run.db, run.remittance, matches);
    StagedPass pass(payments.size(), "payment");
    StagedStatusWrites statuses(run.db, "Service Line Payment Table", "ServiceLinePaymentID",
                                StagedStatusWrites::Line::Written, payments.size());
    for (const StagedPayment& staged : payments) {
        const ClaimPayment* payment = run.postable(staged.claimLink, pass);
        if (payment == nullptr) continue;
        pass.finding();
        std::optional<int> status;
        std::optional<std::int64_t> lineId = staged.lineId;
        if (run.repeated(staged.claimLink)) {
            status = 2;   // the same claim payment earlier in the remittance posts it
        } else if (const Line* line = lines.find(lineId)) {
            StagedDecision decided = decide(staged, *payment, *line);
            status = decided.status;
            if (decided.paidClaimNumber) posted.paidClaimNumbers.emplace(line->claimId, std::move(*decided.paidClaimNumber));
            if (!decided.line.rows.empty()) posted.claims.insert(line->claimId);
            decisions.take(*line, std::move(decided.line));
        } else {
            SetStatus("Service line could not be found");
            lineId = 0;
            status = -1;
        }
        if (status == 0 && run.schema == Schema::LineColumns) posted.claims.insert(payment->claimFid);
        pass.processed();
        statuses.add(staged.id, status, lineId);
        matches.written(staged.id);
    }
    SetStatus("Updating database with payment information");
    statuses.write();
    matches.writeRest(run.db);
    SetStatus("Closing payment table");
    SetStatus("Payment processing complete");
    return posted;
}

// A payment of its class already on the line: the line's first row of the class above zero, in
// PaymentID order, decides (1: a primary payer's other amount; 2: posted), else a row of the
// class with this trace number, of any amount, is this payment posted before.
std::optional<int> paymentOnLine(const std::vector<PaymentRow>& onLine, const StagedPayment& staged,
                                 const ClaimPayment& payment, const char* paymentClass) {
    for (const PaymentRow& row : onLine) {
        const bool above = row.amount && row.amount->raw() > 0;
        if (!above || row.paymentClass != paymentClass) continue;
        return (row.paymentClass == InsurancePmt && *row.amount != staged.amount) ? 1 : 2;
    }
    if (postedBefore(onLine, staged.id, paymentClass, referenceText(payment.trace, 20), std::nullopt)) return 2;
    return std::nullopt;
}

// One staged payment on the current schema, posted as a row where the line has none of it yet,
// with a primary payment's payer claim number.
StagedDecision postPaymentRow(const PostingInputs& run, const std::optional<std::string>& ref2,
                              const BilledLinesView& lines, DecisionSink& decisions, const StagedPayment& staged,
                              const ClaimPayment& payment, const Line& line) {
    StagedDecision decided;
    LinePosting& marks = decided.line.posted;
    marks.paymentsWorked = true;
    const char* paymentClass = paymentClassFor(payment.statusCode);
    if (paymentClass == nullptr) {
        if (payment.statusCode == "4") decided.status = 5;
        return decided;
    }
    decided.status = 3;
    if (paidInFull(run.schema, line, lines.rowsOn(line.id))) return decided;
    decided.status = paymentOnLine(lines.onLine(line.id), staged, payment, paymentClass);
    if (decided.status) return decided;
    SetStatus(ApplyingPaymentText);
    const StagedRow row{staged.id, staged.serviceLink, paymentClass, staged.amount, ref2, std::nullopt};
    decided.line.rows.push_back(stagedRow(row, payment, line, decisions, run.today));
    const bool primary = paymentClass == InsurancePmt;
    if (primary && staged.amount.raw() != 0) decided.paidClaimNumber = payment.payerControlNumber;
    if (primary) takeAllowedAmount(marks, staged);
    marks.summed = true;
    marks.responsible = primary && run.remittance.hasSecondary(line.claimId) ? '2' : '3';
    marks.changed = true;
    decided.status = 0;
    return decided;
}

// A payment into the older schema's columns of its payer: posted where they hold no amount of it.
StagedDecision postPaymentIntoColumns(const PostingInputs& run, const std::optional<std::string>& ref2,
                                      const StagedPayment& staged, const ClaimPayment& payment, const Line& line) {
    SetStatus(ApplyingPaymentText);
    const char* paymentClass = paymentClassFor(payment.statusCode);
    const bool primary = paymentClass == InsurancePmt;
    if (paidInFull(Schema::LineColumns, line, nullptr)) return StagedDecision::ofStatus(3);
    if (payment.statusCode == "4") return StagedDecision::ofStatus(5);
    if (paymentClass == nullptr) return {};
    if (const std::optional<int> posted = threeWay(primary ? line.columns().col2 : line.columns().col6, staged.amount))
        return StagedDecision::ofStatus(posted);
    StagedDecision decided = StagedDecision::ofStatus(0);
    LinePosting& marks = decided.line.posted;
    LineColumns& columns = decided.line.columns.emplace(line.columns());
    const std::optional<std::string> trace = payment.trace ? nullIfEmpty(qv::utf8::firstCharacters(*payment.trace, 20)) : std::nullopt;
    if (primary) {
        takeAllowedAmount(marks, staged);
        columns.col2 = staged.amount;
        columns.textCol3 = dateText(payment.paymentDate);
        if (!columns.textCol4) columns.textCol4 = trace;
        if (!columns.insPayRef2) columns.insPayRef2 = ref2;
        marks.responsible = run.remittance.hasSecondary(line.claimId) ? '2' : '3';
    } else {
        columns.col6 = staged.amount;
        columns.textCol8 = dateText(payment.paymentDate);
        if (!columns.textCol9) columns.textCol9 = trace;
        if (!columns.secInsPayRef2) columns.secInsPayRef2 = ref2;
        marks.responsible = '3';
    }
    marks.summed = true;
    marks.changed = true;
    return decided;
}

}  // namespace

Posted postPaymentRows(const PostingInputs& run, StagedLineMatches& matches, const BilledLinesView& lines,
                       DecisionSink& decisions) {
    const std::optional<std::string> ref2 = nullIfEmpty(run.options.ref2);
    return postPayments(run, matches, lines, decisions,
                        [&](const StagedPayment& staged, const ClaimPayment& payment, const Line& line) {
                            return postPaymentRow(run, ref2, lines, decisions, staged, payment, line);
                        });
}

Posted postPaymentsIntoLineColumns(const PostingInputs& run, StagedLineMatches& matches, const BilledLinesView& lines,
                                   DecisionSink& decisions) {
    const std::optional<std::string> ref2 = nullIfEmpty(run.options.ref2);
    return postPayments(run, matches, lines, decisions,
                        [&](const StagedPayment& staged, const ClaimPayment& payment, const Line& line) {
                            return postPaymentIntoColumns(run, ref2, staged, payment, line);
                        });
}

}  // namespace modApplyPayments::posting
