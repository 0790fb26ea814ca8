// Test helper: a program killed in the middle of a write, leaving its journal beside the file.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace qvtest {

// A child process opens the database at path (with its password, when it has one), makes
// `change` and is killed in a write larger than its page cache: the engine has begun changing the
// file itself, and only the journal can take it back. True when the child died so.
inline bool leaveUnfinishedWrite(const std::filesystem::path& path, const std::string& change = {},
                                 const std::string& password = {}) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        try {
            qv::Database writer;
            writer.open(path, {.password = password});
            qv::Transaction unfinished(writer);
            if (!change.empty()) writer.execute(change);
            writer.execute("CREATE TABLE \"Stopped Write\" (\"Bytes\" BLOB)");
            const std::string large(1 << 20, 'x');
            for (int row = 0; row < 24; ++row) {
                writer.prepare("INSERT INTO \"Stopped Write\" (\"Bytes\") VALUES (?1)").bind(1, large).exec();
            }
            ::raise(SIGKILL);
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace qvtest
