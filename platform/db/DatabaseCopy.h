// Consistent reads and copies of a database file for backups and compacts: taken through the engine
// while other connections, in this or other processes, may be writing.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>

namespace qv {

// What readDatabaseFile hands the file's bytes to. Either call may throw; the read then stops.
class DatabaseFileReceiver {
public:
    virtual ~DatabaseFileReceiver() = default;
    // The next bytes of the file, in order.
    virtual void receive(const char* bytes, std::size_t size) = 0;
    // What was received so far is void: a commit landed, and the file comes again from its start.
    virtual void startOver() = 0;
};

// Reads the database file at source, password included, into receiver: in the end the receiver
// has had one committed state of it, never a mix of two. A file with a rollback journal is read a
// few MiB at a time under its read lock, so that a writer elsewhere waits for one such read at most;
// a commit between two reads makes the read start over, and after a few such starts the lock is
// held to the end (the receiver's work included), so that constant writing cannot keep the read
// from finishing. A file left in write-ahead mode is read in one snapshot, whole into memory.
// progress, when given, hears (pages done, pages in all) as the read goes on.
// Throws DbError: FileNotFound for a missing source, UnrecognizedFormat for one that is not a
// database, RecordLocked when the source stays locked for longer than busyTimeout, ReadOnlyOrDenied
// when it cannot be read unchanged: with its own words when a program that stopped left an
// unfinished write in its journal.
void readDatabaseFile(const std::filesystem::path& source, DatabaseFileReceiver& receiver,
                      const std::function<void(int done, int total)>& progress = {},
                      std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);

// Writes a compacted copy of the open database into target, a new file created readable and
// writable by its owner only, password included. Throws DbError (ReservedError when target exists
// or cannot be written); a failed compact leaves no target behind. The copy is not flushed to disk:
// a caller that keeps it flushes it (the source's own settings are left as they were).
void compactDatabase(Database& source, const std::filesystem::path& target);

}  // namespace qv
