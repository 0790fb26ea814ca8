// The patient locks that workstations hold. Opens as a table recordset so that its users can
// seek on the table's indexes.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

class CRecordLock : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CRecordLock(qv::Database* database = nullptr);

    std::int32_t m_lngPatientFID = 0;
    std::string m_strUserName;
    std::optional<qv::DateValue> m_dtmLocked;
    std::int32_t m_lngContractFID = 0;
};
