// The ambulance transport data of a claim (at most one row per claim).
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>

class CAmbulanceSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CAmbulanceSet(qv::Database* database = nullptr);

    std::int32_t m_AmbRecID = 0;
    std::int32_t m_AmbClaimFID = 0;
    std::string m_AmbTransCode;
    std::string m_AmbTransReasonCode;
    std::string m_AmbTransMiles;
    std::string m_AmbRTDesc;
    std::string m_AmbStrecherDesc;
    std::string m_AmbCondInd;
    std::string m_AmbDestinationInfo;
    std::string m_AmbOriginInfo;
    std::string m_AmbBox32Line3;
};
