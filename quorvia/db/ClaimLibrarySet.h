// Claim templates: the named header of each template.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>

class CClaimLibrarySet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CClaimLibrarySet(qv::Database* database = nullptr);

    std::int32_t m_ClaimLibraryID = 0;
    std::string m_ClaimLibraryName;
    std::string m_Diagnosis1;
    std::string m_Diagnosis2;
    std::string m_Diagnosis3;
    std::string m_Diagnosis4;
    std::int32_t m_FacilityClaimFID = 0;
    std::int32_t m_OrderingPhyFID = 0;
    std::int32_t m_RenderingPhyFID = 0;
    std::int32_t m_SupervisingPhyFID = 0;
};
