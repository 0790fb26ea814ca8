// A scan whose pages pass through a small cache and are read ahead in blocks, on a connection
// that also writes: it reads exactly what is committed, its own changes and other connections'
// alike, and the connection's settings are back as they were after it.
#include "DbTestSupport.h"

#include "platform/db/PassingScan.h"
#include "platform/db/Transaction.h"

#include <span>
#include <string>

namespace {

class PassingScanTest : public qvtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db.execute("CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, Body TEXT)");
        qv::Transaction transaction(db);
        auto insert = db.prepare("INSERT INTO Notes (Body) VALUES (?1)");
        for (int i = 0; i < 3000; ++i) insert.bind(1, std::string(300, static_cast<char>('a' + i % 26))).exec();
        transaction.commit();
    }
    // The first letters of the bodies from note first on, in order.
    static std::string bodies(qv::Database& database, int first) {
        std::string all;
        auto query = database.prepare("SELECT Body FROM Notes WHERE NoteID >= ?1 ORDER BY NoteID");
        query.bind(1, first);
        while (query.step()) all += query.getText(0).substr(0, 2);
        return all;
    }
    static std::string setting(qv::Database& database, const char* name) {
        auto read = database.prepare(std::string("PRAGMA ") + name);
        if (!read.step()) return {};
        qv::CellValue value;
        read.readCells(0, std::span(&value, 1));
        return value.kind == qv::CellValue::Kind::Integer ? std::to_string(value.integer) : std::string(value.text);
    }
    void change(qv::Database& database, int round, char letter) {
        database.prepare("UPDATE Notes SET Body = ?1 WHERE NoteID % 7 = ?2 OR NoteID > 2950")
            .bind(1, std::string(300, letter))
            .bind(2, round)
            .exec();
    }
};

TEST_F(PassingScanTest, ReadsEveryCommitOfAnyConnectionBetweenItsReads) {
    qv::Database other;
    other.open(path());
    const std::string before = bodies(other, 1);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const qv::PassingScan scan(db);
        EXPECT_EQ(bodies(db, 1), bodies(other, 1));
        // Another connection's commit, then this connection's own change, each read at once:
        // the last pages read ahead are the ones the changes reach first, then the whole table.
        change(other, round, static_cast<char>('A' + round));
        for (const int first : {2900, 1}) EXPECT_EQ(bodies(db, first), bodies(other, first));
        change(db, round + 3, static_cast<char>('K' + round));
        for (const int first : {2900, 1}) EXPECT_EQ(bodies(db, first), bodies(other, first));
    }
    EXPECT_NE(bodies(db, 1), before);
}

TEST_F(PassingScanTest, SettingsHoldForTheScanOnlyAndNeverInsideATransaction) {
    const std::string cache = setting(db, "cache_size");
    EXPECT_EQ(setting(db, "qv_read_ahead"), "0");
    {
        const qv::PassingScan scan(db);
        EXPECT_EQ(setting(db, "cache_size"), "64");
        EXPECT_EQ(setting(db, "qv_read_ahead"), "1");
    }
    EXPECT_EQ(setting(db, "cache_size"), cache);
    EXPECT_EQ(setting(db, "qv_read_ahead"), "0");

    // A smaller cache would write the transaction's changes out before its commit.
    qv::Transaction transaction(db);
    change(db, 0, 'Z');
    {
        const qv::PassingScan scan(db);
        EXPECT_EQ(setting(db, "cache_size"), cache);
        EXPECT_EQ(setting(db, "qv_read_ahead"), "0");
    }
    transaction.commit();
}

}  // namespace
