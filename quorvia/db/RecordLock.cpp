// CRecordLock: the columns it binds, in bind order.
#include "quorvia/db/RecordLock.h"

CRecordLock::CRecordLock(qv::Database* database)
    : RecordsetBase(database, "Record Lock Table", RecordsetType::Table) {
    bind("lngPatientFID", m_lngPatientFID);
    bind("strUserName", m_strUserName);
    bind("dtmLocked", m_dtmLocked);
    bind("lngContractFID", m_lngContractFID);
}
