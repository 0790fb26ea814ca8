// The institutional claim data of a claim in the UB-92 form's terms (at most one row per claim).
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

class CUB92Set : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CUB92Set(qv::Database* database = nullptr);

    std::int32_t m_UB92RecID = 0;
    std::int32_t m_UB92ClaimFID = 0;
    std::string m_UB92TypeOfBill;
    std::string m_UB92PatientStatus;
    std::string m_UB92ValueCode1;
    std::string m_UB92ValueCode2;
    std::string m_UB92ValueCode3;
    qv::Currency m_UB92ValueCodeAmount1;
    qv::Currency m_UB92ValueCodeAmount2;
    qv::Currency m_UB92ValueCodeAmount3;
    std::optional<qv::DateValue> m_UB92AdmissionDate;
    std::string m_UB92AdmissionHour;
    std::string m_UB92AdmissionType;
    std::string m_UB92AdmissionSource;
    std::string m_UB92OccurrenceCode1;
    std::string m_UB92OccurrenceCode2;
    std::optional<qv::DateValue> m_UB92OccurrenceDate1;
    std::optional<qv::DateValue> m_UB92OccurrenceDate2;
    std::string m_UB92OccurrenceSpanCode1;
    std::optional<qv::DateValue> m_UB92OccurrenceSpanFrom1;
    std::optional<qv::DateValue> m_UB92OccurrenceSpanTo1;
    std::int32_t m_UB92AttendingPhyFID = 0;
    std::string m_UB92OccurrenceCode3;
    std::optional<qv::DateValue> m_UB92OccurrenceDate3;
    std::string m_UB92OccurrenceCode4;
    std::optional<qv::DateValue> m_UB92OccurrenceDate4;
    std::string m_UB92QtyQualifier;
    double m_UB92QtyQuantity = 0;
    std::string m_UB92ConditionCode1;
    std::string m_UB92ConditionCode2;
    std::string m_UB92ConditionCode3;
    std::string m_UB92ConditionCode4;
};
