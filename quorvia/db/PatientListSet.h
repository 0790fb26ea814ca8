// The patient columns the main screen's patient list shows. The birth date comes as the
// database's own text of the date.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>

class CPatientListSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CPatientListSet(qv::Database* database = nullptr);

    std::int16_t m_Active = 0;
    std::string m_PatientLastName;
    std::int32_t m_ContractID = 0;
    std::string m_PatientFirstName;
    std::int32_t m_PatientID = 0;
    std::string m_InsuredIDNo;
    std::string m_PatientAccountNo;
    std::string m_PatientMI;
    std::string m_PatientBirthDate;
    std::string m_DOC_ID;
};
