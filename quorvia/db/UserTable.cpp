// CUserTable: the columns it binds, in bind order.
#include "quorvia/db/UserTable.h"

CUserTable::CUserTable(qv::Database* database)
    : RecordsetBase(database, "User Table", RecordsetType::Dynaset) {
    bind("ProgID", m_ProgID);
    bind("ComputerName", m_ComputerName);
    bind("ComputerID", m_ComputerID);
    bind("SessionStart", m_SessionStart);
    bind("bQuorvia", m_bQuorvia);
    bind("bScheduler", m_bScheduler);
}
