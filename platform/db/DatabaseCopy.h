// A consistent copy of a database file for backups: taken through the engine while other
// connections, in this or other processes, may be writing, never by copying the file's bytes.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <filesystem>
#include <functional>

namespace qv {

// Copies the database at source into target, a new file created readable and writable by its
// owner only. The copy holds one committed state of the database (a write that lands during
// the copy makes it start over) and carries the source's password with it. A file with a
// rollback journal is copied a few MiB at a time under its read lock, so that a writer elsewhere
// waits for one such read at most. progress, when
// given, hears (pages done, pages in all) as the copy goes on.
// Throws DbError: FileNotFound for a missing source, UnrecognizedFormat for one that is not a
// database, RecordLocked when the source stays locked, ReservedError when target exists or
// cannot be written. A failed copy leaves no target behind. The copy is a scratch file, not flushed
// to disk: a caller that keeps it flushes it.
void copyDatabaseFile(const std::filesystem::path& source, const std::filesystem::path& target,
                      const std::function<void(int done, int total)>& progress = {});

// Writes a compacted copy of the open database into target, a new file created readable and
// writable by its owner only, password included. Throws DbError (ReservedError when target exists
// or cannot be written); a failed compact leaves no target behind. The copy is not flushed to disk:
// a caller that keeps it flushes it (the source's own settings are left as they were).
void compactDatabase(Database& source, const std::filesystem::path& target);

}  // namespace qv
