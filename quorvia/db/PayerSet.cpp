// CPayerSet: the columns it binds, in bind order.
#include "quorvia/db/PayerSet.h"

CPayerSet::CPayerSet(qv::Database* database)
    : RecordsetBase(database, "Payer Table", RecordsetType::Dynaset) {
    bind("PayerKey", m_PayerKey);
    bind("PayerID", m_PayerID);
    bind("PayerIDExt", m_PayerIDExt);
    bind("PayerRecCode", m_PayerRecCode);
    bind("PayerName", m_PayerName);
    bind("PayerAddr1", m_PayerAddr1);
    bind("PayerAddr2", m_PayerAddr2);
    bind("PayerCity", m_PayerCity);
    bind("PayerState", m_PayerState);
    bind("PayerZip", m_PayerZip);
    bind("PartnershipInd", m_PartnershipInd);
    bind("PayerPhoneNumber", m_PayerPhoneNumber);
    bind("OfficeNumber", m_OfficeNumber);
    bind("PayerNotes", m_PayerNotes);
    bind("PayerFollowupDays", m_PayerFollowupDays);
    bind("PayerSuppressWhenPrinting", m_PayerSuppressWhenPrinting);
    bind("PayerIgnoreRenderingProvider", m_PayerIgnoreRenderingProvider);
}
