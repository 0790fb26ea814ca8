#include "quorvia/edi/x837/ClaimRowUpdate.h"

#include "quorvia/db/FieldHelpers.h"

void ApplyClaimRowUpdates(qv::Database& db, const ClaimRowMarking& marking, const std::vector<ClaimRowUpdate>& updates,
                          bool autoPerm) {
    qv::Statement read = db.prepare(R"(SELECT "dtmFollowUp" FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
    // The same marking on the primary or the secondary export date.
    auto markingOf = [&db](const char* exportedColumn) {
        return db.prepare(std::string(R"(UPDATE "Claim Form Table" SET ")") + exportedColumn + R"(" = ?2, "dtmFollowUp" = ?3,
        "ChargesLocked" = CASE WHEN ?4 = 1 THEN 1 ELSE "ChargesLocked" END, "bReadyForExport" = 0,
        "dtmBillDate" = COALESCE("dtmBillDate", ?5), "strFileName" = ?6, "strBatchNumber" = ?7,
        "ExportFunctionalGroupNum" = COALESCE(?8, "ExportFunctionalGroupNum"),
        "ExportSubmissionNumber" = COALESCE(?9, "ExportSubmissionNumber"),
        "ClaimStatus" = CASE WHEN "ClaimStatus" = 'Unbilled' THEN 'Submitted' ELSE 'Resubmitted' END
        WHERE "ClaimID" = ?1)");
    };
    qv::Statement primary = markingOf("dtmExported");
    qv::Statement secondary = markingOf("dtmSecExported");
    for (const ClaimRowUpdate& update : updates) {
        read.bind(1, update.claimId);
        std::optional<qv::DateValue> followUp;
        if (read.step()) followUp = read.getOptionalDate(0);
        read.reset();
        SetFollowupDate(db, update.claimId, followUp, update.billSecondary);
        qv::Statement& write = update.billSecondary ? secondary : primary;
        write.bind(1, update.claimId)
            .bind(2, marking.exportDate)
            .bind(3, followUp)
            .bind(4, autoPerm ? 1 : 0)
            .bind(5, marking.exportDate.dateOnly())
            .bind(6, marking.fileName)
            .bind(7, marking.batchNumber)
            .bind(8, update.controlNumbers ? std::optional<long>(marking.functionalGroupNumber) : std::nullopt)
            .bind(9, update.controlNumbers ? std::optional<long>(marking.submissionNumber) : std::nullopt);
        write.exec();
    }
}
