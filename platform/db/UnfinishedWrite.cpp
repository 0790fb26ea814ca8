// The words for an unfinished write left in a journal, and the test for one.
#include "platform/db/UnfinishedWrite.h"

#include <unistd.h>

#include <system_error>
#include <utility>

namespace qv {

// Recognizes a journal with content beside a database that this user could roll back, and words
// the error that callers raise for it. The test only looks at the file system and opens no
// database.
bool unfinishedWriteBeside(const std::filesystem::path& database) {
    std::error_code error;
    const std::filesystem::path journal = database.string() + "-journal";
    // A bare file name has an empty parent path, which access() would refuse, so the current
    // folder stands in.
    const std::filesystem::path folder = database.has_parent_path() ? database.parent_path() : std::filesystem::path(".");
    // The size is asked only once the journal is known to exist. A failed file_size returns the
    // largest value, which passes > 0, so !error has to come after it.
    return std::filesystem::is_regular_file(journal, error) && std::filesystem::file_size(journal, error) > 0 && !error &&
           ::access(database.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

DbError unfinishedWriteError(const std::filesystem::path& database, std::string detail, AfterRollBack then) {
    const std::string step = then == AfterRollBack::TryAgain
                                 ? "Open the database in Quorvia, which rolls that write back, and then try again."
                                 : "Open the database in Quorvia, which rolls that write back, close Quorvia again, "
                                   "and then try again.";
    return DbError(DbError::ReadOnlyOrDenied,
                   "The database " + database.string() + " holds the unfinished write of a program that stopped before "
                   "its end (in " + database.string() + "-journal).  " + step,
                   std::move(detail));
}

}  // namespace qv
