// The service lines of the claim templates.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

// Carries one template service line at a time in public members. Apart from the two IDs, each
// member has a counterpart of the same name and type in CBillingItemsSet, while that class's
// patient ID and service dates have none here. A field added to one class may therefore be needed
// in the other.
class CBillingItemLibrarySet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CBillingItemLibrarySet(qv::Database* database = nullptr);

    // The plain numbers need their initial 0, as they would otherwise start undefined; strings and
    // optionals start empty by themselves.
    std::int32_t m_BillingItemLibID = 0;
    std::int32_t m_ClaimLibraryID = 0;
    std::string m_CPT;
    std::string m_Place;
    std::string m_Type;
    std::string m_Modifier;
    std::string m_Diagnosis;
    qv::Currency m_Charges;
    std::string m_EPSDT;
    std::string m_EMG;
    std::string m_COB;
    qv::Currency m_AmountPaid;
    float m_fDays = 0;
    qv::Currency m_AllowedAmount;
    qv::Currency m_PayorAmountPaid;
    qv::Currency m_PurSvcCharge;
    std::string m_PurSvcProvNPI;
    std::string m_TextCol1;
    std::string m_TextCol2;
    std::string m_TextCol3;
    std::string m_TextCol4;
    std::string m_TextCol5;
    std::string m_TextCol6;
    std::string m_TextCol7;
    std::string m_TextCol8;
    std::string m_TextCol9;
    std::string m_CoPayRef2;
    std::string m_InsPayRef2;
    std::string m_SecInsPayRef2;
    qv::Currency m_CurrencyCol1;
    qv::Currency m_CurrencyCol2;
    qv::Currency m_CurrencyCol3;
    qv::Currency m_CurrencyCol4;
    qv::Currency m_CurrencyCol5;
    qv::Currency m_CurrencyCol6;
    qv::Currency m_CurrencyCol7;
    qv::Currency m_CurrencyCol8;
    std::string m_LineItemDesc;
    std::string m_ReservedLarge;
    std::string m_ProductCode;
    std::string m_PrintLineItem;
    std::string m_AttachCMN;
    std::string m_ResponsibleParty;
    // An optional keeps "no date" apart from any real date, so test it before use.
    std::optional<qv::DateValue> m_RespChangeDate;
    std::optional<qv::DateValue> m_OtherAdjDate;
    qv::Currency m_CoPayAmountDue;
    qv::Currency m_ApprovedAmt;
};
