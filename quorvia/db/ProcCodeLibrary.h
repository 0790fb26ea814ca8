// The procedure code library with charges, allowed amounts and flags. Opens the shared
// connection itself, with the database password.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>

class CProcCodeLibrary : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CProcCodeLibrary(qv::Database* database = nullptr);

    std::int32_t m_ProcID = 0;
    std::string m_ProcCode;
    std::string m_ProcModifier;
    qv::Currency m_ProcCharge;
    qv::Currency m_ProcAllowed;
    qv::Currency m_ProcAdjust;
    std::string m_ProcProductCode;
    std::string m_ProcDescription;
    std::string m_ProcCategory;
    std::string m_ProcSubCategory;
    std::int32_t m_ProcContractID = 0;
    std::string m_ProcLibraryName;
    std::int16_t m_ProcCoPayReq = 0;
    std::int16_t m_ProcCMNReq = 0;
    std::string m_ProcNDCCode;
};
