// The payer library: name, address, payer identifier, follow-up days and printing options.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>

class CPayerSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CPayerSet(qv::Database* database = nullptr);

    std::int32_t m_PayerKey = 0;
    std::string m_PayerID;
    std::string m_PayerIDExt;
    std::string m_PayerRecCode;
    std::string m_PayerName;
    std::string m_PayerAddr1;
    std::string m_PayerAddr2;
    std::string m_PayerCity;
    std::string m_PayerState;
    std::string m_PayerZip;
    std::string m_PartnershipInd;
    std::string m_PayerPhoneNumber;
    std::string m_OfficeNumber;
    std::string m_PayerNotes;
    std::int32_t m_PayerFollowupDays = 0;
    std::int16_t m_PayerSuppressWhenPrinting = 0;
    std::int16_t m_PayerIgnoreRenderingProvider = 0;
};
