// The unfinished write of a program that stopped before its end: the rollback journal it left
// beside the database, which only a connection that may write rolls back (at its first read of
// the file). A read-only open is refused there, and every program of the suite names that refusal
// with the same words, from here.
#pragma once

#include "platform/db/DbError.h"

#include <filesystem>
#include <string>

namespace qv {

// Whether a read-only open of `database` that the engine refused for a journal it cannot roll
// back meets such a write: a journal with content beside a file this user may change. A file this
// user may not change keeps the engine's own words (read-only or no permission): no program of
// theirs can roll it back.
bool unfinishedWriteBeside(const std::filesystem::path& database);

// What the program asking does once the write is rolled back.
enum class AfterRollBack {
    TryAgain,
    // The program needs the file alone (no workstation registered in it): Quorvia, once it rolled
    // the write back, is closed again first.
    CloseQuorviaAndTryAgain,
};

// The refusal in words (ReadOnlyOrDenied, `detail` the engine's message): the database and its
// journal named, and the step that helps. Quorvia is named because every workstation has it and
// it opens the file for writing; a program that opens the file only to read cannot roll it back.
DbError unfinishedWriteError(const std::filesystem::path& database, std::string detail,
                             AfterRollBack then = AfterRollBack::TryAgain);

}  // namespace qv
