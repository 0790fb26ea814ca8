// The payments, adjustments and write-offs recorded against one service line each.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

class CBillingItemPaymentsSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CBillingItemPaymentsSet(qv::Database* database = nullptr);

    std::int32_t m_PaymentID = 0;
    std::int32_t m_BillingItemFID = 0;
    std::int32_t m_ClaimFID = 0;
    std::int32_t m_PatientFID = 0;
    std::string m_PaymentClass;
    std::string m_PaymentType;
    qv::Currency m_PaymentAmount;
    std::optional<qv::DateValue> m_PaymentDate;
    std::string m_PaymentCode1;
    std::string m_PaymentRef1;
    std::string m_PaymentRef2;
    std::string m_PaymentNote;
    std::optional<qv::DateValue> m_PaymentCreatedDate;
    std::optional<qv::DateValue> m_PaymentLastModifiedDate;
    std::optional<qv::DateValue> m_PaymentQBTransDate;
    std::string m_BillingItemGUID;
    std::string m_Payment835Ref;
};
