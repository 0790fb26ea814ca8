// CBillingItemPaymentsSet: the columns it binds, in bind order.
#include "quorvia/db/BillingItemPaymentsSet.h"

// Ties the payment columns to members, so one payment is read or changed through them. Each row
// carries the IDs of its service line, claim and patient side by side, so the three have to agree.
CBillingItemPaymentsSet::CBillingItemPaymentsSet(qv::Database* database)
    : RecordsetBase(database, "Billing Item Payments Table", RecordsetType::Dynaset) {
    bind("PaymentID", m_PaymentID);
    bind("BillingItemFID", m_BillingItemFID);
    bind("ClaimFID", m_ClaimFID);
    bind("PatientFID", m_PatientFID);
    bind("PaymentClass", m_PaymentClass);
    bind("PaymentType", m_PaymentType);
    bind("PaymentAmount", m_PaymentAmount);
    // This and the three other dates are optional members: check for a value before using one.
    bind("PaymentDate", m_PaymentDate);
    bind("PaymentCode1", m_PaymentCode1);
    bind("PaymentRef1", m_PaymentRef1);
    bind("PaymentRef2", m_PaymentRef2);
    bind("PaymentNote", m_PaymentNote);
    bind("PaymentCreatedDate", m_PaymentCreatedDate);
    bind("PaymentLastModifiedDate", m_PaymentLastModifiedDate);
    bind("PaymentQBTransDate", m_PaymentQBTransDate);
    bind("BillingItemGUID", m_BillingItemGUID);
    bind("Payment835Ref", m_Payment835Ref);
}
