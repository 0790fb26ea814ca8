// The program rows of [Reg Table]: program password and the time of the last backup. The
// envelope counters are drawn by GetSubmissionNumber and GetFunctionalGroupNumber.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <string>

class CRegTableSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CRegTableSet(qv::Database* database = nullptr);

    std::string m_ProgID;
    std::string m_Password;
    std::string m_LastBackup;
};
