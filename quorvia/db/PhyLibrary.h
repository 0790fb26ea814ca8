// The provider and facility library: one row per referring, billing or rendering provider
// and per service facility.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>

class CPhyLibrary : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CPhyLibrary(qv::Database* database = nullptr);

    std::int32_t m_PhyRecID = 0;
    std::string m_PhyEntityType;
    std::string m_PhyLastName;
    std::string m_PhyFirstName;
    std::string m_PhyMiddleName;
    std::string m_PhySuffix;
    std::string m_PhyPrimaryCodeType;
    std::string m_PhyPrimaryIDCode;
    std::string m_PhyAddress1;
    std::string m_PhyAddress2;
    std::string m_PhyCity;
    std::string m_PhyState;
    std::string m_PhyZip;
    std::string m_PhyCountryCode;
    std::string m_PhySecondaryCodeType1;
    std::string m_PhySecondaryIDCode1;
    std::string m_PhySecondaryCodeType2;
    std::string m_PhySecondaryIDCode2;
    std::string m_PhySecondaryCodeType3;
    std::string m_PhySecondaryIDCode3;
    std::string m_PhySecondaryCodeType4;
    std::string m_PhySecondaryIDCode4;
    std::string m_PhySecondaryCodeType5;
    std::string m_PhySecondaryIDCode5;
    std::string m_PhyName;
    std::string m_PhySpecialtyCode;
    std::string m_PhyEmail;
    std::string m_PhyFax;
    std::string m_PhyTelephone;
    std::string m_PhyType;
    std::string m_PhyNotes;
    std::string m_PhyNPI;
};
