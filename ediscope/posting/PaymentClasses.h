// The payment classes posting writes and the claim statuses that post money into them: the one
// statement of which claim payment posts as a primary or a secondary payer's, shared by the run,
// its checks and the 835 window's balance column.
#pragma once

#include <string>

namespace modApplyPayments::posting {

inline constexpr const char* InsurancePmt = "Insurance Pmt";
inline constexpr const char* SecInsPmt = "Sec Ins Pmt";
inline constexpr const char* ContractAdj = "Contract Adj";
inline constexpr const char* OtherAdj = "Other Adj";
inline constexpr const char* PatientPmt = "Patient Pmt";

// The payment class a claim status posts as (primary or secondary, processed or forwarded);
// null for a status that posts no payment.
inline const char* paymentClassFor(const std::string& statusCode) {
    if (statusCode == "1" || statusCode == "19") return InsurancePmt;
    if (statusCode == "2" || statusCode == "20") return SecInsPmt;
    return nullptr;
}

// A third payer's adjudication: Quorvia keeps a primary and a secondary payer's payments only.
inline bool thirdPayer(const std::string& statusCode) { return statusCode == "3" || statusCode == "21"; }

// A secondary or tertiary payer's adjudication (processed or forwarded): it follows a payer that
// adjudicated the claim before it, and restates what that payer did.
inline bool laterPayer(const std::string& statusCode) { return paymentClassFor(statusCode) == SecInsPmt || thirdPayer(statusCode); }

}  // namespace modApplyPayments::posting
