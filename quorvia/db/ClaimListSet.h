// The claim lists: each claim with its patient, payers and providers, read from the saved
// query [Claim Archives w/Date] as a read-only snapshot.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

class CClaimListSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CClaimListSet(qv::Database* database = nullptr);

    std::int32_t m_ClaimID = 0;
    std::string m_FullName;
    std::optional<qv::DateValue> m_Date;
    std::string m_Printed;
    std::int32_t m_PatientID = 0;
    std::string m_Paid;
    std::string m_Insurance;
    std::optional<qv::DateValue> m_dtmExported;
    std::optional<qv::DateValue> m_dtmPrinted;
    std::string m_Primary;
    std::string m_Secondary;
    std::string m_FacilityName;
    std::string m_PatientAccountNo;
    std::string m_ProviderCode;
    std::string m_strBatchNumber;
    std::string m_strFileName;
    std::int32_t m_ContractID = 0;
    qv::Currency m_BalanceDue;
    std::string m_PriorAuthorizationNo;
    std::string m_SecondaryPriorAuthorizationNo;
    std::int16_t m_Active = 0;
    std::int16_t m_ChargesLocked = 0;
    std::int16_t m_bArchived = 0;
    std::int16_t m_bReadyForExport = 0;
    std::optional<qv::DateValue> m_dtmBillDate;
    std::string m_BillingProvider;
    std::int32_t m_BillingProviderFID = 0;
    std::string m_PrintProviderCode;
    std::int16_t m_bBillSecondary = 0;
    std::optional<qv::DateValue> m_dtmSecBillDate;
    std::optional<qv::DateValue> m_dtmSecExported;
    std::optional<qv::DateValue> m_dtmSecPrinted;
    std::string m_OtherInsurance;
    std::string m_OtherProviderCode;
    std::string m_ProviderCodeQual;
    std::string m_OtherProviderCodeQual;
    std::string m_BillingNPI;
};
