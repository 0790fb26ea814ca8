// CPhyLibrary: the columns it binds, in bind order.
#include "quorvia/db/PhyLibrary.h"

CPhyLibrary::CPhyLibrary(qv::Database* database)
    : RecordsetBase(database, "Physician Library Table", RecordsetType::Dynaset) {
    bind("PhyRecID", m_PhyRecID);
    bind("PhyEntityType", m_PhyEntityType);
    bind("PhyLastName", m_PhyLastName);
    bind("PhyFirstName", m_PhyFirstName);
    bind("PhyMiddleName", m_PhyMiddleName);
    bind("PhySuffix", m_PhySuffix);
    bind("PhyPrimaryCodeType", m_PhyPrimaryCodeType);
    bind("PhyPrimaryIDCode", m_PhyPrimaryIDCode);
    bind("PhyAddress1", m_PhyAddress1);
    bind("PhyAddress2", m_PhyAddress2);
    bind("PhyCity", m_PhyCity);
    bind("PhyState", m_PhyState);
    bind("PhyZip", m_PhyZip);
    bind("PhyCountryCode", m_PhyCountryCode);
    bind("PhySecondaryCodeType1", m_PhySecondaryCodeType1);
    bind("PhySecondaryIDCode1", m_PhySecondaryIDCode1);
    bind("PhySecondaryCodeType2", m_PhySecondaryCodeType2);
    bind("PhySecondaryIDCode2", m_PhySecondaryIDCode2);
    bind("PhySecondaryCodeType3", m_PhySecondaryCodeType3);
    bind("PhySecondaryIDCode3", m_PhySecondaryIDCode3);
    bind("PhySecondaryCodeType4", m_PhySecondaryCodeType4);
    bind("PhySecondaryIDCode4", m_PhySecondaryIDCode4);
    bind("PhySecondaryCodeType5", m_PhySecondaryCodeType5);
    bind("PhySecondaryIDCode5", m_PhySecondaryIDCode5);
    bind("PhyName", m_PhyName);
    bind("PhySpecialtyCode", m_PhySpecialtyCode);
    bind("PhyEmail", m_PhyEmail);
    bind("PhyFax", m_PhyFax);
    bind("PhyTelephone", m_PhyTelephone);
    bind("PhyType", m_PhyType);
    bind("PhyNotes", m_PhyNotes);
    bind("PhyNPI", m_PhyNPI);
}
