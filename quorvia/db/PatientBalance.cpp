// The balance query: amounts stay money (ten-thousandths) from the table to the label; the
// choice by responsible party is a CASE, so the SQL runs on any engine.
#include "quorvia/db/PatientBalance.h"

#include "quorvia/base/TextHelpers.h"

namespace {

// The open co-payment and the open amount of one line; a null in either column makes the line
// count for nothing, as it did in the engine the sums were first written for.
#define QV_COPAY "(CASE WHEN b.\"CoPayAmountDue\" = 0 THEN 0 ELSE b.\"CoPayAmountDue\" - b.\"CurrencyCol1\" END)"
#define QV_OPEN "(b.\"Charges\" - b.\"AmountPaid\")"
constexpr const char* BalanceSql =
    "SELECT SUM(CASE b.\"ResponsibleParty\" WHEN 1 THEN " QV_COPAY " WHEN 2 THEN " QV_COPAY " WHEN 3 THEN " QV_OPEN
    " END), SUM(CASE b.\"ResponsibleParty\" WHEN 1 THEN " QV_OPEN " - " QV_COPAY " WHEN 2 THEN " QV_OPEN " - " QV_COPAY
    " WHEN 3 THEN 0 END), COUNT(*) FROM \"Claim Form Table\" AS f "
    "JOIN \"Billing Item Table\" AS b ON f.\"ClaimID\" = b.\"ClaimID\" "
    "WHERE f.\"PatientID\" = ?1 AND f.\"Paid\" = 'Not Paid' AND " QV_OPEN " <> 0";
#undef QV_COPAY
#undef QV_OPEN

std::string amountText(const std::optional<qv::Currency>& amount) {
    return FormatCurrencyValue(amount.value_or(qv::Currency()));
}

}  // namespace

std::optional<PatientBalance> QueryPatientBalance(qv::Database& db, long patientId) {
    qv::Statement query = db.prepare(BalanceSql);
    query.bind(1, static_cast<std::int64_t>(patientId));
    std::optional<PatientBalance> balance;
    if (query.step() && query.getInt64(2) > 0) {
        balance.emplace();
        if (!query.isNull(0)) balance->patient = query.getCurrency(0);
        if (!query.isNull(1)) balance->insurance = query.getCurrency(1);
    }
    query.reset();
    return balance;
}

std::string PatientBalanceText(const std::optional<PatientBalance>& balance) {
    if (!balance) return "Pat Bal: $0.00\nIns Bal: $0.00";
    return "Pat Bal: " + (balance->patient ? amountText(balance->patient) : std::string()) +
           "\nIns Bal: " + (balance->insurance ? amountText(balance->insurance) : std::string());
}
