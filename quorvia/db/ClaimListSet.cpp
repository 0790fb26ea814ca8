// CClaimListSet: the columns it binds, in bind order.
#include "quorvia/db/ClaimListSet.h"

// Pairs each column the claim lists show with the member that receives it. The source is a saved
// query, so a renamed output column there has to be renamed here too. Dates go into optional
// members, which keeps a Null date apart from a real one.
CClaimListSet::CClaimListSet(qv::Database* database)
    : RecordsetBase(database, "Claim Archives w/Date", RecordsetType::Snapshot) {
    bind("ClaimID", m_ClaimID);
    bind("FullName", m_FullName);
    bind("Date", m_Date);
    bind("Printed", m_Printed);
    bind("PatientID", m_PatientID);
    bind("Paid", m_Paid);
    bind("Insurance", m_Insurance);
    bind("dtmExported", m_dtmExported);
    bind("dtmPrinted", m_dtmPrinted);
    bind("Primary", m_Primary);
    bind("Secondary", m_Secondary);
    bind("FacilityName", m_FacilityName);
    bind("PatientAccountNo", m_PatientAccountNo);
    bind("ProviderCode", m_ProviderCode);
    bind("strBatchNumber", m_strBatchNumber);
    bind("strFileName", m_strFileName);
    // The patient group's id; the upgrade gives 0 to claims that had none.
    bind("ContractID", m_ContractID);
    bind("BalanceDue", m_BalanceDue);
    bind("PriorAuthorizationNo", m_PriorAuthorizationNo);
    bind("SecondaryPriorAuthorizationNo", m_SecondaryPriorAuthorizationNo);
    bind("Active", m_Active);
    bind("ChargesLocked", m_ChargesLocked);
    bind("bArchived", m_bArchived);
    // When the upgrade adds this flag to the claims, one exported but never printed gets 1; only a
    // claim with both dates keeps 0.
    bind("bReadyForExport", m_bReadyForExport);
    bind("dtmBillDate", m_dtmBillDate);
    bind("BillingProvider", m_BillingProvider);
    bind("BillingProviderFID", m_BillingProviderFID);
    bind("PrintProviderCode", m_PrintProviderCode);
    bind("bBillSecondary", m_bBillSecondary);
    // The secondary payer's dates stand apart from dtmBillDate, dtmExported and dtmPrinted.
    bind("dtmSecBillDate", m_dtmSecBillDate);
    bind("dtmSecExported", m_dtmSecExported);
    bind("dtmSecPrinted", m_dtmSecPrinted);
    bind("OtherInsurance", m_OtherInsurance);
    bind("OtherProviderCode", m_OtherProviderCode);
    bind("ProviderCodeQual", m_ProviderCodeQual);
    bind("OtherProviderCodeQual", m_OtherProviderCodeQual);
    bind("BillingNPI", m_BillingNPI);
}
