// Copying a saved claim with its lines and payments, and deleting one, each in one transaction.
#include "quorvia/db/ClaimCopy.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/types/Guid.h"
#include "platform/types/TextScan.h"
#include "quorvia/db/BillingItemsSet.h"
#include "quorvia/db/ClaimSet.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/RowCopy.h"

namespace {

[[noreturn]] void gone() {
    throw qv::DbError(qv::DbError::NoCurrentRecord, "No current record.");
}

// The line GUID as the claim files expect it: the third group in lower case.
std::string lineGuid() {
    std::string guid = qv::NewGuidText();
    for (std::size_t i = 15; i < 19 && i < guid.size(); ++i) {
        guid[i] = qv::textscan::asciiLower(guid[i]);
    }
    return guid;
}

void run(qv::Database& db, const char* sql, long id) {
    db.prepare(sql).bind(1, static_cast<std::int64_t>(id)).exec();
}

constexpr const char* ClearLinePayments =
    R"(UPDATE "Billing Item Table" SET "CurrencyCol1" = 0, "CurrencyCol2" = 0, "CurrencyCol4" = 0, "CurrencyCol6" = 0,
         "TextCol1" = NULL, "TextCol2" = NULL, "TextCol3" = NULL, "TextCol4" = NULL, "TextCol7" = NULL,
         "TextCol8" = NULL, "TextCol9" = NULL, "CoPayRef2" = NULL, "InsPayRef2" = NULL, "SecInsPayRef2" = NULL,
         "ResponsibleParty" = 1, "RespChangeDate" = NULL, "OtherAdjDate" = NULL, "PatPayQBTransDate" = NULL,
         "InsPayQBTransDate" = NULL, "SecPayQBTransDate" = NULL, "OtherAdjPayQBTransDate" = NULL,
         "ContractAdjPayQBTransDate" = NULL, "ServiceQBTransferred" = NULL, "ServiceQBInvoiceNumber" = NULL)";

// What a payer's adjudication left on the source lines with no payment row behind it: the allowed,
// approved and paid amounts the payer reported and the adjustment codes and amount told to the
// next payer. A new claim has been adjudicated by no one; its payment rows, where they come along,
// keep their own figures.
constexpr const char* ClearAdjudication =
    R"(UPDATE "Billing Item Table" SET "AllowedAmount" = NULL, "ApprovedAmt" = 0, "PayorAmountPaid" = NULL,
         "TextCol5" = NULL, "CurrencyCol5" = 0)";

}  // namespace

void StartClaimCopy(CClaimSet& source, CClaimSet& copy, long sourceClaimId) {
    source.SetFilter("[ClaimID] = ?1", {static_cast<std::int32_t>(sourceClaimId)});
    // Read once to be copied: a snapshot reads it in one query.
    source.Open(RecordsetType::Snapshot, RecordsetBase::ReadOnly);
    if (source.IsEOF()) gone();
    copy.SetFilter("[ClaimID] = 0");
    copy.Open();
    copy.AddNew();
    CopyFieldsByPosition(source, copy);
}

long CopyClaimToPatient(qv::Database& db, long sourceClaimId, long targetPatientId) {
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    qv::Statement target = db.prepare(R"(SELECT "ContractID" FROM "Patient Table" WHERE "PatientID" = ?1)");
    target.bind(1, static_cast<std::int64_t>(targetPatientId));
    if (!target.step()) gone();
    const auto group = static_cast<std::int32_t>(target.getInt64(0));
    target.reset();

    CClaimSet source(&db);
    CClaimSet copy(&db);
    StartClaimCopy(source, copy, sourceClaimId);
    copy.SetFieldValue("PatientID", static_cast<std::int32_t>(targetPatientId));
    copy.SetFieldValue("ContractID", group);
    copy.SetFieldValue("Printed", std::string("Not Printed"));
    copy.SetFieldValue("Paid", std::string("Not Paid"));
    // The primary payer's adjudication told to the next payer (its claim adjustments and MOA) is
    // the source claim's as well.
    for (const char* cleared : {"dtmExported", "dtmPrinted", "dtmSecExported", "dtmSecPrinted", "dtmBillDate",
                                "dtmSecBillDate", "dtmPaidDate", "OriginalRefNo", "MedicaidResubmissionCode",
                                "ClaimAdjustment", "MOASegment"}) {
        copy.SetFieldNull(cleared);
    }
    // The denial posting recorded (DenialDate, DenialReasons) is no field of the claim set: the
    // new row starts without it.
    copy.SetFieldValue("ClaimStatus", std::string("Unbilled"));
    copy.Update();
    copy.SetBookmark(copy.GetLastModifiedBookmark());
    const long newClaim = copy.m_ClaimID;

    // New lines keep the order of their dates of service, so their new numbers do too.
    CBillingItemsSet lines(&db);
    lines.SetFilter("[ClaimID] = ?1", {static_cast<std::int32_t>(sourceClaimId)});
    lines.SetSort("[FromDate], [ToDate], [BillingItemID]");
    lines.Open(RecordsetType::Dynaset, RecordsetBase::ReadOnly);
    CBillingItemsSet newLines(&db);
    newLines.SetFilter("[BillingItemID] = 0");
    newLines.Open();
    qv::Statement payments = db.prepare(
        R"(INSERT INTO "Billing Item Payments Table" ("PaymentClass", "PaymentType", "PaymentAmount", "PaymentDate",
             "PaymentCode1", "PaymentRef1", "PaymentRef2", "PaymentNote", "PaymentCreatedDate", "PaymentLastModifiedDate",
             "PaymentQBTransDate", "BillingItemGUID", "Payment835Ref", "BillingItemFID", "ClaimFID", "PatientFID")
           SELECT "PaymentClass", "PaymentType", "PaymentAmount", "PaymentDate", "PaymentCode1", "PaymentRef1",
             "PaymentRef2", "PaymentNote", "PaymentCreatedDate", "PaymentLastModifiedDate", "PaymentQBTransDate", ?1, NULL,
             ?2, ?3, ?4
           FROM "Billing Item Payments Table" WHERE "BillingItemFID" = ?5 ORDER BY "PaymentID")");
    const bool samePatient = source.m_PatientID == targetPatientId;
    for (; !lines.IsEOF(); lines.MoveNext()) {
        newLines.AddNew();
        CopyFieldsByPosition(lines, newLines);
        const std::string guid = lineGuid();
        newLines.SetFieldValue("ClaimID", static_cast<std::int32_t>(newClaim));
        newLines.SetFieldValue("PatientID", static_cast<std::int32_t>(targetPatientId));
        newLines.SetFieldValue("LineItemGUID", guid);
        newLines.Update();
        newLines.SetBookmark(newLines.GetLastModifiedBookmark());
        if (!samePatient) continue;
        payments.bind(1, guid)
            .bind(2, static_cast<std::int64_t>(newLines.m_BillingItemID))
            .bind(3, static_cast<std::int64_t>(newClaim))
            .bind(4, static_cast<std::int64_t>(targetPatientId))
            .bind(5, static_cast<std::int64_t>(lines.m_BillingItemID))
            .exec();
        payments.reset();
    }
    run(db,
        R"(UPDATE "Billing Item Table" SET "PatPayQBTransDate" = NULL, "InsPayQBTransDate" = NULL,
             "SecPayQBTransDate" = NULL, "OtherAdjPayQBTransDate" = NULL, "ContractAdjPayQBTransDate" = NULL,
             "ServiceQBTransferred" = NULL, "ServiceQBInvoiceNumber" = NULL WHERE "ClaimID" = ?1)",
        newClaim);
    run(db,
        R"(UPDATE "Claim Form Table" SET "ClaimQBTransferred" = NULL, "ClaimQBInvoiceNumber" = NULL,
             "ClaimQBTxnID" = NULL WHERE "ClaimID" = ?1)",
        newClaim);
    // Another patient owes nothing of the source patient's share either.
    const std::string adjudication =
        std::string(ClearAdjudication) + (samePatient ? "" : R"(, "CoPayAmountDue" = 0)") + R"( WHERE "ClaimID" = ?1)";
    run(db, adjudication.c_str(), newClaim);
    if (!samePatient) ClearCopiedPayments(db, newClaim, false);
    transaction.commit();
    return newClaim;
}

void ClearCopiedPayments(qv::Database& db, long claimId, bool keepContractAdjustments) {
    run(db,
        (std::string(ClearLinePayments) + (keepContractAdjustments ? R"(, "AmountPaid" = "CurrencyCol3")"
                                                                   : R"(, "CurrencyCol3" = 0, "AmountPaid" = 0)") +
         R"( WHERE "ClaimID" = ?1)")
            .c_str(),
        claimId);
    // A claim without lines totals 0, not nothing.
    run(db,
        R"(UPDATE "Claim Form Table" SET
             "TotalCharge" = (SELECT coalesce(sum("Charges"), 0) FROM "Billing Item Table" WHERE "ClaimID" = ?1),
             "AmountPaid" = (SELECT coalesce(sum("AmountPaid"), 0) FROM "Billing Item Table" WHERE "ClaimID" = ?1),
             "BalanceDue" = (SELECT coalesce(sum(coalesce("Charges", 0) - coalesce("AmountPaid", 0)), 0)
                             FROM "Billing Item Table" WHERE "ClaimID" = ?1)
           WHERE "ClaimID" = ?1)",
        claimId);
}

bool DeleteSavedClaim(qv::Database& db, DeletedLineAudit& audit, long claimId) {
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    run(db, R"(DELETE FROM "Ambulance Table" WHERE "AmbClaimFID" = ?1)", claimId);
    run(db, R"(DELETE FROM "Chiropractic Table" WHERE "ChiroClaimFID" = ?1)", claimId);
    run(db, R"(DELETE FROM "UB92 Table" WHERE "UB92ClaimFID" = ?1)", claimId);
    if (!SaveDeletedLineItems(db, audit, 0, claimId, 0)) return false;
    qv::Statement remove = db.prepare(R"(DELETE FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
    remove.bind(1, static_cast<std::int64_t>(claimId)).exec();
    if (db.changes() == 0) gone();
    transaction.commit();
    return true;
}
