// The service lines of the claims with the payments mirrored on each line.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

// Carries one service line of a claim at a time in public members, together with the amounts,
// references and dates of its payments. Individual payments have rows of their own in
// CBillingItemPaymentsSet, so a change to a payment there may also concern the members here. The
// member names largely match those of CBillingItemLibrarySet.
class CBillingItemsSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CBillingItemsSet(qv::Database* database = nullptr);

    // Zero until a row or a caller sets it, like the two IDs below.
    std::int32_t m_BillingItemID = 0;
    std::int32_t m_ClaimID = 0;
    std::int32_t m_PatientID = 0;
    std::optional<qv::DateValue> m_FromDate;
    std::optional<qv::DateValue> m_ToDate;
    std::string m_Place;
    std::string m_Type;
    std::string m_CPT;
    std::string m_Modifier;
    std::string m_Diagnosis;
    qv::Currency m_Charges;
    qv::Currency m_AmountPaid;
    std::string m_COB;
    std::string m_EMG;
    std::string m_EPSDT;
    // The only floating-point member; the money amounts are qv::Currency, so a product of the two
    // needs a deliberate conversion.
    float m_fDays = 0;
    qv::Currency m_CurrencyCol1;
    qv::Currency m_CurrencyCol2;
    qv::Currency m_CurrencyCol3;
    qv::Currency m_CurrencyCol4;
    qv::Currency m_CurrencyCol5;
    qv::Currency m_CurrencyCol6;
    qv::Currency m_CurrencyCol7;
    qv::Currency m_CurrencyCol8;
    // The numbered text columns come in two runs: 1 to 6 here, 7 to 9 after m_ProductCode.
    std::string m_TextCol1;
    std::string m_TextCol2;
    std::string m_TextCol3;
    std::string m_TextCol4;
    std::string m_TextCol5;
    std::string m_TextCol6;
    qv::Currency m_AllowedAmount;
    qv::Currency m_PayorAmountPaid;
    qv::Currency m_PurSvcCharge;
    std::string m_PurSvcProvNPI;
    std::string m_LineItemGUID;
    std::string m_ReservedLarge;
    std::string m_ProductCode;
    std::string m_TextCol7;
    std::string m_TextCol8;
    std::string m_TextCol9;
    std::string m_CoPayRef2;
    std::string m_InsPayRef2;
    std::string m_SecInsPayRef2;
    std::string m_PrintLineItem;
    std::string m_LineItemDesc;
    std::string m_ResponsibleParty;
    std::string m_AttachCMN;
    std::optional<qv::DateValue> m_RespChangeDate;
    std::optional<qv::DateValue> m_OtherAdjDate;
    qv::Currency m_CoPayAmountDue;
    // Each kind of payment has its own transfer date, five in all with m_ContractAdjPayQBTransDate
    // below, so one can be set while the others are empty.
    std::optional<qv::DateValue> m_InsPayQBTransDate;
    std::optional<qv::DateValue> m_OtherAdjPayQBTransDate;
    std::optional<qv::DateValue> m_PatPayQBTransDate;
    std::optional<qv::DateValue> m_SecPayQBTransDate;
    std::string m_ServiceQBInvoiceNumber;
    std::string m_ServiceQBTransferred;
    std::optional<qv::DateValue> m_ContractAdjPayQBTransDate;
    qv::Currency m_ApprovedAmt;
};
