// Several processes writing one file at the same time, as workstations sharing a folder do.
#include "DbTestSupport.h"

#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The checks at the end derive from these two: 3 writers of 150 rows make 450 rows, numbered 1 to
// 450.
constexpr int Writers = 3;
constexpr int RowsPerWriter = 150;

// Each row takes the next number from a counter row, the way the program numbers claims:
// read, add one, write back, all inside one immediate transaction.
int writeRows(const std::filesystem::path& path, int writer, int startSignal) {
    // Waits until the parent sends a byte; each writer takes one. The value returned becomes the
    // process's exit status: 1 for a database error, 2 for no start byte, 3 for a missing counter
    // row.
    char go = 0;
    if (read(startSignal, &go, 1) != 1) return 2;
    try {
        qv::Database db;
        db.open(path);
        auto next = db.prepare("SELECT Value FROM Counter WHERE Name = 'Claim'");
        auto bump = db.prepare("UPDATE Counter SET Value = ?1 WHERE Name = 'Claim'");
        auto insert = db.prepare("INSERT INTO Claims (Number, Writer) VALUES (?1, ?2)");
        for (int i = 0; i < RowsPerWriter; ++i) {
            // Immediate takes the write lock before the counter is read. Otherwise two writers
            // could both read 7 and both hand out 8.
            qv::Transaction transaction(db, qv::TransactionMode::Immediate);
            if (!next.step()) return 3;
            const std::int64_t number = next.getInt64(0) + 1;
            // The query yields a single row, so without the reset the next round's step would find
            // none and return 3.
            next.reset();
            bump.bind(1, number).exec();
            insert.bind(1, number).bind(2, writer).exec();
            transaction.commit();
        }
        return 0;
    } catch (const qv::DbError& error) {
        std::fprintf(stderr, "writer %d: %d %s (%s)\n", writer, error.code(), error.what(), error.detail().c_str());
        return 1;
    }
}

TEST(SeveralProcesses, WriteOneFileWithoutLosingRows) {
    qv::test::TempFolder folder;
    const auto path = folder.file("shared.db");
    {
        // This block closes the connection before the forks: an SQLite connection must not be
        // carried into a child process.
        qv::Database db;
        db.open(path, qvtest::createOptions());
        db.execute("CREATE TABLE Counter (Name TEXT(10) PRIMARY KEY, Value INTEGER NOT NULL);"
                   "INSERT INTO Counter VALUES ('Claim', 0);"
                   "CREATE TABLE Claims (Number INTEGER UNIQUE NOT NULL, Writer INTEGER)");
    }

    int signal[2];
    ASSERT_EQ(pipe(signal), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // With its own copy of the write end closed, a child sees end of file, not an endless
            // wait, if the parent ends early.
            close(signal[1]);
            // Leaves at once, so the child neither goes on with the test nor runs the destructors
            // of the parent's objects.
            _exit(writeRows(path, writer, signal[0]));
        }
        children.push_back(child);
    }
    close(signal[0]);
    const std::string go(Writers, 'g');   // all writers start at once
    ASSERT_EQ(write(signal[1], go.data(), go.size()), static_cast<ssize_t>(go.size()));
    close(signal[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed, status " << status;
    }

    qv::Database db;
    db.open(path);
    // 450 rows, 450 distinct numbers, lowest 1 and highest 450 together leave no gap.
    auto check = db.prepare("SELECT count(*), count(DISTINCT Number), min(Number), max(Number), "
                            "(SELECT Value FROM Counter) FROM Claims");
    ASSERT_TRUE(check.step());
    const int total = Writers * RowsPerWriter;
    EXPECT_EQ(check.getInt(0), total);
    EXPECT_EQ(check.getInt(1), total) << "no number was given twice";
    EXPECT_EQ(check.getInt(2), 1);
    EXPECT_EQ(check.getInt(3), total);
    EXPECT_EQ(check.getInt(4), total);
    auto perWriter = db.prepare("SELECT count(*) FROM Claims GROUP BY Writer");
    while (perWriter.step()) EXPECT_EQ(perWriter.getInt(0), RowsPerWriter);
}

}  // namespace
