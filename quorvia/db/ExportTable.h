// The service lines sent in electronic claim batches. Constructed without a database it opens
// a connection of its own on the database file, without a password.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

class CExportTable : public RecordsetBase {
public:
    // Without a database the class works on the shared connection (a connection of its own).
    explicit CExportTable(qv::Database* database = nullptr);

    std::int32_t m_PatientFID = 0;
    std::int32_t m_ClaimFID = 0;
    std::int32_t m_BillingItemFID = 0;
    std::int32_t m_SequenceNo = 0;
    std::optional<qv::DateValue> m_Exported;
    std::string m_BatchNumber;
    std::int32_t m_ExportID = 0;
};
