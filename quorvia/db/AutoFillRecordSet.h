// The auto-fill pick lists: entries that fill several fields at once.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>

class CAutoFillRecordSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CAutoFillRecordSet(qv::Database* database = nullptr);

    std::int32_t m_AutoFillRecID = 0;
    std::string m_AutoFillType;
    std::string m_AutoFillField1;
    std::string m_AutoFillField2;
    std::string m_AutoFillField3;
    std::string m_AutoFillField4;
    std::string m_AutoFillField5;
};
