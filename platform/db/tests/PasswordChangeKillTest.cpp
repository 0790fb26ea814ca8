// A change of the database password stopped at any moment, as a kill stops it: the file then opens
// with the old password or with the new one, never with neither, and its rows are whole. Each run
// is a child process that ends without a word (as on SIGKILL) just before its Nth write, sync,
// truncation or deletion of the database or its journal, through a file layer wrapped around the
// engine's own; N grows until a run gets through.
#include "DbTestSupport.h"

#include "platform/db/DatabaseRepair.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

int stopBefore = 0;   // the operation, counted from 1, that the child does not live to do
int done = 0;
sqlite3_vfs* engineLayer = nullptr;

void countOrStop() {
    if (++done == stopBefore) ::_exit(9);
}

struct StoppingFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<StoppingFile*>(file)->real; }

int closeFile(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int readFile(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), data, amount, offset);
}
int writeFile(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    countOrStop();
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}
int truncateFile(sqlite3_file* f, sqlite3_int64 size) {
    countOrStop();
    return real(f)->pMethods->xTruncate(real(f), size);
}
int syncFile(sqlite3_file* f, int flags) {
    countOrStop();
    return real(f)->pMethods->xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int lockFile(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int unlockFile(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int checkReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int deviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// Version 1: no shared memory (the suite never uses a write-ahead log) and no memory mapping.
const sqlite3_io_methods stoppingMethods = {1,        closeFile,     readFile,    writeFile,  truncateFile,
                                            syncFile, fileSize,      lockFile,    unlockFile, checkReserved,
                                            fileControl, sectorSize, deviceCharacteristics,
                                            nullptr,  nullptr,       nullptr,     nullptr,    nullptr,
                                            nullptr};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* stopping = reinterpret_cast<StoppingFile*>(file);
    stopping->real = reinterpret_cast<sqlite3_file*>(stopping + 1);
    const int rc = engineLayer->xOpen(engineLayer, name, stopping->real, flags, outFlags);
    stopping->base.pMethods = stopping->real->pMethods != nullptr ? &stoppingMethods : nullptr;
    return rc;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncFolder) {
    countOrStop();
    return engineLayer->xDelete(engineLayer, name, syncFolder);
}

// The engine's layer with every change of a file counted; made the default in the child only.
void installStoppingLayer() {
    engineLayer = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs layer = *engineLayer;
    layer.zName = "stopping";
    layer.szOsFile = static_cast<int>(sizeof(StoppingFile)) + engineLayer->szOsFile;
    layer.xOpen = openFile;
    layer.xDelete = deleteFile;
    sqlite3_vfs_register(&layer, 1);
}

// Rows of the file through a connection that proved its password.
std::int64_t patients(qv::Database& db) {
    qv::Statement count = db.prepare("SELECT count(*) FROM \"Patient Table\"");
    count.step();
    return count.getInt64(0);
}

struct ChangeCase {
    const char* name;
    const char* before;
    const char* after;
};

class PasswordChangeKilled : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PasswordChangeKilled, LeavesTheOldPasswordOrTheNewNeverNeither) {
    const std::string before = GetParam().before;
    const std::string after = GetParam().after;
    qv::test::TempFolder folder;
    const std::filesystem::path path = folder.file("billing.db");
    const std::filesystem::path pristine = folder.file("pristine.db");
    {
        qv::Database db;
        db.open(pristine, qvtest::createOptions());
        db.execute("CREATE TABLE \"Patient Table\" (PatientID INTEGER PRIMARY KEY, Name TEXT);"
                   "INSERT INTO \"Patient Table\" (Name) VALUES ('Quill'), ('Ames'), ('Rook')");
        if (!before.empty()) db.setPassword("", before);
    }
    std::filesystem::copy_file(pristine, path);
    // The old password is recognised by its hash, as a second connection does, without proving it
    // again: proving a password is slow by design.
    qv::ReadOnlyPeer old;
    {
        qv::Database db;
        db.open(path, {.password = before});
        old = db.readOnlyPeer();
    }
    int stoppedRuns = 0;
    for (int stop = 1; stop < 500; ++stop) {
        std::filesystem::copy_file(pristine, path, std::filesystem::copy_options::overwrite_existing);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            stopBefore = stop;
            installStoppingLayer();
            try {
                qv::Database db;
                db.open(path, {.exclusive = true, .password = before});
                db.setPassword(before, after);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2) << "the change failed at stop " << stop;
        // A writable open rolls back what a stopped change left in its journal, before it
        // proves the new password; the old one is recognised by its hash.
        std::string now = "neither";
        qv::Database db;
        const int refused = qvtest::errorCode([&] { db.open(path, {.password = after}); });
        if (refused == 0) {
            now = db.hasPassword() == !after.empty() ? after : before;
        } else {
            ASSERT_EQ(refused, qv::DbError::NotValidPassword);
            ASSERT_EQ(qvtest::errorCode([&] { db = old.open(); }), 0)
                << "neither password opens the file stopped before change " << stop;
            now = before;
        }
        qv::checkIntegrity(db);
        EXPECT_EQ(patients(db), 3) << "stopped before change " << stop;
        if (WEXITSTATUS(status) == 0) {
            EXPECT_EQ(now, after) << "a change that ran to its end";
            EXPECT_GT(stoppedRuns, 2) << "the stops never reached the change's own writes";
            return;
        }
        ++stoppedRuns;
    }
    FAIL() << "the change never got through";
}

INSTANTIATE_TEST_SUITE_P(Changes, PasswordChangeKilled,
                         ::testing::Values(ChangeCase{"Set", "", "Secret 1"}, ChangeCase{"Changed", "Secret 1", "Other 2"},
                                           ChangeCase{"Removed", "Secret 1", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
