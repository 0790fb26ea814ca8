// A second, read-only connection opened for another thread, and the marks that tell whether
// the file changed since a page was read.
#include "DbTestSupport.h"

#include "platform/db/Transaction.h"

#include <thread>

namespace {

using qv::DbError;
using qvtest::errorCode;

class ReadOnlyPeerTest : public qvtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db.execute("CREATE TABLE \"Patient Table\" (\"PatientID\" INTEGER PRIMARY KEY, \"PatientLastName\" TEXT(50))");
        db.execute("INSERT INTO \"Patient Table\" (\"PatientLastName\") VALUES ('O''Brien')");
    }
    static std::string firstName(qv::Database& database) {
        qv::Statement query = database.prepare("SELECT \"PatientLastName\" FROM \"Patient Table\" ORDER BY 1 LIMIT 1");
        query.step();
        std::string name = query.getText(0);
        query.reset();
        return name;
    }
};

TEST_F(ReadOnlyPeerTest, ContentVersionMovesWithEveryCommitOfAnyConnectionOnly) {
    const std::uint64_t start = db.contentVersion();
    firstName(db);
    EXPECT_EQ(db.contentVersion(), start) << "reading changes nothing";

    db.execute("UPDATE \"Patient Table\" SET \"PatientLastName\" = 'Adams'");
    const std::uint64_t afterOwn = db.contentVersion();
    EXPECT_NE(afterOwn, start);

    qv::Database other;
    other.open(path());
    other.execute("INSERT INTO \"Patient Table\" (\"PatientLastName\") VALUES ('Baker')");
    const std::uint64_t afterOther = db.contentVersion();
    EXPECT_NE(afterOther, afterOwn);

    const std::uint64_t otherBefore = other.contentVersion();
    {
        qv::Transaction transaction(db);
        EXPECT_TRUE(db.inTransaction());
        db.execute("DELETE FROM \"Patient Table\"");
        EXPECT_EQ(other.contentVersion(), otherBefore) << "nothing is committed yet";
        transaction.rollback();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.contentVersion(), afterOther) << "what was rolled back never reached the file";
    db.execute("BEGIN");
    EXPECT_TRUE(db.inTransaction()) << "a transaction begun with plain SQL counts too";
    db.execute("ROLLBACK");
}

TEST_F(ReadOnlyPeerTest, APeerOnAnotherThreadReadsTheCommittedRowsAndWritesNothing) {
    const qv::ReadOnlyPeer peer = db.readOnlyPeer();
    std::string seen;
    int refused = 0;
    std::thread reader([&] {
        qv::Database copy = peer.open();
        seen = firstName(copy);
        refused = errorCode([&] { copy.execute("DELETE FROM \"Patient Table\""); });
    });
    reader.join();
    EXPECT_EQ(seen, "O'Brien");
    EXPECT_EQ(refused, DbError::ReadOnlyOrDenied);
    EXPECT_EQ(firstName(db), "O'Brien");
}

// A peer reads a table's pages ahead in blocks while it reads them in order; whatever another
// connection commits between two of its reads, the next read sees, on pages read ahead before too.
TEST_F(ReadOnlyPeerTest, APeerReadingInOrderSeesEveryCommitBetweenItsReads) {
    db.execute("CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, Body TEXT)");
    {
        qv::Transaction transaction(db);
        auto insert = db.prepare("INSERT INTO Notes (Body) VALUES (?1)");
        for (int i = 0; i < 3000; ++i) insert.bind(1, std::string(300, static_cast<char>('a' + i % 26))).exec();
        transaction.commit();
    }
    // The first letters of the bodies from note first on, in order.
    auto bodies = [](qv::Database& database, int first) {
        std::string all;
        auto query = database.prepare("SELECT Body FROM Notes WHERE NoteID >= ?1 ORDER BY NoteID");
        query.bind(1, first);
        while (query.step()) all += query.getText(0).substr(0, 2);
        return all;
    };
    qv::Database peer = db.readOnlyPeer().open();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const int first : {1, 2900}) EXPECT_EQ(bodies(peer, first), bodies(db, first));
        db.prepare("UPDATE Notes SET Body = ?1 WHERE NoteID % 7 = ?2 OR NoteID > 2950")
            .bind(1, std::string(300, static_cast<char>('A' + round)))
            .bind(2, round)
            .exec();
        // The last pages read are the ones the change reaches first, then the whole table.
        for (const int first : {2900, 1}) EXPECT_EQ(bodies(peer, first), bodies(db, first));
    }
}

TEST_F(ReadOnlyPeerTest, APeerNeedsNoPasswordButRefusesAFileWhosePasswordChanged) {
    db.setPassword("", "Secret 1");
    db.close();
    qv::OpenOptions options;
    options.password = "Secret 1";
    db.open(path(), options);
    const qv::ReadOnlyPeer peer = db.readOnlyPeer();
    qv::Database first = peer.open();
    EXPECT_EQ(firstName(first), "O'Brien");

    // Changed through this connection: its peers follow.
    db.setPassword("Secret 1", "Secret 2");
    qv::Database second = db.readOnlyPeer().open();
    EXPECT_EQ(firstName(second), "O'Brien");
    EXPECT_EQ(errorCode([&] { peer.open(); }), DbError::NotValidPassword) << "taken before the change";

    // Changed by another program: this connection's peers are refused.
    qv::Database other;
    options.password = "Secret 2";
    other.open(path(), options);
    other.setPassword("Secret 2", "Secret 3");
    EXPECT_EQ(errorCode([&] { db.readOnlyPeer().open(); }), DbError::NotValidPassword);
}

TEST_F(ReadOnlyPeerTest, AFileHeldExclusivelyGivesNoPeer) {
    db.close();
    qv::OpenOptions options;
    options.exclusive = true;
    db.open(path(), options);
    EXPECT_EQ(errorCode([&] { db.readOnlyPeer().open(); }), DbError::FileInUse);
    db.close();
    EXPECT_EQ(errorCode([&] { db.readOnlyPeer(); }), DbError::ObjectClosed);
}

}  // namespace
