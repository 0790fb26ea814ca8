// CLibrarySet: the columns it binds, in bind order.
#include "quorvia/db/LibrarySet.h"

// Ties each member to its column of "Code Libraries" through the base recordset; a member added to
// the class takes no part until it is bound here too.
CLibrarySet::CLibrarySet(qv::Database* database)
    : RecordsetBase(database, "Code Libraries", RecordsetType::Dynaset) {
    bind("LibField", m_LibField);
    bind("LibCode", m_LibCode);
    bind("LibCharge", m_LibCharge);
    bind("LibDescription", m_LibDescription);
    bind("ContractID", m_ContractID);
    bind("LibraryName", m_LibraryName);
    bind("LibAllowed", m_LibAllowed);
    bind("LibAdjust", m_LibAdjust);
    bind("LibProductCode", m_LibProductCode);
}
