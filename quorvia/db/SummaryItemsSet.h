// Service lines summarised for printing and export, read from the saved query
// [Billing Items Summary]; a patient with Summarize set has like lines added together.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

class CSummaryItemsSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CSummaryItemsSet(qv::Database* database = nullptr);

    std::int32_t m_result = 0;
    std::int32_t m_ClaimID = 0;
    std::string m_Place;
    std::string m_Type;
    std::string m_CPT;
    std::string m_Modifier;
    std::string m_Diagnosis;
    std::string m_EPSDT;
    std::string m_EMG;
    std::string m_COB;
    std::string m_Reserved;
    std::string m_LineItemDesc;
    double m_Days = 0;
    qv::Currency m_Charges;
    qv::Currency m_AmountPaid;
    std::optional<qv::DateValue> m_ToDate;
    std::optional<qv::DateValue> m_FromDate;
    qv::Currency m_UnitAmountPaid;
    qv::Currency m_UnitCharges;
    std::int32_t m_BillingItemID = 0;
    qv::Currency m_InsPay;
};
