// CAutoFillRecordSet: the columns it binds, in bind order.
#include "quorvia/db/AutoFillRecordSet.h"

// Ties each column to the member that carries its value, so that callers such as LoadListFromDB()
// read the current row from the members after each move.
CAutoFillRecordSet::CAutoFillRecordSet(qv::Database* database)
    : RecordsetBase(database, "AutoFill Table", RecordsetType::Dynaset) {
    bind("AutoFillRecID", m_AutoFillRecID);
    bind("AutoFillType", m_AutoFillType);
    bind("AutoFillField1", m_AutoFillField1);
    bind("AutoFillField2", m_AutoFillField2);
    bind("AutoFillField3", m_AutoFillField3);
    bind("AutoFillField4", m_AutoFillField4);
    bind("AutoFillField5", m_AutoFillField5);
}
