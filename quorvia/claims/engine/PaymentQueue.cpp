// The queued payment statements, each prepared once per run and bound per operation.
#include "quorvia/claims/engine/PaymentQueue.h"

#include "platform/db/Database.h"
#include "quorvia/db/LineGuid.h"

#include <optional>

namespace claims {

namespace {

// The save has just written every line of the page with its GUID in the stored form, so an exact
// match finds it through the column's index.
constexpr const char* InsertFromLine =
    R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass", )"
    R"("PaymentType", "PaymentDate", "PaymentAmount", "BillingItemGUID") )"
    R"(SELECT "BillingItemID", "ClaimID", "PatientID", ?1, ?1, ?2, "CurrencyCol%", "LineItemGUID" )"
    R"(FROM "Billing Item Table" WHERE "LineItemGUID" = ?3)";

std::string insertStatement(char column) {
    std::string sql = InsertFromLine;
    sql[sql.find('%')] = column;
    return sql;
}

std::string guidKey(const std::string& text) {
    std::optional<std::string> guid = ReadGuid(text);
    return guid ? *guid : text;
}

}  // namespace

void PaymentQueue::run(qv::Database& db) const {
    if (ops_.empty()) return;
    qv::Statement patient = db.prepare(insertStatement('1'));
    qv::Statement adjustment = db.prepare(insertStatement('3'));
    qv::Statement removeOld = db.prepare(
        R"(DELETE FROM "Billing Item Payments Table" WHERE "PaymentClass" = 'Contract Adj' AND )"
        R"(("BillingItemGUID" = ?1 OR "BillingItemFID" = ?2))");
    for (const PaymentOp& op : ops_) {
        if (const auto* pay = std::get_if<PatientPaymentOp>(&op)) {
            patient.bind(1, "Patient Pmt").bind(2, pay->serviceDate.dateOnly()).bind(3, guidKey(pay->lineGuid)).exec();
        } else {
            const auto& adj = std::get<ContractAdjustmentOp>(op);
            // A line not saved before has no id yet: its old rows can only be found by the GUID.
            removeOld.bind(1, guidKey(adj.lineGuid)).bind(2, static_cast<std::int64_t>(adj.lineId > 0 ? adj.lineId : -1)).exec();
            adjustment.bind(1, "Contract Adj").bind(2, adj.today.dateOnly()).bind(3, guidKey(adj.lineGuid)).exec();
        }
    }
}

}  // namespace claims
