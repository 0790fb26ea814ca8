// The response records received for exported claims.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>

class CClaimResponseSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CClaimResponseSet(qv::Database* database = nullptr);

    std::int32_t m_ClaimResponseID = 0;
    std::string m_TransactionCode;
    std::string m_VersionNumber;
    std::string m_Severity;
    std::string m_PaperClaimIndicator;
    std::string m_ResponseText;
    bool m_bClaimError = false;
    std::string m_ClaimRecordIndicator;
    std::string m_ClaimSequenceNo;
    std::string m_ClaimFieldName;
    std::string m_ClaimFieldValue;
    std::string m_ClaimErrorText;
    std::string m_EditModuleInd;
    std::string m_ProviderFieldName;
    std::string m_ProviderFieldValue;
    std::string m_ProviderErrorText;
    std::int32_t m_ExportFID = 0;
};
