// CChiroRecordset: the columns it binds, in bind order.
#include "quorvia/db/ChiroRecordset.h"

// Ties the columns to members, with ChiroClaimFID naming the claim a row belongs to.
CChiroRecordset::CChiroRecordset(qv::Database* database)
    : RecordsetBase(database, "Chiropractic Table", RecordsetType::Dynaset) {
    bind("ChiroRecID", m_ChiroRecID);
    bind("ChiroClaimFID", m_ChiroClaimFID);
    // The treatment numbers, totals and periods are bound to strings, not integers: an empty one
    // stays distinct from "0", and arithmetic on them needs a conversion first.
    bind("ChiroTreatNumber", m_ChiroTreatNumber);
    bind("ChiroTreatSeriesTotal", m_ChiroTreatSeriesTotal);
    bind("ChiroSubLevelCode1", m_ChiroSubLevelCode1);
    bind("ChiroSubLevelCode2", m_ChiroSubLevelCode2);
    bind("ChiroTreatSeriesPeriodUnit", m_ChiroTreatSeriesPeriodUnit);
    bind("ChiroTreatSeriesPeriod", m_ChiroTreatSeriesPeriod);
    bind("ChiroTreatNumberInMonth", m_ChiroTreatNumberInMonth);
    bind("ChiroNatureOfCondition", m_ChiroNatureOfCondition);
    bind("ChiroComplicationInd", m_ChiroComplicationInd);
    bind("ChiroConditionDesc1", m_ChiroConditionDesc1);
    bind("ChiroConditionDesc2", m_ChiroConditionDesc2);
    bind("ChiroXRaysAvailable", m_ChiroXRaysAvailable);
    // The only date of the row, held as an optional, so it can be absent.
    bind("ChiroManDate", m_ChiroManDate);
}
