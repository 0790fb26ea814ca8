// Consistent copies of a database file: committed rows only, the password kept, the owner
// alone may read the copy, and a failed copy leaves nothing behind.
#include "platform/db/DatabaseCopy.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/DbTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <vector>

namespace {

using qv::DbError;

void makeDatabase(const std::filesystem::path& path, int rows) {
    qv::Database db;
    db.open(path, qvtest::createOptions());
    db.execute("CREATE TABLE \"Patient Table\" (\"Key\" INTEGER PRIMARY KEY, \"Name\" TEXT)");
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

TEST(DatabaseCopy, CopiesCommittedRowsWhileAnotherConnectionWrites) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 25000);
    qv::Database writer;
    writer.open(folder.file("QvData.mdb"));
    qv::Transaction pending(writer);
    writer.execute("INSERT INTO \"Patient Table\" (\"Name\") VALUES ('Uncommitted')");

    int reports = 0;
    int lastDone = 0;
    int lastTotal = -1;
    qv::copyDatabaseFile(folder.file("QvData.mdb"), folder.file("Copy.mdb"), [&](int done, int total) {
        ++reports;
        lastDone = done;
        lastTotal = total;
    });
    pending.commit();

    EXPECT_EQ(rowCount(folder.file("Copy.mdb")), 25000);
    EXPECT_EQ(rowCount(folder.file("QvData.mdb")), 25001);
    EXPECT_GT(reports, 1);
    EXPECT_EQ(lastDone, lastTotal);
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("Copy.mdb").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The copy is read a few MiB at a time under the read lock; a commit between two holds makes it
// start over, so the copy is the state after that commit, whole.
TEST(DatabaseCopy, ACommitBetweenReadsMakesTheCopyStartOver) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 25000);
    qv::Database writer;
    writer.open(folder.file("QvData.mdb"));
    int reports = 0;
    std::vector<int> done;
    qv::copyDatabaseFile(folder.file("QvData.mdb"), folder.file("Copy.mdb"), [&](int pages, int) {
        done.push_back(pages);
        if (++reports == 1) {
            writer.execute("INSERT INTO \"Patient Table\" (\"Name\") VALUES ('Between')");
            writer.execute("DELETE FROM \"Patient Table\" WHERE \"Key\" <= 10");
        }
    });
    ASSERT_GE(done.size(), 3u);
    EXPECT_LE(done[1], done[0]) << "started over";
    EXPECT_EQ(rowCount(folder.file("Copy.mdb")), 24991);
    qv::Database copy;
    copy.open(folder.file("Copy.mdb"));
    auto check = copy.prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.getText(0), "ok");
    auto between = copy.prepare("SELECT count(*) FROM \"Patient Table\" WHERE \"Name\" = 'Between'");
    ASSERT_TRUE(between.step());
    EXPECT_EQ(between.getInt(0), 1);
}

// A file another program left in write-ahead mode keeps committed rows in its log: they are
// copied too.
TEST(DatabaseCopy, CopiesRowsStillInTheWriteAheadLog) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 3);
    qv::Database db;
    db.open(folder.file("QvData.mdb"));
    db.execute("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0");
    db.execute("INSERT INTO \"Patient Table\" (\"Name\") VALUES ('In the log')");
    qv::copyDatabaseFile(folder.file("QvData.mdb"), folder.file("Copy.mdb"));
    db.close();
    EXPECT_EQ(rowCount(folder.file("Copy.mdb")), 4);
}

TEST(DatabaseCopy, KeepsTheDatabasePassword) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 3);
    {
        qv::Database db;
        db.open(folder.file("QvData.mdb"));
        db.setPassword("", "secret");
    }
    qv::copyDatabaseFile(folder.file("QvData.mdb"), folder.file("Copy.mdb"));
    EXPECT_EQ(qvtest::errorCode([&] { rowCount(folder.file("Copy.mdb"), "wrong"); }), DbError::NotValidPassword);
    EXPECT_EQ(rowCount(folder.file("Copy.mdb"), "secret"), 3);
}

TEST(DatabaseCopy, FailuresLeaveNoCopyAndNeverOverwrite) {
    qv::test::TempFolder folder;
    EXPECT_EQ(qvtest::errorCode([&] { qv::copyDatabaseFile(folder.file("Missing.mdb"), folder.file("Copy.mdb")); }),
              DbError::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(folder.file("Copy.mdb")));

    std::ofstream(folder.file("Garbage.mdb")) << std::string(4096, 'x');
    EXPECT_EQ(qvtest::errorCode([&] { qv::copyDatabaseFile(folder.file("Garbage.mdb"), folder.file("Copy.mdb")); }),
              DbError::UnrecognizedFormat);
    EXPECT_FALSE(std::filesystem::exists(folder.file("Copy.mdb")));

    makeDatabase(folder.file("QvData.mdb"), 1);
    std::ofstream(folder.file("Taken.mdb")) << "keep me";
    EXPECT_EQ(qvtest::errorCode([&] { qv::copyDatabaseFile(folder.file("QvData.mdb"), folder.file("Taken.mdb")); }),
              DbError::ReservedError);
    std::ifstream kept(folder.file("Taken.mdb"));
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "keep me");
}

TEST(DatabaseCompact, WritesASmallerOwnerOnlyCopyWithThePassword) {
    qv::test::TempFolder folder;
    makeDatabase(folder.file("QvData.mdb"), 2000);
    qv::Database db;
    db.open(folder.file("QvData.mdb"));
    db.execute("DELETE FROM \"Patient Table\" WHERE \"Key\" > 10");
    db.setPassword("", "secret");
    qv::compactDatabase(db, folder.file("Compact.mdb"));
    EXPECT_LT(std::filesystem::file_size(folder.file("Compact.mdb")), std::filesystem::file_size(folder.file("QvData.mdb")) / 4);
    EXPECT_EQ(rowCount(folder.file("Compact.mdb"), "secret"), 10);
    EXPECT_EQ(qvtest::errorCode([&] { rowCount(folder.file("Compact.mdb")); }), DbError::NotValidPassword);
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("Compact.mdb").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::ofstream(folder.file("Taken.mdb")) << "keep me";
    EXPECT_EQ(qvtest::errorCode([&] { qv::compactDatabase(db, folder.file("Taken.mdb")); }), DbError::ReservedError);
    EXPECT_EQ(std::filesystem::file_size(folder.file("Taken.mdb")), 7u);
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
    const std::int64_t cache = setting("cache_size");
    const std::int64_t synchronous = setting("synchronous");
    qv::compactDatabase(db, folder.file("Compact.mdb"));
    EXPECT_EQ(setting("cache_size"), cache);
    EXPECT_EQ(setting("synchronous"), synchronous);
    EXPECT_NE(synchronous, 0);
}

}  // namespace
