// CExportTable: the columns it binds, in bind order.
#include "quorvia/db/ExportTable.h"

// Ties columns of the export table to the members that hold their values, on a dynaset that asks
// for a private connection.
CExportTable::CExportTable(qv::Database* database)
    : RecordsetBase(database, "Export Table", RecordsetType::Dynaset, ConnectionUse::Private) {
    bind("PatientFID", m_PatientFID);
    bind("ClaimFID", m_ClaimFID);
    bind("BillingItemFID", m_BillingItemFID);
    bind("SequenceNo", m_SequenceNo);
    bind("Exported", m_Exported);
    bind("BatchNumber", m_BatchNumber);
    bind("ExportID", m_ExportID);
}
