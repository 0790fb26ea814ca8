// The workstations that have the database open, one row each.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

class CUserTable : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CUserTable(qv::Database* database = nullptr);

    std::string m_ProgID;
    std::string m_ComputerName;
    std::string m_ComputerID;
    std::optional<qv::DateValue> m_SessionStart;
    std::int16_t m_bQuorvia = 0;
    std::int16_t m_bScheduler = 0;
};
