// CRegTableSet: the columns it binds, in bind order.
#include "quorvia/db/RegTableSet.h"

CRegTableSet::CRegTableSet(qv::Database* database)
    : RecordsetBase(database, "Reg Table", RecordsetType::Dynaset) {
    bind("ProgID", m_ProgID);
    bind("Password", m_Password);
    bind("LastBackup", m_LastBackup);
}
