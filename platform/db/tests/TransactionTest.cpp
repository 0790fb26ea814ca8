// Transactions: all or nothing, rollback on an exception, nesting, and a writer that
// finds the file locked.
#include "DbTestSupport.h"

#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace {

using qv::DbError;
using qv::Transaction;
using qv::TransactionMode;
using qvtest::errorCode;

class TransactionTest : public qvtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db.execute("CREATE TABLE Claims (ClaimID INTEGER PRIMARY KEY, Note TEXT(20))");
    }
    // The insert runs on the fixture's own connection, so it belongs to whichever transaction is
    // innermost at that moment.
    void add(const std::string& note) {
        db.prepare("INSERT INTO Claims (Note) VALUES (?1)").bind(1, note).exec();
    }
    // Reading on the same connection also shows uncommitted rows, so the tests call this after the
    // transactions have ended.
    std::vector<std::string> notes() {
        auto read = db.prepare("SELECT Note FROM Claims ORDER BY ClaimID");
        std::vector<std::string> result;
        while (read.step()) result.push_back(read.getText(0));
        return result;
    }
};

TEST_F(TransactionTest, AnExceptionRollsBackEverything) {
    // The exception leaves the block before any commit, so the destructor rolls back while the
    // stack unwinds, before notes() reads the table.
    EXPECT_THROW(
        {
            Transaction transaction(db, TransactionMode::Immediate);
            add("first");
            add("second");
            throw std::runtime_error("the caller fails halfway");
        },
        std::runtime_error);
    EXPECT_TRUE(notes().empty());

    {
        Transaction transaction(db);
        add("kept");
        transaction.commit();
    }
    EXPECT_EQ(notes(), std::vector<std::string>{"kept"});
}

TEST_F(TransactionTest, InnerTransactionsAreSavepoints) {
    {
        Transaction outer(db);
        add("outer");
        {
            // This one ends without a commit and takes back only its own row; "outer" stays
            // pending. Asking for Immediate inside an open transaction is accepted.
            Transaction inner(db, TransactionMode::Immediate);
            add("inner, rolled back");
        }
        {
            Transaction inner(db);
            add("inner, committed");
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(notes(), (std::vector<std::string>{"outer", "inner, committed"}));

    {
        Transaction outer(db);
        add("lost");
        // Locals are destroyed in reverse order, so the inner transaction ends before the outer
        // one, as nesting requires.
        Transaction inner(db);
        add("lost too");
        inner.commit();
    }   // the outer one rolls back what the inner one committed
    EXPECT_EQ(notes(), (std::vector<std::string>{"outer", "inner, committed"}));
}

TEST_F(TransactionTest, OnlyTheInnermostMayCommit) {
    Transaction outer(db);
    add("pending");
    {
        Transaction inner(db);
        // The refused commit must leave the outer transaction open, since it is committed
        // successfully below.
        EXPECT_NE(errorCode([&] { outer.commit(); }), 0);
        inner.commit();
    }
    outer.commit();
    EXPECT_NE(errorCode([&] { outer.commit(); }), 0) << "a second commit";
    EXPECT_EQ(notes(), std::vector<std::string>{"pending"});
}

TEST_F(TransactionTest, AnInnerTransactionEndedByItsOuterOneCannotCommit) {
    // The pointer lets the outer transaction be destroyed before the inner one, an order that
    // plain scopes do not allow.
    auto outer = std::make_unique<Transaction>(db);
    Transaction inner(db);
    add("gone");
    outer->rollback();
    // Rolling back the outer transaction also ended the savepoint inside it, so there is nothing
    // left to commit.
    EXPECT_NE(errorCode([&] { inner.commit(); }), 0);
    outer.reset();
    EXPECT_TRUE(notes().empty());
}

TEST_F(TransactionTest, AWriterMeetingALockGetsRecordLocked) {
    qv::OpenOptions options;
    // The second connection waits this long for the lock before it gives up; a short wait keeps
    // the test quick.
    options.busyTimeout = std::chrono::milliseconds(100);
    qv::Database other;
    other.open(path(), options);

    // Immediate takes the write lock at the start, not at the first write.
    Transaction holding(db, TransactionMode::Immediate);
    add("mine");
    const DbError locked = qvtest::caughtError([&] { other.execute("INSERT INTO Claims (Note) VALUES ('theirs')"); });
    EXPECT_EQ(locked.code(), DbError::RecordLocked);
    EXPECT_EQ(locked.description(), "Could not update; currently locked.");
    // Here the constructor itself throws, because an immediate transaction needs the lock at once.
    EXPECT_EQ(errorCode([&] { Transaction theirs(other, TransactionMode::Immediate); }), DbError::RecordLocked);
    holding.commit();

    // The same insert now succeeds, which shows that the commit released the lock and that the
    // second connection is usable after its failures.
    other.execute("INSERT INTO Claims (Note) VALUES ('theirs')");
    EXPECT_EQ(notes(), (std::vector<std::string>{"mine", "theirs"}));
}

TEST_F(TransactionTest, ClosingTheDatabaseRollsBackAnOpenTransaction) {
    auto transaction = std::make_unique<Transaction>(db);
    add("unfinished");
    db.close();
    EXPECT_EQ(errorCode([&] { transaction->commit(); }), DbError::ObjectClosed);
    // The transaction is destroyed while the database is closed, before the reopening, so its
    // destructor cannot act on the new session.
    transaction.reset();
    db.open(path());
    // Reading after the reopening checks what is in the file, not what the old connection still
    // held.
    EXPECT_TRUE(notes().empty());
}

}  // namespace
