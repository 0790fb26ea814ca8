// CClaimLibrarySet: the columns it binds, in bind order.
#include "quorvia/db/ClaimLibrarySet.h"

// Ties the recordset to Claim Form Library Table and hands Dynaset to the base. Ten columns are
// paired by name with members; the facility and the three providers are held as ids, not names.
CClaimLibrarySet::CClaimLibrarySet(qv::Database* database)
    : RecordsetBase(database, "Claim Form Library Table", RecordsetType::Dynaset) {
    bind("ClaimLibraryID", m_ClaimLibraryID);
    bind("ClaimLibraryName", m_ClaimLibraryName);
    bind("Diagnosis1", m_Diagnosis1);
    bind("Diagnosis2", m_Diagnosis2);
    bind("Diagnosis3", m_Diagnosis3);
    bind("Diagnosis4", m_Diagnosis4);
    bind("FacilityClaimFID", m_FacilityClaimFID);
    bind("OrderingPhyFID", m_OrderingPhyFID);
    bind("RenderingPhyFID", m_RenderingPhyFID);
    bind("SupervisingPhyFID", m_SupervisingPhyFID);
}
