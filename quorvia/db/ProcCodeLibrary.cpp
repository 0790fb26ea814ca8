// CProcCodeLibrary: the columns it binds, in bind order.
#include "quorvia/db/ProcCodeLibrary.h"

// Opens the library as a dynaset on the shared connection and ties each member to its column by
// name, so that a row's values and the members stay matched; a new column needs both a member in
// the header and a bind here.
CProcCodeLibrary::CProcCodeLibrary(qv::Database* database)
    : RecordsetBase(database, "Procedure Code Library", RecordsetType::Dynaset, ConnectionUse::SharedWithPassword) {
    bind("ProcID", m_ProcID);
    bind("ProcCode", m_ProcCode);
    bind("ProcModifier", m_ProcModifier);
    bind("ProcCharge", m_ProcCharge);
    bind("ProcAllowed", m_ProcAllowed);
    bind("ProcAdjust", m_ProcAdjust);
    bind("ProcProductCode", m_ProcProductCode);
    bind("ProcDescription", m_ProcDescription);
    bind("ProcCategory", m_ProcCategory);
    bind("ProcSubCategory", m_ProcSubCategory);
    bind("ProcContractID", m_ProcContractID);
    bind("ProcLibraryName", m_ProcLibraryName);
    bind("ProcCoPayReq", m_ProcCoPayReq);
    bind("ProcCMNReq", m_ProcCMNReq);
    bind("ProcNDCCode", m_ProcNDCCode);
}
