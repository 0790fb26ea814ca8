// Marks the claim rows once their file is safely written: export date, batch, file, control numbers,
// status, follow-up.
#include "quorvia/edi/x837/ClaimRowUpdate.h"

#include "quorvia/db/FieldHelpers.h"

#include <stdexcept>

// Writes one file's export marking onto each claim row it holds, pairing claimIds with the flags
// in updates by position. For each claim it reads the stored follow-up date, passes it through
// SetFollowupDate and runs one of two prepared updates. It opens no transaction itself, so an
// exception midway leaves undoing the earlier rows to the caller.
void ApplyClaimRowUpdates(qv::Database& db, const ClaimRowMarking& marking, const std::vector<long>& claimIds,
                          const ClaimRowUpdates& updates, bool autoPerm) {
    // Checked before any row is touched, because the loop indexes both flag vectors without bounds
    // checks.
    if (updates.size() != claimIds.size() || updates.controlNumbers.size() != claimIds.size())
        throw std::logic_error("the claim row updates do not match the claims written");
    qv::Statement read = db.prepare(R"(SELECT "dtmFollowUp" FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
    // The same marking on the primary or the secondary export date.
    auto markingOf = [&db](const char* exportedColumn) {
        // A column name cannot be a bound parameter, hence one statement per date column. COALESCE
        // keeps an existing bill date, and a null ?8 or ?9 keeps the stored control number. Only
        // 'Unbilled' becomes 'Submitted'; any other status, null included, becomes 'Resubmitted',
        // so marking an unbilled claim twice ends in 'Resubmitted'.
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
    for (std::size_t i = 0; i < claimIds.size(); ++i) {
        const long claimId = claimIds[i];
        const bool billSecondary = updates.billSecondary[i];
        const bool controlNumbers = updates.controlNumbers[i];
        read.bind(1, claimId);
        std::optional<qv::DateValue> followUp;
        // Without a row, followUp stays empty.
        if (read.step()) followUp = read.getOptionalDate(0);
        read.reset();
        SetFollowupDate(db, claimId, followUp, billSecondary);
        qv::Statement& write = billSecondary ? secondary : primary;
        write.bind(1, claimId)
            .bind(2, marking.exportDate)
            .bind(3, followUp)
            .bind(4, autoPerm ? 1 : 0)
            .bind(5, marking.exportDate.dateOnly())
            .bind(6, marking.fileName)
            .bind(7, marking.batchNumber)
            .bind(8, controlNumbers ? std::optional<long>(marking.functionalGroupNumber) : std::nullopt)
            .bind(9, controlNumbers ? std::optional<long>(marking.submissionNumber) : std::nullopt);
        write.exec();
    }
}
