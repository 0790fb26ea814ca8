// CSummaryItemsSet: the columns it binds, in bind order.
#include "quorvia/db/SummaryItemsSet.h"

// Each call pairs a column name of the saved query with the member that stands for it, so a
// renamed column has to be changed here too. The members already hold the defaults from their
// declarations when the constructor body binds them.
CSummaryItemsSet::CSummaryItemsSet(qv::Database* database)
    : RecordsetBase(database, "Billing Items Summary", RecordsetType::Dynaset) {
    bind("result", m_result);
    bind("ClaimID", m_ClaimID);
    bind("Place", m_Place);
    bind("Type", m_Type);
    bind("CPT", m_CPT);
    bind("Modifier", m_Modifier);
    bind("Diagnosis", m_Diagnosis);
    bind("EPSDT", m_EPSDT);
    bind("EMG", m_EMG);
    bind("COB", m_COB);
    bind("Reserved", m_Reserved);
    bind("LineItemDesc", m_LineItemDesc);
    bind("Days", m_Days);
    bind("Charges", m_Charges);
    bind("AmountPaid", m_AmountPaid);
    bind("ToDate", m_ToDate);
    bind("FromDate", m_FromDate);
    bind("UnitAmountPaid", m_UnitAmountPaid);
    bind("UnitCharges", m_UnitCharges);
    bind("BillingItemID", m_BillingItemID);
    bind("InsPay", m_InsPay);
}
