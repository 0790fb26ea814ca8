// CClaimResponseSet: the columns it binds, in bind order.
#include "quorvia/db/ClaimResponseSet.h"

// Pairs the columns of Claim Response Table with members, handing Dynaset to the base. One row has
// room for both a claim field and a provider field in error, each with its name, value and error
// text. ClaimSequenceNo is text, so comparing it as it stands puts "10" before "9".
CClaimResponseSet::CClaimResponseSet(qv::Database* database)
    : RecordsetBase(database, "Claim Response Table", RecordsetType::Dynaset) {
    bind("ClaimResponseID", m_ClaimResponseID);
    bind("TransactionCode", m_TransactionCode);
    bind("VersionNumber", m_VersionNumber);
    bind("Severity", m_Severity);
    bind("PaperClaimIndicator", m_PaperClaimIndicator);
    bind("ResponseText", m_ResponseText);
    bind("bClaimError", m_bClaimError);
    bind("ClaimRecordIndicator", m_ClaimRecordIndicator);
    bind("ClaimSequenceNo", m_ClaimSequenceNo);
    bind("ClaimFieldName", m_ClaimFieldName);
    bind("ClaimFieldValue", m_ClaimFieldValue);
    bind("ClaimErrorText", m_ClaimErrorText);
    bind("EditModuleInd", m_EditModuleInd);
    bind("ProviderFieldName", m_ProviderFieldName);
    bind("ProviderFieldValue", m_ProviderFieldValue);
    bind("ProviderErrorText", m_ProviderErrorText);
    bind("ExportFID", m_ExportFID);
}
