// Consistent reads of a database file: committed rows only, one committed state even when commits
// land during the read, an end under constant writing, the password kept; and compacted copies.
#include "platform/db/DatabaseCopy.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/DbTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

using qv::DbError;

// Builds database files in a temporary folder, copies them with readDatabaseFile or
// compactDatabase, and opens the result as a database to count its rows or check its structure.
// FileReceiver turns the received bytes into a file and counts how often the read began again.
// Several tests use the progress callback to write from a second connection between two holds of
// the read lock, which makes the timing of those commits repeatable. The large tables, 25000 rows
// of 200 letters or about 5 MB, are there so that one read needs more than one hold.
void makeDatabase(const std::filesystem::path& path, int rows) {
    qv::Database db;
    db.open(path, qvtest::createOptions());
    db.execute("CREATE TABLE \"Patient Table\" (\"Key\" INTEGER PRIMARY KEY, \"Name\" TEXT)");
    // One transaction around all inserts: without it each row would be a commit of its own, which
    // is slow for 25000 rows.
    qv::Transaction all(db);
    auto insert = db.prepare("INSERT INTO \"Patient Table\" (\"Name\") VALUES (?1)");
    for (int i = 0; i < rows; ++i) insert.bind(1, std::string(200, 'a' + i % 26)).exec();
    all.commit();
}

int rowCount(const std::filesystem::path& path, const std::string& password = {}) {
    qv::Database db;
    qv::OpenOptions options;
    options.password = password;
    db.open(path, options);
    auto count = db.prepare("SELECT count(*) FROM \"Patient Table\"");
    count.step();
    return count.getInt(0);
}

std::string integrityCheck(const std::filesystem::path& path) {
    qv::Database db;
    db.open(path);
    auto check = db.prepare("PRAGMA integrity_check");
    check.step();
    // The first row is the single word "ok" for a sound file, otherwise the first problem found.
    return check.getText(0);
}

// Writes what it receives into a file, which a test then opens as a database.
class FileReceiver final : public qv::DatabaseFileReceiver {
public:
    // path_ is declared before out_ and so initialized first; out_ opens the member, as the
    // parameter has been moved from by then.
    explicit FileReceiver(std::filesystem::path path) : path_(std::move(path)), out_(path_, std::ios::binary) {}
    void receive(const char* bytes, std::size_t size) override {
        out_.write(bytes, static_cast<std::streamsize>(size));
        // Tests open the copy while the receiver is still alive, so no bytes may wait in the
        // stream's buffer.
        out_.flush();
    }
    void startOver() override {
        ++startsOver;
        // Opening a stream that is still open fails, so it is closed first. Truncating drops the
        // pages of the earlier state, which could otherwise remain behind a shorter second pass.
        out_.close();
        out_.open(path_, std::ios::binary | std::ios::trunc);
    }
    int startsOver = 0;

private:
    std::filesystem::path path_;
    std::ofstream out_;
};

TEST(DatabaseRead, ReadsCommittedRowsWhileAnotherConnectionWrites) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 25000);
    qv::Database writer;
    writer.open(folder.file("QvData.mdb"));
    qv::Transaction pending(writer);
    // Leaves the writer with an open write transaction during the whole read, which must neither
    // wait for it nor see its row.
    writer.execute("INSERT INTO \"Patient Table\" (\"Name\") VALUES ('Uncommitted')");

    int reports = 0;
    int lastDone = 0;
    // Differs from lastDone at the start, so the comparison below fails if progress is never
    // reported.
    int lastTotal = -1;
    FileReceiver copy(folder.file("Copy.mdb"));
    qv::readDatabaseFile(folder.file("QvData.mdb"), copy, [&](int done, int total) {
        ++reports;
        lastDone = done;
        lastTotal = total;
    });
    pending.commit();

    EXPECT_EQ(rowCount(folder.file("Copy.mdb")), 25000);
    // The source has the 25001st row once the writer commits; the copy above was finished before
    // that.
    EXPECT_EQ(rowCount(folder.file("QvData.mdb")), 25001);
    EXPECT_GT(reports, 1);
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_EQ(copy.startsOver, 0);
}

// The file is read a few MiB at a time under the read lock; a commit between two holds makes it
// start over, so what was received is the state after that commit, whole.
TEST(DatabaseRead, ACommitBetweenReadsMakesTheReadStartOver) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 25000);
    qv::Database writer;
    writer.open(folder.file("QvData.mdb"));
    int reports = 0;
    std::vector<int> done;
    FileReceiver copy(folder.file("Copy.mdb"));
    qv::readDatabaseFile(folder.file("QvData.mdb"), copy, [&](int pages, int) {
        done.push_back(pages);
        // Writes at the first report only, so that the second pass runs undisturbed and can
        // finish.
        if (++reports == 1) {
            writer.execute("INSERT INTO \"Patient Table\" (\"Name\") VALUES ('Between')");
            writer.execute("DELETE FROM \"Patient Table\" WHERE \"Key\" <= 10");
        }
    });
    ASSERT_GE(done.size(), 3u);
    EXPECT_LE(done[1], done[0]) << "started over";
    // The insert and the delete are two commits, but both land between the same two holds and cost
    // one start over.
    EXPECT_EQ(copy.startsOver, 1);
    // 25000 rows, one inserted and keys 1 to 10 deleted: 24991. A mix of old and new pages could
    // miss this count or fail the integrity check.
    EXPECT_EQ(rowCount(folder.file("Copy.mdb")), 24991);
    EXPECT_EQ(integrityCheck(folder.file("Copy.mdb")), "ok");
    qv::Database result;
    result.open(folder.file("Copy.mdb"));
    auto between = result.prepare("SELECT count(*) FROM \"Patient Table\" WHERE \"Name\" = 'Between'");
    ASSERT_TRUE(between.step());
    EXPECT_EQ(between.getInt(0), 1);
}

// A writer that commits between every two holds would keep the read from ever ending: after a few
// starts over the read holds the lock to its end, and the writer waits.
TEST(DatabaseRead, UnderConstantCommitsTheReadHoldsTheLockToItsEnd) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 25000);
    qv::Database writer;
    qv::OpenOptions impatient;
    // The writer runs inside the read's own callback. Waiting there for the read lock would only
    // hold up the read that has to release it, so a locked file must fail at once.
    impatient.busyTimeout = std::chrono::milliseconds(0);
    writer.open(folder.file("QvData.mdb"), impatient);
    int committed = 0;
    int refused = 0;
    FileReceiver copy(folder.file("Copy.mdb"));
    qv::readDatabaseFile(folder.file("QvData.mdb"), copy, [&](int, int) {
        if (qvtest::errorCode([&] { writer.execute("INSERT INTO \"Patient Table\" (\"Name\") VALUES ('Meanwhile')"); }) == 0) {
            ++committed;
        } else {
            ++refused;
        }
    });
    // Passes one to three are each cut short by one commit. The fourth keeps the lock, so the
    // writer is refused from then on and the copy holds 25003 rows.
    EXPECT_EQ(copy.startsOver, 3);
    EXPECT_EQ(committed, 3);
    EXPECT_GE(refused, 1);
    EXPECT_EQ(integrityCheck(folder.file("Copy.mdb")), "ok");
    EXPECT_EQ(rowCount(folder.file("Copy.mdb")), 25000 + committed);
    EXPECT_EQ(rowCount(folder.file("QvData.mdb")), 25000 + committed);
}

// A file another program left in write-ahead mode keeps committed rows in its log: they are
// read too.
TEST(DatabaseRead, ReadsRowsStillInTheWriteAheadLog) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 3);
    qv::Database db;
    db.open(folder.file("QvData.mdb"));
    // With automatic checkpoints off, the new row stays in the log. The connection also stays open
    // during the read, because closing the last one would move the log into the database file.
    db.execute("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0");
    db.execute("INSERT INTO \"Patient Table\" (\"Name\") VALUES ('In the log')");
    {
        FileReceiver copy(folder.file("Copy.mdb"));
        qv::readDatabaseFile(folder.file("QvData.mdb"), copy);
    }
    db.close();
    EXPECT_EQ(rowCount(folder.file("Copy.mdb")), 4);
}

TEST(DatabaseRead, KeepsTheDatabasePassword) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 3);
    {
        qv::Database db;
        db.open(folder.file("QvData.mdb"));
        db.setPassword("", "secret");
    }
    {
        FileReceiver copy(folder.file("Copy.mdb"));
        // The read is given no password, and the copy still asks for the one set above.
        qv::readDatabaseFile(folder.file("QvData.mdb"), copy);
    }
    EXPECT_EQ(qvtest::errorCode([&] { rowCount(folder.file("Copy.mdb"), "wrong"); }), DbError::NotValidPassword);
    EXPECT_EQ(rowCount(folder.file("Copy.mdb"), "secret"), 3);
}

// A receiver that fails stops the read, and the lock is let go: writers are not kept waiting.
TEST(DatabaseRead, FailuresStopTheReadAndLetTheLockGo) {
    qv::test::TempFolder folder;
    FileReceiver unused(folder.file("Copy.mdb"));
    EXPECT_EQ(qvtest::errorCode([&] { qv::readDatabaseFile(folder.file("Missing.mdb"), unused); }), DbError::FileNotFound);
    // A full 4096 bytes, but without the header of a database, so the content is refused and not
    // the length.
    std::ofstream(folder.file("Garbage.mdb")) << std::string(4096, 'x');
    EXPECT_EQ(qvtest::errorCode([&] { qv::readDatabaseFile(folder.file("Garbage.mdb"), unused); }),
              DbError::UnrecognizedFormat);

    makeDatabase(folder.file("QvData.mdb"), 25000);
    struct Failing final : qv::DatabaseFileReceiver {
        // Throws something other than a DbError at the first bytes, to show that the receiver's
        // own exception reaches the caller unchanged.
        void receive(const char*, std::size_t) override { throw std::runtime_error("disk full"); }
        void startOver() override {}
    } failing;
    qv::Database writer;
    qv::OpenOptions impatient;
    impatient.busyTimeout = std::chrono::milliseconds(0);
    writer.open(folder.file("QvData.mdb"), impatient);
    EXPECT_THROW(qv::readDatabaseFile(folder.file("QvData.mdb"), failing,
                                      [&](int, int) { ADD_FAILURE() << "no progress after a failure"; }),
                 std::runtime_error);
    // With a timeout of zero, a read lock left behind would make this delete fail at once instead
    // of being waited out.
    EXPECT_EQ(qvtest::errorCode([&] { writer.execute("DELETE FROM \"Patient Table\""); }), 0);
}

TEST(DatabaseCompact, WritesASmallerOwnerOnlyCopyWithThePassword) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 2000);
    qv::Database db;
    db.open(folder.file("QvData.mdb"));
    // Leaves 10 of 2000 rows. The copy has to come out below a quarter of the source's size, which
    // it can only do by leaving out the space of the deleted rows.
    db.execute("DELETE FROM \"Patient Table\" WHERE \"Key\" > 10");
    db.setPassword("", "secret");
    qv::compactDatabase(db, folder.file("Compact.mdb"));
    EXPECT_LT(std::filesystem::file_size(folder.file("Compact.mdb")), std::filesystem::file_size(folder.file("QvData.mdb")) / 4);
    EXPECT_EQ(rowCount(folder.file("Compact.mdb"), "secret"), 10);
    EXPECT_EQ(qvtest::errorCode([&] { rowCount(folder.file("Compact.mdb")); }), DbError::NotValidPassword);
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("Compact.mdb").c_str(), &info), 0);
    // The mask removes the file type bits from st_mode and leaves the permissions: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::ofstream(folder.file("Taken.mdb")) << "keep me";
    EXPECT_EQ(qvtest::errorCode([&] { qv::compactDatabase(db, folder.file("Taken.mdb")); }), DbError::ReservedError);
    // "keep me" is 7 bytes long: a target that already exists is refused and keeps its content.
    EXPECT_EQ(std::filesystem::file_size(folder.file("Taken.mdb")), 7u);
    // The folder "none" was never created, so the copy has nowhere to go.
    EXPECT_EQ(qvtest::errorCode([&] { qv::compactDatabase(db, folder.file("none") / "Compact.mdb"); }),
              DbError::ReservedError);
}

TEST(DatabaseCompact, TheHeldConnectionKeepsItsOwnSettings) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 20);
    qv::Database db;
    qv::OpenOptions exclusive;
    exclusive.exclusive = true;
    db.open(folder.file("QvData.mdb"), exclusive);
    const auto setting = [&db](const char* name) {
        qv::Statement read = db.prepare(std::string("PRAGMA ") + name);
        read.step();
        return read.getInt64(0);
    };
    // Both values are read before the compaction, on the same connection that is handed to it.
    const std::int64_t cache = setting("cache_size");
    const std::int64_t synchronous = setting("synchronous");
    qv::compactDatabase(db, folder.file("Compact.mdb"));
    EXPECT_EQ(setting("cache_size"), cache);
    EXPECT_EQ(setting("synchronous"), synchronous);
    // Were synchronous 0 from the start, the comparison above would also pass if the compaction
    // had switched it off and left it so.
    EXPECT_NE(synchronous, 0);
}

}  // namespace
