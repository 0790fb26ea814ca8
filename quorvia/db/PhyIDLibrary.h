// The further identifiers of the provider library's rows, optionally for one payer only.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>

class CPhyIDLibrary : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CPhyIDLibrary(qv::Database* database = nullptr);

    std::int32_t m_PhyIDRecID = 0;
    std::int32_t m_PhyRecFID = 0;
    std::int32_t m_PhyIDPayerFID = 0;
    std::string m_PhyIDCodeType;
    std::string m_PhyIDNumber;
};
