// The totals a run brings up to date as its rows are posted: the amount paid a line is held to
// while the passes work, then each line's payment mirrors, amount paid, responsible party and
// primary's patient share as it is written, then each claim's amount paid, balance and status.
#include "ediscope/posting/PostingRun.h"

#include "ediscope/engine/modUtilities.h"
#include "ediscope/posting/PatientShares.h"
#include "ediscope/posting/modApplyPayments.h"
#include "platform/types/TextScan.h"
#include "platform/types/Utf8Text.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace modApplyPayments::posting {

namespace {

constexpr const char* DeniedStatusCode = "4";

const char* claimStatusFor(const std::string& statusCode) {
    if (statusCode == "1" || statusCode == "2") return "Accepted";
    if (statusCode == "19" || statusCode == "20") return "Forwarded";
    if (statusCode == DeniedStatusCode) return "Denied";
    return "Other";
}

// The line's mirrors of both classes, as the saved query "Total Payments" sums them up: the sum,
// the latest date, the last row's texts.
void addMirrors(const LinePaymentMirrorWriter& mirrors, std::int64_t line, const std::vector<PaymentRow>* rows,
                const char* firstClass, const char* secondClass, std::vector<MirrorAssignment>& columns) {
    if (rows == nullptr) return;
    for (const char* paymentClass : {firstClass, secondClass}) {
        LinePaymentTotal total;
        total.line = line;
        total.paymentClass = paymentClass;
        const PaymentRow* last = nullptr;
        for (const PaymentRow& row : *rows) {
            if (row.paymentClass != paymentClass) continue;
            total.sum = orZero(total.sum) + orZero(row.amount);
            if (row.date && (!total.latest || *row.date > *total.latest)) total.latest = row.date;
            last = &row;
        }
        if (last == nullptr) continue;
        total.lastCode1 = last->code1.optional();
        total.lastRef1 = last->ref1.optional();
        total.lastRef2 = last->ref2.optional();
        mirrors.addAssignments(std::move(total), columns);
    }
}

// The condition an update of the columns (set from ?1 on, in their order) adds to its WHERE, so
// that a row already holding every value is left as it is: a rerun finds most lines and claims as
// it would leave them, and a row not rewritten costs the engine no page write. Compared exactly,
// as the values would be stored: a text that differs only in case is written.
std::string unlessAlreadyHeld(const std::vector<const char*>& columns) {
    std::string condition = " AND (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) condition += " OR ";
        condition += qv::quoteIdentifier(columns[i]) + " IS NOT ?" + std::to_string(i + 1) + " COLLATE BINARY";
    }
    return condition + ")";
}

constexpr const char* OlderLineUpdate =
    R"(UPDATE "Billing Item Table" SET "AmountPaid" = ?1, "ResponsibleParty" = ?2, "CurrencyCol2" = ?4, )"
    R"("CurrencyCol3" = ?5, "CurrencyCol4" = ?6, "CurrencyCol6" = ?7, "TextCol3" = ?8, "TextCol4" = ?9, "TextCol7" = ?10, )"
    R"("TextCol8" = ?11, "TextCol9" = ?12, "InsPayRef2" = ?13, "SecInsPayRef2" = ?14, "AllowedAmount" = ?15 )"
    R"(WHERE "BillingItemID" = ?3)";

// The claim numbers of primary payments that differ from the claim's original reference, by
// ClaimID: a corrected claim paid under a new payer claim number takes it.
std::map<std::int64_t, std::string> paidUnderNewNumbers(qv::Database& db, Schema schema, const Remittance& remittance,
                                                        const Posted& posted, const HeldClaims& held) {
    std::map<std::int64_t, std::string> numbers;
    if (schema != Schema::PaymentsTable) return numbers;
    const int width = originalRefWidth(db);
    for (const auto& [claimId, paidNumber] : posted.paidClaimNumbers) {
        const auto claim = remittance.claims.find(claimId);
        if (claim == remittance.claims.end() || held.contains(claimId)) continue;
        std::string number = width > 0 ? qv::utf8::firstCharacters(paidNumber, static_cast<std::size_t>(width)) : paidNumber;
        if (claim->second.originalRef != number) numbers.emplace(claimId, std::move(number));
    }
    return numbers;
}

// A claim payment that posts no money (a denial, a status of no payer class) is news where the
// claim did not have its payer claim number as its reference before the run: a denial staged
// again does not undo what the office did with the claim since.
bool newWordWithoutMoney(const ClaimPayment& payment, const Claim& claim) {
    if (paymentClassFor(payment.statusCode) != nullptr) return false;
    return !payment.payerControlNumber || claim.originalRefGiven || !claim.originalRef ||
           !qv::textscan::equalsIgnoringCase(*claim.originalRef, *payment.payerControlNumber);
}

// The amount paid of a line of the named claims, summed again from all its payment rows; none
// where it keeps the amount the passes left it.
std::optional<qv::Currency> summedFromRows(const Line& line, const std::vector<PaymentRow>* rows,
                                           const PostingInputs& run) {
    const Remittance& remittance = run.remittance;
    if (rows == nullptr || !remittance.claims.count(line.claimId) || run.held.contains(line.claimId)) return std::nullopt;
    std::optional<qv::Currency> sum;
    for (const PaymentRow& row : *rows) {
        // A row of the line's own claim, as nearly every row is, counts without a search.
        if (row.claimFid != line.claimId && !remittance.claims.count(row.claimFid)) continue;
        sum = orZero(sum) + orZero(row.amount);
    }
    return sum;
}

}  // namespace

std::optional<qv::Currency> amountPaidNow(Schema schema, const Line& line, const std::vector<PaymentRow>* rows) {
    if (!line.posted.summed) return line.amountPaid;
    if (schema == Schema::LineColumns) return line.columns().fiveColumnSum();
    qv::Currency sum;
    if (rows == nullptr) return sum;
    for (const PaymentRow& row : *rows) {
        const bool adjustmentOfRun = row.stagedLine && (row.paymentClass == ContractAdj || row.paymentClass == OtherAdj);
        if (!adjustmentOfRun) sum += orZero(row.amount);
    }
    return sum;
}

bool paidInFull(Schema schema, const Line& line, const std::vector<PaymentRow>* rows) {
    const std::optional<qv::Currency> paid = amountPaidNow(schema, line, rows);
    return paid && line.charges && *paid - line.patientPaid >= *line.charges;
}

LineTotals lineTotals(const Line& line, const std::vector<PaymentRow>* rows, const PostingInputs& run,
                      const LinePaymentMirrorWriter& mirrors) {
    LineTotals totals{amountPaidNow(run.schema, line, rows), line.posted.changed, {}};
    // Room at once for all a line's update can set: the four classes' mirrors, the line's own
    // three columns and its share. Grown as they came, each regrowth moved them with their texts.
    totals.mirrors.reserve(4 * ClassAssignmentsAtMost + 3 + ShareColumnCount);
    const std::optional<qv::Currency> summed = summedFromRows(line, rows, run);
    if (summed && totals.amountPaid != summed) {
        totals.amountPaid = summed;
        totals.amountPaidWritten = true;
    }
    if (!run.held.contains(line.claimId)) {
        if (line.posted.adjustmentsWorked) addMirrors(mirrors, line.id, rows, ContractAdj, OtherAdj, totals.mirrors);
        if (line.posted.paymentsWorked) addMirrors(mirrors, line.id, rows, InsurancePmt, SecInsPmt, totals.mirrors);
    }
    return totals;
}

LineWriter::LineWriter(const PostingInputs& run, BilledLines billed, std::optional<StagedReferences> references)
    : run_(run), billed_(std::move(billed)), references_(references ? std::move(*references) : StagedReferences(run.db)),
      mirrors_(run.db, MirrorColumns::TotalsAndReferences), next_(billed_.lines.begin()) {
    if (run.schema == Schema::PaymentsTable) toWrite_.emplace(run.db, run.today);
}

const std::vector<PaymentRow>* BilledLinesView::rowsOn(std::int64_t lineId) const {
    const auto found = billed_.rows.find(lineId);
    return found == billed_.rows.end() ? nullptr : &found->second;
}

const std::vector<PaymentRow>& BilledLinesView::onLine(std::int64_t lineId) const {
    static const std::vector<PaymentRow> none;
    const std::vector<PaymentRow>* rows = rowsOn(lineId);
    return rows != nullptr ? *rows : none;
}

void LineWriter::take(const Line& decided, LineDecision decision) {
    Line& line = billed_.lines.own(decided);
    for (RowDecided& made : decision.rows) {
        toWrite_->add(line, made.row, made.serviceLink ? references_.first6R(*made.serviceLink) : std::nullopt);
        billed_.rows[line.id].push_back(std::move(made.row));
    }
    const LinePosting& now = decision.posted;
    if (now.responsible != 0) line.posted.responsible = now.responsible;
    if (now.allowedTaken) {
        line.posted.allowed = now.allowed;
        line.posted.allowedTaken = true;
    }
    line.posted.summed = line.posted.summed || now.summed;
    line.posted.changed = line.posted.changed || now.changed;
    line.posted.paymentsWorked = line.posted.paymentsWorked || now.paymentsWorked;
    line.posted.adjustmentsWorked = line.posted.adjustmentsWorked || now.adjustmentsWorked;
    if (decision.columns) line.columns() = std::move(*decision.columns);
    if (decision.primaryShare) shares_.insert_or_assign(line.id, std::move(*decision.primaryShare));
}

void LineWriter::writeRows() {
    if (toWrite_) toWrite_->write();
}

void LineWriter::doneBefore(const std::optional<std::int64_t>& lineId) {
    if (!lineId) return;
    for (; next_ != billed_.lines.end() && next_->id < *lineId; ++next_) write(*next_);
}

ClaimLinesPaid LineWriter::writeRest() {
    if (run_.schema == Schema::PaymentsTable) {
        SetStatus("Updating service line adjustment totals");
        SetStatus("Updating service line insurance payment totals");
        SetStatus("Updating service line amount paid totals");
    }
    for (; next_ != billed_.lines.end(); ++next_) write(*next_);
    return std::move(paid_);
}

void LineWriter::write(const Line& line) {
    qv::Currency& claimPaid = paid_[line.claimId];
    if (run_.schema == Schema::LineColumns) {
        writeOlder(line);
        if (const std::optional<qv::Currency> amountPaid = amountPaidNow(run_.schema, line, nullptr)) claimPaid += *amountPaid;
        return;
    }
    const auto rows = billed_.rows.find(line.id);
    const std::vector<PaymentRow>* onLine = rows == billed_.rows.end() ? nullptr : &rows->second;
    LineTotals totals = lineTotals(line, onLine, run_, mirrors_);
    if (totals.amountPaid) claimPaid += *totals.amountPaid;
    writeCurrent(line, std::move(totals));
    if (onLine != nullptr) billed_.rows.erase(rows);
}

// Each line is rewritten once, with its mirrors and its amount paid together: the row is wide,
// and an update per payment class and another for the amount paid tripled the cost.
void LineWriter::writeCurrent(const Line& line, LineTotals totals) {
    std::vector<MirrorAssignment>& columns = totals.mirrors;
    if (line.posted.allowedTaken) columns.emplace_back("AllowedAmount", line.posted.allowed);
    if (totals.amountPaidWritten) {
        columns.emplace_back("AmountPaid", totals.amountPaid);
        columns.emplace_back("ResponsibleParty", line.responsibleNow());
    }
    if (const auto share = shares_.find(line.id); share != shares_.end()) {
        addShareColumns(share->second, columns);
        shares_.erase(share);
    }
    writeColumns(line.id, columns);
}

void LineWriter::writeColumns(std::int64_t line, const std::vector<MirrorAssignment>& columns) {
    if (columns.empty()) return;
    shape_.clear();
    for (const MirrorAssignment& column : columns) shape_.push_back(column.column);
    if (lastStatement_ == nullptr || lastStatement_->first != shape_) {
        auto found = statements_.find(shape_);
        if (found == statements_.end())
            found = statements_.emplace(shape_, run_.db.prepare(LineUpdateStatement(columns) + unlessAlreadyHeld(shape_))).first;
        lastStatement_ = &*found;
    }
    qv::Statement& update = lastStatement_->second;
    BindLineUpdate(update, columns, line);
    update.exec();
}

void LineWriter::writeOlder(const Line& line) {
    if (const auto share = shares_.find(line.id); share != shares_.end()) {
        std::vector<MirrorAssignment> columns;
        addShareColumns(share->second, columns);
        writeColumns(line.id, columns);
        shares_.erase(share);
    }
    if (!line.posted.changed) return;
    if (!olderUpdate_) olderUpdate_ = run_.db.prepare(OlderLineUpdate);
    qv::Statement& update = *olderUpdate_;
    update.reset();
    update.clearBindings();
    update.bind(1, amountPaidNow(Schema::LineColumns, line, nullptr)).bind(2, line.responsibleNow()).bind(3, line.id);
    const LineColumns& columns = line.columns();
    update.bind(4, columns.col2).bind(5, columns.col3).bind(6, columns.col4).bind(7, columns.col6);
    update.bind(8, columns.textCol3).bind(9, columns.textCol4).bind(10, columns.textCol7).bind(11, columns.textCol8);
    update.bind(12, columns.textCol9).bind(13, columns.insPayRef2).bind(14, columns.secInsPayRef2);
    update.bind(15, line.allowedNow());
    update.exec();
}

namespace {

// The claim updates by the columns they set, each prepared once: a claim without lines takes its
// status alone, and the original reference goes with what else the claim takes.
class ClaimUpdates {
public:
    explicit ClaimUpdates(qv::Database& db) : db_(db) {}

    // The update of the columns (set from ?1 on, the ClaimID after them), its bindings cleared.
    qv::Statement& setting(const std::vector<const char*>& columns) {
        auto found = statements_.find(columns);
        if (found == statements_.end()) {
            std::string sql = R"(UPDATE "Claim Form Table" SET )";
            for (std::size_t i = 0; i < columns.size(); ++i)
                sql += (i == 0 ? "" : ", ") + qv::quoteIdentifier(columns[i]) + " = ?" + std::to_string(i + 1);
            sql += R"( WHERE "ClaimID" = ?)" + std::to_string(columns.size() + 1) + unlessAlreadyHeld(columns);
            found = statements_.emplace(columns, db_.prepare(sql)).first;
        }
        found->second.reset();
        found->second.clearBindings();
        return found->second;
    }

private:
    qv::Database& db_;
    std::map<std::vector<const char*>, qv::Statement> statements_;
};

constexpr int TotalsColumns = 4;

// Binds the claim's amount paid, balance, paid mark and paid date to ?1 .. ?4: a claim paid to its
// charge is marked paid, as of today where it has no paid date.
void bindTotals(qv::Statement& update, const Claim& claim, qv::Currency amountPaid) {
    std::optional<qv::Currency> balance;
    if (claim.totalCharge) balance = *claim.totalCharge - amountPaid;
    std::optional<std::string> paid = claim.paid;
    std::optional<qv::DateValue> paidDate = claim.paidDate;
    if (claim.totalCharge && amountPaid == *claim.totalCharge) {
        paid = "Paid";
        if (!paidDate) paidDate = qv::DateValue::today();
    }
    update.bind(1, amountPaid).bind(2, balance).bind(3, paid).bind(4, paidDate);
}

// A denial's reason as the claim keeps it: group and reason code, then the code's words where the
// code list has them ("CO-16 Claim/service lacks information ...").
std::string denialReason(const std::string& code, const std::string& reason) {
    const std::optional<std::string_view> words = modUtilities::AdjustmentReasonDescription(reason);
    return words ? code + " " + std::string(*words) : code;
}

}  // namespace

DenialRecords readDenialRecords(qv::Database& db, const Remittance& remittance) {
    DenialRecords denials;
    denials.kept = db.hasColumn("Claim Form Table", "DenialDate") && db.hasColumn("Claim Form Table", "DenialReasons");
    const bool anyDenied = std::any_of(remittance.claimPayments.begin(), remittance.claimPayments.end(),
                                       [](const ClaimPayment& payment) { return payment.statusCode == DeniedStatusCode; });
    if (!denials.kept || !anyDenied) return denials;
    // One reading for every denial of the remittance, of the denials' lines alone: most claims of
    // a remittance are paid.
    qv::Statement adjustments = db.prepare(
        R"(SELECT s."ClaimPaymentLinkFID", a."AdjustmentGroupCode", a."AdjustmentReasonCode" )"
        R"(FROM "Service Line Payment Table" s JOIN "Service Line Adjustment Table" a )"
        R"(ON a."ServicePaymentLinkFID" = s."ServicePaymentLinkID" WHERE s."ClaimPaymentLinkFID" IN )"
        R"((SELECT "ClaimPaymentLinkID" FROM "Claim Payment Table" WHERE "ClaimStatusCode" = ?1) )"
        R"(ORDER BY s."ServiceLinePaymentID", a."ServiceLineAdjustmentID")");
    adjustments.bind(1, DeniedStatusCode);
    std::unordered_map<std::int64_t, std::vector<std::string>> codesByLink;
    while (adjustments.step()) {
        const std::string group = adjustments.getText(1);
        const std::string reason = adjustments.getText(2);
        if (reason.empty()) continue;
        const std::string code = group.empty() ? reason : group + "-" + reason;
        std::vector<std::string>& codes = codesByLink[adjustments.getInt64(0)];
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
        codes.push_back(code);
        std::string& reasons = denials.reasonsByLink[adjustments.getInt64(0)];
        reasons += (reasons.empty() ? "" : "\n") + denialReason(code, reason);
    }
    return denials;
}

// The claims' amount paid, balance, paid mark and status, from their lines, and where the status
// is set, the denial it records or clears. A claim named by several claim payments takes the status
// of the first one staged that says something of it.
void updateClaims(const PostingInputs& run, const ClaimLinesPaid& linesPaid, const Posted& posted,
                  const DenialRecords& denials) {
    SetStatus("Updating claim totals");
    qv::Database& db = run.db;
    const Remittance& remittance = run.remittance;
    const HeldClaims& held = run.held;
    const std::map<std::int64_t, std::string> newNumbers = paidUnderNewNumbers(db, run.schema, remittance, posted, held);
    ClaimUpdates updates(db);
    std::vector<const char*> columns;
    // Kept by hash: a tree of a large remittance's claims missed the cache at every level.
    std::unordered_set<std::int64_t> done;
    done.reserve(remittance.claimPayments.size());
    for (const ClaimPayment& payment : remittance.claimPayments) {
        if (payment.setsNoStatus) continue;
        const auto found = remittance.claims.find(payment.claimFid);
        if (found == remittance.claims.end() || held.contains(payment.claimFid) || !done.insert(payment.claimFid).second) continue;
        const Claim& claim = found->second;
        const bool status = posted.claims.contains(payment.claimFid) || newWordWithoutMoney(payment, claim);
        const auto total = linesPaid.find(payment.claimFid);
        const auto newNumber = newNumbers.find(payment.claimFid);
        const std::string* ref = newNumber != newNumbers.end() ? &newNumber->second
                                 : claim.originalRefGiven      ? &*claim.originalRef
                                                               : nullptr;
        columns.clear();
        if (total != linesPaid.end()) columns = {"AmountPaid", "BalanceDue", "Paid", "dtmPaidDate"};
        if (status) columns.push_back("ClaimStatus");
        if (status && denials.kept) columns.insert(columns.end(), {"DenialDate", "DenialReasons"});
        if (ref != nullptr) columns.push_back("OriginalRefNo");
        if (columns.empty()) continue;
        qv::Statement& update = updates.setting(columns);
        int next = 1;
        if (total != linesPaid.end()) {
            bindTotals(update, claim, total->second);
            next += TotalsColumns;
        }
        if (status) update.bind(next++, claimStatusFor(payment.statusCode));
        if (status && denials.kept) {
            // Any other status the claim takes clears the record of a denial before it.
            std::optional<qv::DateValue> date;
            std::optional<std::string> reasons;
            if (payment.statusCode == DeniedStatusCode) {
                date = payment.paymentDate.value_or(run.today).dateOnly();
                if (const auto found = denials.reasonsByLink.find(payment.link); found != denials.reasonsByLink.end())
                    reasons = found->second;
            }
            update.bind(next++, date);
            update.bind(next++, reasons);
        }
        if (ref != nullptr) update.bind(next++, *ref);
        update.bind(next, payment.claimFid).exec();
    }
}

}  // namespace modApplyPayments::posting
