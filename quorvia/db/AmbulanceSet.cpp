// CAmbulanceSet: the columns it binds, in bind order.
#include "quorvia/db/AmbulanceSet.h"

// Ties the columns of Ambulance Table to this object's members by name, as a dynaset on the given
// database. Each bind call needs the column name and the member that belongs to it, as the
// record's values pass between those pairs.
CAmbulanceSet::CAmbulanceSet(qv::Database* database)
    : RecordsetBase(database, "Ambulance Table", RecordsetType::Dynaset) {
    bind("AmbRecID", m_AmbRecID);
    bind("AmbClaimFID", m_AmbClaimFID);
    bind("AmbTransCode", m_AmbTransCode);
    bind("AmbTransReasonCode", m_AmbTransReasonCode);
    bind("AmbTransMiles", m_AmbTransMiles);
    bind("AmbRTDesc", m_AmbRTDesc);
    bind("AmbStrecherDesc", m_AmbStrecherDesc);
    bind("AmbCondInd", m_AmbCondInd);
    bind("AmbDestinationInfo", m_AmbDestinationInfo);
    bind("AmbOriginInfo", m_AmbOriginInfo);
    bind("AmbBox32Line3", m_AmbBox32Line3);
}
