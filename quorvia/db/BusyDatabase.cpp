// The words for a billing database another workstation keeps busy, shared by every program of the suite.
#include "quorvia/db/BusyDatabase.h"

#include "platform/db/DbError.h"

bool IsBusyDatabase(const std::exception& failure) {
    const auto* dbError = dynamic_cast<const qv::DbError*>(&failure);
    return dbError != nullptr &&
           (dbError->code() == qv::DbError::RecordLocked || dbError->code() == qv::DbError::FileInUse);
}

std::string BusyDatabaseText(std::string_view notDone, std::string_view step) {
    // Readers keep a writer waiting only while they read: for longer than the wait, in practice only a
    // backup reading the whole file.
    return std::string(notDone) +
           "  Another workstation, or another program on this one, is writing to the billing database (or backing "
           "it up), and held it for longer than this program waits.\n\nWhat helps: " +
           std::string(step) + ".";
}
