// The short code lists (diagnoses, modifiers, places and types of service) per patient group
// and library. The key LibID is not bound.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>

class CLibrarySet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CLibrarySet(qv::Database* database = nullptr);

    std::string m_LibField;
    std::string m_LibCode;
    std::string m_LibCharge;
    std::string m_LibDescription;
    std::int32_t m_ContractID = 0;
    std::string m_LibraryName;
    qv::Currency m_LibAllowed;
    qv::Currency m_LibAdjust;
    std::string m_LibProductCode;
};
