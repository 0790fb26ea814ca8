// Clearing a claim's print or export stamp.
#include "quorvia/claims/engine/ClaimStamps.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "quorvia/base/ProgramBox.h"

#include <cstdint>

namespace claims {

// Turns the choice into one of four fixed UPDATE statements, each setting its own stamp column to
// NULL, and runs it with the claim id bound as ?1. The choice only selects a statement and never
// becomes part of the SQL text. Any other value returns before the database is touched, so sql is
// never null when it is prepared.
bool ClearTimeStamp(qv::Database& db, long claimId, int choice) {
    const char* sql = nullptr;
    switch (choice) {
    case ResetExport: sql = R"(UPDATE "Claim Form Table" SET "dtmExported" = NULL WHERE "ClaimID" = ?1)"; break;
    case ResetPrint:
        sql = R"(UPDATE "Claim Form Table" SET "dtmPrinted" = NULL, "Printed" = 'Not Printed' WHERE "ClaimID" = ?1)";
        break;
    case ResetSecondaryExport: sql = R"(UPDATE "Claim Form Table" SET "dtmSecExported" = NULL WHERE "ClaimID" = ?1)"; break;
    case ResetSecondaryPrint: sql = R"(UPDATE "Claim Form Table" SET "dtmSecPrinted" = NULL WHERE "ClaimID" = ?1)"; break;
    default: return true;
    }
    try {
        db.prepare(sql).bind(1, static_cast<std::int64_t>(claimId)).exec();
        return true;
    } catch (const qv::DbError& error) {
        ProgramBox("Error changing status: " + error.description());
        return false;
    }
}

}  // namespace claims
