// CPhyIDLibrary: the columns it binds, in bind order.
#include "quorvia/db/PhyIDLibrary.h"

CPhyIDLibrary::CPhyIDLibrary(qv::Database* database)
    : RecordsetBase(database, "Physician ID Table", RecordsetType::Dynaset) {
    bind("PhyIDRecID", m_PhyIDRecID);
    bind("PhyRecFID", m_PhyRecFID);
    bind("PhyIDPayerFID", m_PhyIDPayerFID);
    bind("PhyIDCodeType", m_PhyIDCodeType);
    bind("PhyIDNumber", m_PhyIDNumber);
}
