// The totals a run brings up to date once its rows are posted: each touched line's payment
// mirrors, amount paid and responsible party, then each claim's amount paid, balance and status.
#include "ediscope/posting/PostingRun.h"

#include "ediscope/posting/modApplyPayments.h"
#include "platform/types/Utf8Text.h"

#include <iterator>

namespace modApplyPayments::posting {

namespace {

const char* claimStatusFor(const std::string& statusCode) {
    if (statusCode == "1" || statusCode == "2") return "Accepted";
    if (statusCode == "19" || statusCode == "20") return "Forwarded";
    if (statusCode == "4") return "Denied";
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
        bool any = false;
        for (const PaymentRow& row : *rows) {
            if (row.paymentClass != paymentClass) continue;
            total.sum = orZero(total.sum) + orZero(row.amount);
            if (row.date && (!total.latest || *row.date > *total.latest)) total.latest = row.date;
            total.lastCode1 = row.code1;
            total.lastRef1 = row.ref1;
            total.lastRef2 = row.ref2;
            any = true;
        }
        if (!any) continue;
        std::vector<MirrorAssignment> assigned = mirrors.assignments(total);
        columns.insert(columns.end(), std::make_move_iterator(assigned.begin()), std::make_move_iterator(assigned.end()));
    }
}

void writeOlderLines(qv::Database& db, const BilledLines& billed) {
    qv::Statement update = db.prepare(
        R"(UPDATE "Billing Item Table" SET "AmountPaid" = ?1, "ResponsibleParty" = ?2, "CurrencyCol2" = ?4, )"
        R"("CurrencyCol3" = ?5, "CurrencyCol4" = ?6, "CurrencyCol6" = ?7, "TextCol3" = ?8, "TextCol4" = ?9, "TextCol7" = ?10, )"
        R"("TextCol8" = ?11, "TextCol9" = ?12, "InsPayRef2" = ?13, "SecInsPayRef2" = ?14, "AllowedAmount" = ?15 )"
        R"(WHERE "BillingItemID" = ?3)");
    for (const auto& [id, line] : billed.lines) {
        if (!line.changed) continue;
        update.reset();
        update.clearBindings();
        update.bind(1, line.amountPaid).bind(2, line.responsible).bind(3, id);
        const LineColumns& columns = line.columns();
        update.bind(4, columns.col2).bind(5, columns.col3).bind(6, columns.col4).bind(7, columns.col6);
        update.bind(8, columns.textCol3).bind(9, columns.textCol4).bind(10, columns.textCol7).bind(11, columns.textCol8);
        update.bind(12, columns.textCol9).bind(13, columns.insPayRef2).bind(14, columns.secInsPayRef2);
        update.bind(15, line.allowed);
        update.exec();
    }
}

// Each line is rewritten once, with its mirrors and its amount paid together: the row is wide,
// and an update per payment class and another for the amount paid tripled the cost. The mirrors
// are made line by line as they are written: kept for every line until the end, they took more
// memory than the lines themselves.
void writeCurrentLines(qv::Database& db, BilledLines& billed, const HeldClaims& held) {
    const LinePaymentMirrorWriter mirrors(db, MirrorColumns::TotalsAndReferences);
    std::map<std::vector<const char*>, qv::Statement> statements;   // by their columns: a few shapes of line
    std::vector<const char*> shape;
    std::vector<MirrorAssignment> columns;
    for (auto& [id, line] : billed.lines) {
        columns.clear();
        if (!held.contains(line.claimId)) {
            const auto rows = billed.rows.find(id);
            const std::vector<PaymentRow>* onLine = rows == billed.rows.end() ? nullptr : &rows->second;
            if (line.adjustmentsWorked) addMirrors(mirrors, id, onLine, ContractAdj, OtherAdj, columns);
            if (line.paymentsWorked) addMirrors(mirrors, id, onLine, InsurancePmt, SecInsPmt, columns);
        }
        if (line.allowedChanged) {
            columns.emplace_back().column = "AllowedAmount";
            columns.back().value = line.allowed;
        }
        if (line.changed) {
            columns.emplace_back().column = "AmountPaid";
            columns.back().value = line.amountPaid;
            columns.emplace_back().column = "ResponsibleParty";
            columns.back().value = line.responsible;
        }
        if (columns.empty()) continue;
        shape.clear();
        for (const MirrorAssignment& column : columns) shape.push_back(column.column);
        auto found = statements.find(shape);
        if (found == statements.end()) found = statements.emplace(shape, db.prepare(LineUpdateStatement(columns))).first;
        BindLineUpdate(found->second, columns, id);
        found->second.exec();
    }
}

// Written only where it changes: a corrected claim paid under a new payer claim number.
void followPaidClaimNumbers(qv::Database& db, const Remittance& remittance, const Posted& posted, const HeldClaims& held) {
    const int width = originalRefWidth(db);
    qv::Statement update = db.prepare(R"(UPDATE "Claim Form Table" SET "OriginalRefNo" = ?1 WHERE "ClaimID" = ?2)");
    for (const auto& [claimId, paidNumber] : posted.paidClaimNumbers) {
        const auto claim = remittance.claims.find(claimId);
        if (claim == remittance.claims.end() || held.contains(claimId)) continue;
        const std::string number =
            width > 0 ? qv::utf8::firstCharacters(paidNumber, static_cast<std::size_t>(width)) : paidNumber;
        if (claim->second.originalRef == number) continue;
        update.reset();
        update.bind(1, number).bind(2, claimId).exec();
    }
}

}  // namespace

// The amount paid of every line of the named claims, summed again from all its payment rows, so
// that it agrees with the rows whatever earlier runs or the user posted; the payment mirrors are
// summed as each line is written.
void updateLineTotals(BilledLines& billed, const Remittance& remittance, const HeldClaims& held) {
    SetStatus("Updating service line adjustment totals");
    SetStatus("Updating service line insurance payment totals");
    SetStatus("Updating service line amount paid totals");
    for (auto& [id, line] : billed.lines) {
        if (!remittance.claims.count(line.claimId) || held.contains(line.claimId)) continue;
        const auto rows = billed.rows.find(id);
        if (rows == billed.rows.end()) continue;
        bool any = false;
        qv::Currency sum;
        for (const PaymentRow& row : rows->second) {
            if (!remittance.claims.count(row.claimFid)) continue;
            sum += orZero(row.amount);
            any = true;
        }
        if (any && line.amountPaid != sum) {
            line.amountPaid = sum;
            line.changed = true;
        }
    }
}

void writeLines(qv::Database& db, Schema schema, BilledLines& billed, const HeldClaims& held) {
    if (schema == Schema::LineColumns) writeOlderLines(db, billed);
    else writeCurrentLines(db, billed, held);
}

// The claims' amount paid, balance, paid mark and status, from their lines. A claim named by
// several claim payments takes the status of the first one staged.
void updateClaims(qv::Database& db, Schema schema, const Remittance& remittance, const BilledLines& billed,
                  const Posted& posted, const HeldClaims& held) {
    SetStatus("Updating claim totals");
    std::map<std::int64_t, std::pair<bool, qv::Currency>> sums;   // any line, sum of AmountPaid
    for (const auto& [id, line] : billed.lines) {
        auto& entry = sums[line.claimId];
        if (line.amountPaid) entry.second += *line.amountPaid;
        entry.first = true;
    }
    qv::Statement update = db.prepare(
        R"(UPDATE "Claim Form Table" SET "AmountPaid" = ?1, "BalanceDue" = ?2, "Paid" = ?3, "dtmPaidDate" = ?4, )"
        R"("ClaimStatus" = ?5 WHERE "ClaimID" = ?6)");
    qv::Statement statusOnly = db.prepare(R"(UPDATE "Claim Form Table" SET "ClaimStatus" = ?1 WHERE "ClaimID" = ?2)");
    std::set<std::int64_t> done;
    for (const ClaimPayment& payment : remittance.claimPayments) {
        const auto found = remittance.claims.find(payment.claimFid);
        if (found == remittance.claims.end() || held.contains(payment.claimFid) || !done.insert(payment.claimFid).second) continue;
        const Claim& claim = found->second;
        const char* claimStatus = claimStatusFor(payment.statusCode);
        const auto sum = sums.find(payment.claimFid);
        if (sum == sums.end() || !sum->second.first) {
            statusOnly.reset();
            statusOnly.bind(1, claimStatus).bind(2, payment.claimFid).exec();
            continue;
        }
        const qv::Currency amountPaid = sum->second.second;
        std::optional<qv::Currency> balance;
        if (claim.totalCharge) balance = *claim.totalCharge - amountPaid;
        std::optional<std::string> paid = claim.paid;
        std::optional<qv::DateValue> paidDate = claim.paidDate;
        if (claim.totalCharge && amountPaid == *claim.totalCharge) {
            paid = "Paid";
            if (!paidDate) paidDate = qv::DateValue::today();
        }
        update.reset();
        update.clearBindings();
        update.bind(1, amountPaid).bind(2, balance).bind(3, paid).bind(4, paidDate).bind(5, claimStatus);
        update.bind(6, payment.claimFid).exec();
    }
    if (schema == Schema::PaymentsTable) followPaidClaimNumbers(db, remittance, posted, held);
}

}  // namespace modApplyPayments::posting
