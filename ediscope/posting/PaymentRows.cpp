// The staged service-line payments posted to their billed lines: as payment rows on the current
// schema, into the lines' payment columns on the older one.
#include "ediscope/posting/PostingRun.h"

#include "ediscope/posting/modApplyPayments.h"
#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"
#include "platform/types/Utf8Text.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace modApplyPayments::posting {

namespace {

bool sameOptionalText(const RowText& a, const std::optional<std::string>& b) {
    if (!a || !b) return !a && !b;
    return qv::textscan::equalsIgnoringCase(*a, *b);
}

// The line's allowed amount is what its primary payer allowed, as the 835 says (AMT B6): a
// secondary payer's figure does not replace it, and a line the 835 gives none for keeps its own.
void takeAllowedAmount(Line& line, const StagedPayment& staged) {
    if (staged.allowed.raw() == 0) return;
    line.allowed = staged.allowed;
    line.allowedChanged = true;
}

std::optional<std::string> dateText(const std::optional<qv::DateValue>& date) {
    if (!date) return std::nullopt;
    return qv::utf8::firstCharacters(qv::locale::formatShortDate(date->dateOnly()), 20);
}

std::string paymentRowsInsert(std::size_t count) {
    std::string sql =
        R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass", )"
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

RowPosting::RowPosting(qv::Database& db, Schema schema, const Options& options, const Remittance& remittance,
                       const HeldClaims& held, const std::set<std::int64_t>& repeatedLinks, BilledLines& billed,
                       StagedLineMatches& matches, const qv::DateValue& today, NewPaymentRows& toWrite)
    : db_(db), schema_(schema), options_(options), remittance_(remittance), held_(held), repeatedLinks_(repeatedLinks),
      billed_(billed), matches_(matches), references_(db), today_(today), toWrite_(toWrite) {}

NewPaymentRows::NewPaymentRows(qv::Database& db, const qv::DateValue& today)
    : createdText_(today.toIso()), inserts_(db, 11, paymentRowsInsert, RowsPerInsert) {}

void NewPaymentRows::add(const Line& line, const PaymentRow& row, const std::optional<std::string>& ref835) {
    rows_.push_back({line.id, line.claimId, line.patientId, row.paymentClass, orZero(row.amount), *row.date, row.ref1,
                     row.ref2, row.code1, referenceText(ref835, 30)});
    if (rows_.size() == RowsPerInsert) write();
}

// One INSERT per row made the engine save and drop a statement journal of every index page it
// touched, for each row; many rows to a statement share one. Rows keep their order, so their
// PaymentIDs are those row-by-row inserts would have had.
void NewPaymentRows::write() {
    inserts_.run(rows_.size(), [&](qv::Statement& insert, std::size_t r, int b) {
        const NewRow& row = rows_[r];
        insert.bind(b, row.line).bind(b + 1, row.claim).bind(b + 2, row.patient).bind(b + 3, row.paymentClass);
        insert.bind(b + 4, row.amount).bind(b + 5, row.date).bind(b + 6, row.ref1.view()).bind(b + 7, row.ref2.view());
        insert.bind(b + 8, createdText_).bind(b + 9, row.ref835).bind(b + 10, row.code1.view());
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

bool RowPosting::postedBefore(std::int64_t lineId, std::int64_t stagedLine, const char* paymentClass,
                              const std::optional<std::string>& ref1, const std::optional<std::string>& reason) {
    const std::optional<std::string> code1 = reason ? nullIfEmpty(qv::utf8::firstCharacters(*reason, 20)) : std::nullopt;
    const std::vector<PaymentRow>& onLine = billed_.rows[lineId];
    return std::any_of(onLine.begin(), onLine.end(), [&](const PaymentRow& row) {
        return row.paymentClass == paymentClass && row.stagedLine != stagedLine && sameOptionalText(row.ref1, ref1) &&
               (!reason || sameOptionalText(row.code1, code1));
    });
}

void RowPosting::insertRow(const Line& line, std::int64_t stagedLine, std::int64_t serviceLink, const char* paymentClass,
                           qv::Currency amount, const ClaimPayment& payment, const std::optional<std::string>& ref2,
                           const std::optional<std::string>& code1, Posted& posted) {
    PaymentRow row;
    row.claimFid = line.claimId;
    row.stagedLine = stagedLine;
    row.paymentClass = paymentClass;
    row.amount = amount;
    row.date = payment.paymentDate ? payment.paymentDate->dateOnly() : today_;
    row.ref1 = billed_.texts.keep(referenceText(payment.trace, 20));
    row.ref2 = billed_.texts.keep(ref2);
    row.code1 = billed_.texts.keep(code1 ? nullIfEmpty(qv::utf8::firstCharacters(*code1, 20)) : std::nullopt);
    if (paymentClass == std::string_view(InsurancePmt) && amount.raw() != 0 && payment.payerControlNumber)
        posted.paidClaimNumbers.emplace(line.claimId, *payment.payerControlNumber);
    addRow(line, std::move(row), references_.first6R(serviceLink), posted);
}

void RowPosting::addRow(const Line& line, PaymentRow row, const std::optional<std::string>& ref835, Posted& posted) {
    // Rows come claim by claim, mostly in ClaimID order: found at the end, a claim costs no search.
    posted.claims.insert(posted.claims.end(), line.claimId);
    toWrite_.add(line, row, ref835);
    billed_.rows[line.id].push_back(std::move(row));
}

void RowPosting::postPayments(Posted& posted,
                              const std::function<std::optional<int>(const StagedPayment&, const ClaimPayment&, Line&)>& decide) {
    const std::size_t count = stagedPaymentCount(db_, remittance_);
    StagedPass pass(count, "payment");
    StagedStatusWrites statuses(db_, "Service Line Payment Table", "ServiceLinePaymentID", StagedStatusWrites::Line::Written,
                                count);
    forEachStagedPayment(db_, remittance_, matches_, [&](const StagedPayment& staged) {
        const ClaimPayment* payment = postable(staged.claimLink, pass);
        if (payment == nullptr) return;
        pass.finding();
        std::optional<int> status;
        std::optional<std::int64_t> lineId = staged.lineId;
        if (repeated(staged.claimLink)) {
            status = 2;   // the same claim payment earlier in the remittance posts it
        } else if (Line* line = billed_.locate(lineId)) {
            status = decide(staged, *payment, *line);
        } else {
            SetStatus("Service line could not be found");
            lineId = 0;
            status = -1;
        }
        if (status == 0 && schema_ == Schema::LineColumns) posted.claims.insert(payment->claimFid);
        pass.processed();
        statuses.add(staged.id, status, lineId);
        matches_.written(staged.id);
    });
    SetStatus("Updating database with payment information");
    statuses.write();
    matches_.writeRest(db_);
    SetStatus("Closing payment table");
    SetStatus("Payment processing complete");
}

Posted RowPosting::postPaymentRows() {
    const std::optional<std::string> ref2 = nullIfEmpty(options_.ref2);
    Posted posted;
    postPayments(posted, [&](const StagedPayment& staged, const ClaimPayment& payment, Line& line) -> std::optional<int> {
        line.paymentsWorked = true;
        const std::optional<int> denied = payment.statusCode == "4" ? std::optional<int>(5) : std::nullopt;
        const char* paymentClass = paymentClassFor(payment.statusCode);
        if (paymentClass == nullptr) return denied;
        if (line.paidInFull()) return 3;
        const std::vector<PaymentRow>& onLine = billed_.rows[line.id];
        // The line's payment rows are read in PaymentID order; the first that fits decides.
        for (const PaymentRow& row : onLine) {
            const bool above = row.amount && row.amount->raw() > 0;
            if (!above || row.paymentClass != paymentClass) continue;
            return (row.paymentClass == InsurancePmt && *row.amount != staged.amount) ? 1 : 2;
        }
        // A row of the class with this trace number is this payment posted before (also of 0).
        if (postedBefore(line.id, staged.id, paymentClass, referenceText(payment.trace, 20), std::nullopt)) return 2;
        SetStatus("Applying the payment to the service line");
        insertRow(line, staged.id, staged.serviceLink, paymentClass, staged.amount, payment, ref2, std::nullopt, posted);
        if (paymentClass == InsurancePmt) takeAllowedAmount(line, staged);
        qv::Currency sum;
        for (const PaymentRow& row : billed_.rows[line.id]) sum += orZero(row.amount);
        line.amountPaid = sum;
        line.responsible = paymentClass == InsurancePmt && remittance_.hasSecondary(line.claimId) ? "2" : "3";
        line.changed = true;
        return 0;
    });
    return posted;
}

Posted RowPosting::postPaymentsIntoLineColumns() {
    const std::optional<std::string> ref2 = nullIfEmpty(options_.ref2);
    Posted posted;
    postPayments(posted, [&](const StagedPayment& staged, const ClaimPayment& payment, Line& line) -> std::optional<int> {
        SetStatus("Applying the payment to the service line");
        const char* paymentClass = paymentClassFor(payment.statusCode);
        const bool primary = paymentClass == InsurancePmt;
        if (line.paidInFull()) return 3;
        if (payment.statusCode == "4") return 5;
        if (paymentClass == nullptr) return std::nullopt;
        LineColumns& columns = line.columns();
        if (const std::optional<int> posted = threeWay(primary ? columns.col2 : columns.col6, staged.amount)) return posted;
        const std::optional<std::string> trace = payment.trace ? nullIfEmpty(qv::utf8::firstCharacters(*payment.trace, 20)) : std::nullopt;
        if (primary) {
            takeAllowedAmount(line, staged);
            columns.col2 = staged.amount;
            columns.textCol3 = dateText(payment.paymentDate);
            if (!columns.textCol4) columns.textCol4 = trace;
            if (!columns.insPayRef2) columns.insPayRef2 = ref2;
            line.responsible = remittance_.hasSecondary(line.claimId) ? "2" : "3";
        } else {
            columns.col6 = staged.amount;
            columns.textCol8 = dateText(payment.paymentDate);
            if (!columns.textCol9) columns.textCol9 = trace;
            if (!columns.secInsPayRef2) columns.secInsPayRef2 = ref2;
            line.responsible = "3";
        }
        line.amountPaid = columns.fiveColumnSum();
        line.changed = true;
        return 0;
    });
    return posted;
}

}  // namespace modApplyPayments::posting
