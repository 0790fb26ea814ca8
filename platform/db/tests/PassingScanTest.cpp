// A scan whose pages pass through a small cache and are read ahead in blocks, on a connection
// opened to scan that also writes: it reads exactly what is committed, its own changes and another
// process's alike, and the connection's settings are back as they were after it.
#include "DbTestSupport.h"

#include "platform/db/PassingScan.h"
#include "platform/db/Transaction.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <span>
#include <string>

namespace {

qv::OpenOptions scanning(qv::OpenOptions options = {}) {
    options.scans = true;
    return options;
}

// Notes whose number leaves round when divided by 7, and the last fifty, get bodies of one letter.
void change(qv::Database& database, int round, char letter) {
    database.prepare("UPDATE Notes SET Body = ?1 WHERE NoteID % 7 = ?2 OR NoteID > 2950")
        .bind(1, std::string(300, letter))
        .bind(2, round)
        .exec();
}

// Another workstation: a process of its own that changes the notes on its own connection when
// told a round through one pipe, and answers through the other once the change is committed.
// Forked while this process has no connection open, as the engine asks.
class WriterProcess {
public:
    explicit WriterProcess(const std::filesystem::path& path) {
        int orders[2];
        int answers[2];
        if (pipe(orders) != 0) return;
        if (pipe(answers) != 0) {
            ::close(orders[0]);
            ::close(orders[1]);
            return;
        }
        child_ = fork();
        if (child_ == 0) {
            ::close(orders[1]);
            ::close(answers[0]);
            _exit(serve(path, orders[0], answers[1]));
        }
        ::close(orders[0]);
        ::close(answers[1]);
        orders_ = orders[1];
        answers_ = answers[0];
    }
    ~WriterProcess() { finish(); }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    // True once the other process has committed the round's change.
    bool change(int round) {
        char said = static_cast<char>(round);
        return child_ > 0 && write(orders_, &said, 1) == 1 && read(answers_, &said, 1) == 1;
    }
    // Ends the other process; true when every change it was told of went well.
    bool finish() {
        if (orders_ >= 0) ::close(orders_);
        if (answers_ >= 0) ::close(answers_);
        orders_ = answers_ = -1;
        if (child_ <= 0) return false;
        int status = 0;
        const bool ended = waitpid(child_, &status, 0) == child_;
        child_ = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    static int serve(const std::filesystem::path& path, int orders, int answers) {
        try {
            // A writable connection that does not scan: the engine's own file layer.
            qv::Database database;
            database.open(path);
            char round = 0;
            while (read(orders, &round, 1) == 1) {
                ::change(database, round, static_cast<char>('A' + round));
                if (write(answers, &round, 1) != 1) return 2;
            }
            return 0;
        } catch (const qv::DbError& error) {
            std::fprintf(stderr, "writer: %d %s (%s)\n", error.code(), error.what(), error.detail().c_str());
            return 1;
        }
    }

    pid_t child_ = -1;
    int orders_ = -1;
    int answers_ = -1;
};

class PassingScanTest : public qvtest::DatabaseTest {
protected:
    void SetUp() override {
        db.open(path(), scanning(qvtest::createOptions()));
        // Notes between two other tables: its root is not the page after the first, and its
        // last pages are read ahead in a whole block with the pages of the table after it.
        db.execute("CREATE TABLE Before (Id INTEGER PRIMARY KEY);"
                   "CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, Body TEXT);"
                   "CREATE TABLE After (Id INTEGER PRIMARY KEY, Filler TEXT)");
        qv::Transaction transaction(db);
        auto insert = db.prepare("INSERT INTO Notes (Body) VALUES (?1)");
        for (int i = 0; i < 3000; ++i) insert.bind(1, std::string(300, static_cast<char>('a' + i % 26))).exec();
        auto fill = db.prepare("INSERT INTO After (Filler) VALUES (?1)");
        for (int i = 0; i < 40; ++i) fill.bind(1, std::string(3000, 'f')).exec();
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
};

// The block read ahead last holds the last notes when the other process changes them; the next
// read that reaches them must take them from the file again, never from the block.
TEST_F(PassingScanTest, ReadsEveryCommitOfAnotherProcessBetweenItsScans) {
    db.close();
    WriterProcess other(path());
    db.open(path(), scanning());
    qv::Database plain;
    plain.open(path());
    const std::string before = bodies(plain, 1);
    const qv::PassingScan scan(db);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(bodies(db, 1), bodies(plain, 1));
        ASSERT_TRUE(other.change(round)) << "the other process did not commit its change";
        for (const int first : {2990, 1}) EXPECT_EQ(bodies(db, first), bodies(plain, first));
        // This connection's own change, read at once.
        change(db, round + 3, static_cast<char>('K' + round));
        for (const int first : {2990, 1}) EXPECT_EQ(bodies(db, first), bodies(plain, first));
    }
    EXPECT_NE(bodies(db, 1), before);
    EXPECT_TRUE(other.finish()) << "the other process failed";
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

// The layer answers its own setting: a connection it is not under has none, and a scan there
// only narrows the cache.
TEST_F(PassingScanTest, OnlyConnectionsThatScanAreOnTheReadAheadLayer) {
    struct Opened {
        const char* connection;
        qv::OpenOptions options;
        const char* readAhead;
    };
    const Opened cases[] = {
        {"writable", {}, ""},
        {"writable, exclusive", {.exclusive = true}, ""},
        {"writable, to scan", scanning(), "0"},
        {"read-only", {.readOnly = true}, "1"},
    };
    const std::string expected = bodies(db, 1);
    db.close();
    for (const Opened& each : cases) {
        SCOPED_TRACE(each.connection);
        qv::Database connection;
        connection.open(path(), each.options);
        EXPECT_EQ(setting(connection, "qv_read_ahead"), each.readAhead);
        {
            const qv::PassingScan scan(connection);
            EXPECT_EQ(setting(connection, "cache_size"), "64");
            EXPECT_EQ(bodies(connection, 1), expected);
        }
        EXPECT_EQ(setting(connection, "qv_read_ahead"), each.readAhead);
    }
    db.open(path(), scanning());
    qv::Database peer = db.readOnlyPeer().open();
    EXPECT_EQ(setting(peer, "qv_read_ahead"), "1") << "a read-only peer";
}

}  // namespace
