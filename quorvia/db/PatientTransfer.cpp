// Moving or copying a patient to another group in one transaction.
#include "quorvia/db/PatientTransfer.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/RowCopy.h"

// Both functions do their work inside an immediate transaction and commit as the last database
// action, so an exception on the way leaves before anything is committed. The move rewrites the
// group with plain SQL, on the patient row and on its claim rows. The copy uses two patient
// recordsets on the same connection, one standing on the source row and one adding the new row,
// and leaves the claims with the source patient.
void MovePatientToGroup(qv::Database& db, long patientId, long group) {
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    for (const char* sql : {"UPDATE \"Patient Table\" SET \"ContractID\" = ?1 WHERE \"PatientID\" = ?2",
                            "UPDATE \"Claim Form Table\" SET \"ContractID\" = ?1 WHERE \"PatientID\" = ?2"}) {
        db.prepare(sql).bind(1, static_cast<std::int64_t>(group)).bind(2, static_cast<std::int64_t>(patientId)).exec();
    }
    transaction.commit();
}

long CopyPatientToGroup(qv::Database& db, long patientId, long group, const CopyFormats& formats) {
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    CPatientSet source(&db);
    source.Open();
    if (!source.FindFirst("[PatientID] = ?1", {static_cast<std::int32_t>(patientId)})) {
        throw qv::DbError(qv::DbError::NoCurrentRecord, "No current record.");
    }
    CPatientSet copy(&db);
    copy.Open();
    copy.AddNew();
    // Runs before the single fields are set, because it brings over the source's own group and
    // formats, which the next lines then override where needed.
    CopyFieldsByPosition(source, copy);
    // The test is for null, not for empty: a source with an empty text keeps it, and the default
    // goes in just where no value was stored.
    if (source.IsFieldNull("CurrencyFormat")) copy.SetFieldValue("CurrencyFormat", formats.currencyFormat);
    if (source.IsFieldNull("DateFormat")) copy.SetFieldValue("DateFormat", formats.dateFormat);
    copy.SetFieldValue("ContractID", static_cast<std::int32_t>(group));
    copy.Update();
    // Update does not by itself serve as the way to the new key here: the set is first moved to
    // the row just saved, so that m_PatientID below is that row's number.
    copy.SetBookmark(copy.GetLastModifiedBookmark());
    const long created = copy.m_PatientID;
    transaction.commit();
    return created;
}
