// CUB92Set: the columns it binds, in bind order.
#include "quorvia/db/UB92Set.h"

CUB92Set::CUB92Set(qv::Database* database)
    : RecordsetBase(database, "UB92 Table", RecordsetType::Dynaset) {
    bind("UB92RecID", m_UB92RecID);
    bind("UB92ClaimFID", m_UB92ClaimFID);
    bind("UB92TypeOfBill", m_UB92TypeOfBill);
    bind("UB92PatientStatus", m_UB92PatientStatus);
    bind("UB92ValueCode1", m_UB92ValueCode1);
    bind("UB92ValueCode2", m_UB92ValueCode2);
    bind("UB92ValueCode3", m_UB92ValueCode3);
    bind("UB92ValueCodeAmount1", m_UB92ValueCodeAmount1);
    bind("UB92ValueCodeAmount2", m_UB92ValueCodeAmount2);
    bind("UB92ValueCodeAmount3", m_UB92ValueCodeAmount3);
    bind("UB92AdmissionDate", m_UB92AdmissionDate);
    bind("UB92AdmissionHour", m_UB92AdmissionHour);
    bind("UB92AdmissionType", m_UB92AdmissionType);
    bind("UB92AdmissionSource", m_UB92AdmissionSource);
    bind("UB92OccurrenceCode1", m_UB92OccurrenceCode1);
    bind("UB92OccurrenceCode2", m_UB92OccurrenceCode2);
    bind("UB92OccurrenceDate1", m_UB92OccurrenceDate1);
    bind("UB92OccurrenceDate2", m_UB92OccurrenceDate2);
    bind("UB92OccurrenceSpanCode1", m_UB92OccurrenceSpanCode1);
    bind("UB92OccurrenceSpanFrom1", m_UB92OccurrenceSpanFrom1);
    bind("UB92OccurrenceSpanTo1", m_UB92OccurrenceSpanTo1);
    bind("UB92AttendingPhyFID", m_UB92AttendingPhyFID);
    bind("UB92OccurrenceCode3", m_UB92OccurrenceCode3);
    bind("UB92OccurrenceDate3", m_UB92OccurrenceDate3);
    bind("UB92OccurrenceCode4", m_UB92OccurrenceCode4);
    bind("UB92OccurrenceDate4", m_UB92OccurrenceDate4);
    bind("UB92QtyQualifier", m_UB92QtyQualifier);
    bind("UB92QtyQuantity", m_UB92QtyQuantity);
    bind("UB92ConditionCode1", m_UB92ConditionCode1);
    bind("UB92ConditionCode2", m_UB92ConditionCode2);
    bind("UB92ConditionCode3", m_UB92ConditionCode3);
    bind("UB92ConditionCode4", m_UB92ConditionCode4);
}
