// A long scan in order has its pages read ahead on other threads: it must still show every
// change made before a row is reached (by this program, by another workstation, or inside a
// transaction of its own connection), and its extra connections close with the recordset.
#include "RecordsetTestSupport.h"

#include "platform/db/Transaction.h"
#include "platform/types/UsableCpus.h"
#include "quorvia/db/PayerSet.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using qvtest::errorCode;

// Scans a payer table of several thousand rows while rows ahead of the scan are changed, to show
// that pages fetched early do not bring stale values to the reader. SetUp fills the table and
// counts the open descriptors on the file; scanTo moves a recordset to a chosen row and waits for
// that count to rise, which is the sign that read-ahead has started. The fixture's row remembers
// the position between calls, so a test that moves the recordset itself has to keep row in step
// before it calls scanTo again. Each name carries the row's number, so the expected content
// follows from the position.
constexpr int Payers = 4000;

// Pads to four digits, so 42 gives P0042 and the names of rows 0 to 3999 sort as text in the order
// of their numbers.
std::string payerName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%04d", i);
    return name;
}

// Open descriptors of this process on the file.
int handlesTo(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The links under /proc/self/fd give resolved paths, so the file's own path has to be resolved
    // too, or a symbolic link in the temporary folder's path would make the count 0.
    const fs::path wanted = fs::canonical(file, error);
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        std::error_code ignored;
        // Descriptors can close between the listing and this read, for instance on a read-ahead
        // thread. The failed read then gives an empty path, which does not match, instead of an
        // exception.
        if (fs::read_symlink(entry.path(), ignored) == wanted) ++count;
    }
    return count;
}

class RecordsetReadAheadTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        // A skip in SetUp also keeps the test body from running. With one CPU the wait in scanTo
        // would only run into its time limit and fail.
        if (qv::usableCpuCount() < 2) GTEST_SKIP() << "pages are read ahead only with a second CPU";
        // One transaction for all the rows; committing 4000 inserts one by one would make every
        // test here slow.
        qv::Transaction transaction(db);
        qv::Statement insert = db.prepare("INSERT INTO \"Payer Table\" (\"PayerName\", \"PayerFollowupDays\") VALUES (?1, ?2)");
        for (int i = 0; i < Payers; ++i) insert.bind(1, payerName(i)).bind(2, i % 100).exec();
        transaction.commit();
        // Taken while db is the only connection, so any higher count later comes from connections
        // that a recordset or a test has opened.
        baseHandles = handlesTo(path());
    }

    // Moves the scan on to row index (from 0), checking each row on the way, and waits until
    // the read-ahead connections are open, so that what follows meets pages read ahead.
    void scanTo(CPayerSet& payers, int index) {
        for (; row < index; ++row, payers.MoveNext()) {
            ASSERT_EQ(payers.m_PayerName, payerName(row));
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (handlesTo(path()) == baseHandles && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Without this check the tests could pass with nothing read ahead, and so prove nothing
        // about it.
        ASSERT_GT(handlesTo(path()), baseHandles) << "the scan reads ahead on connections of its own";
        // An open connection does not yet mean that pages have been fetched, so this leaves the
        // threads some time to get ahead of the scan.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::int64_t keyOf(int index) {
        // Looks the row up by its first name, so it has to run before that row is renamed.
        qv::Statement find = db.prepare("SELECT rowid FROM \"Payer Table\" WHERE \"PayerName\" = ?1");
        find.bind(1, payerName(index));
        EXPECT_TRUE(find.step());
        const std::int64_t key = find.getInt64(0);
        find.reset();
        return key;
    }

    int baseHandles = 0;
    int row = 0;
};

TEST_F(RecordsetReadAheadTest, AScanSeesWhatOthersChangedAheadOfIt) {
    CPayerSet payers(&db);
    payers.Open();
    scanTo(payers, 1000);
    // A second connection plays the other workstation; its two statements commit at once, each on
    // its own.
    qv::Database other;
    other.open(path());
    other.prepare("UPDATE \"Payer Table\" SET \"PayerName\" = 'Smith \"Jr\"' WHERE rowid = ?1").bind(1, keyOf(3000)).exec();
    other.prepare("DELETE FROM \"Payer Table\" WHERE rowid = ?1").bind(1, keyOf(3500)).exec();

    int seen = 1000;
    for (; !payers.IsEOF(); payers.MoveNext(), ++seen) {
        if (seen == 3000) {
            EXPECT_EQ(payers.m_PayerName, "Smith \"Jr\"");
        } else {
            // Past the deleted row each position shows the next number: position 3499 still reads
            // P3499, position 3500 reads P3501, and the last one, 3998, reads P3999. The loop
            // therefore ends with seen at 3999.
            ASSERT_EQ(payers.m_PayerName, payerName(seen >= 3500 ? seen + 1 : seen));
            ASSERT_EQ(payers.m_PayerFollowupDays, (seen >= 3500 ? seen + 1 : seen) % 100);
        }
    }
    EXPECT_EQ(seen, Payers - 1);
}

TEST_F(RecordsetReadAheadTest, AScanSeesChangesOfItsOwnConnectionAlsoUncommittedOnes) {
    CPayerSet payers(&db);
    payers.Open();
    scanTo(payers, 1000);
    db.prepare("UPDATE \"Payer Table\" SET \"PayerFollowupDays\" = 999 WHERE rowid = ?1").bind(1, keyOf(2000)).exec();
    scanTo(payers, 2000);
    // The value filled in for row 2000 was 0, and no filled value exceeds 99, so 999 can only come
    // from the update.
    EXPECT_EQ(payers.m_PayerFollowupDays, 999);

    qv::Transaction transaction(db);
    // Not committed yet, so another connection cannot see it; the scan has to get this row from
    // its own connection.
    db.prepare("UPDATE \"Payer Table\" SET \"PayerName\" = 'O''Brien' WHERE rowid = ?1").bind(1, keyOf(3000)).exec();
    for (; row < 3000; ++row) payers.MoveNext();
    EXPECT_EQ(payers.m_PayerName, "O'Brien");
    transaction.rollback();
    payers.MoveNext();
    EXPECT_EQ(payers.m_PayerName, payerName(3001));
    // Goes back to the row whose new name has just been rolled back; a page kept from before the
    // rollback would still show O'Brien.
    payers.MovePrev();
    EXPECT_EQ(payers.m_PayerName, payerName(3000)) << "read again after the rollback";
}

TEST_F(RecordsetReadAheadTest, EditingRowAfterRowOfAScanWritesThemAllAndReadsOn) {
    CPayerSet payers(&db);
    payers.Open();
    scanTo(payers, 1000);
    // Over two page boundaries, with the pages after them read ahead before the first edit.
    for (; row < 1600; payers.MoveNext(), ++row) {
        ASSERT_EQ(payers.m_PayerName, payerName(row));
        payers.Edit();
        payers.m_PayerFollowupDays = 777;
        payers.Update();
        // Update leaves the edited row current with its new value, so that MoveNext goes on from
        // there.
        ASSERT_EQ(payers.m_PayerFollowupDays, 777);
    }
    for (; !payers.IsEOF(); payers.MoveNext(), ++row) {
        ASSERT_EQ(payers.m_PayerName, payerName(row));
        ASSERT_EQ(payers.m_PayerFollowupDays, row % 100);
    }
    EXPECT_EQ(row, Payers);
    // Rows 1000 to 1599 were edited, which makes 600, and the filled values stay below 100, so no
    // other row can hold 777.
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Payer Table\" WHERE \"PayerFollowupDays\" = 777"), "600");
}

TEST_F(RecordsetReadAheadTest, TheExtraConnectionsCloseWithTheRecordset) {
    {
        CPayerSet payers(&db);
        payers.Open();
        scanTo(payers, 1000);
        payers.Close();
        EXPECT_EQ(handlesTo(path()), baseHandles);
        payers.Open();
        // The reopened recordset starts on its first row again, and scanTo compares from row on.
        row = 0;
        scanTo(payers, 1000);
        // Requery goes back to the first row and leaves the recordset open, so the check after the
        // block covers closing by the destructor.
        payers.Requery();
        EXPECT_EQ(payers.m_PayerName, payerName(0));
    }
    EXPECT_EQ(handlesTo(path()), baseHandles) << "and when the recordset goes";
}

TEST_F(RecordsetReadAheadTest, AScanOfAPasswordProtectedFileReadsAheadWithoutThePassword) {
    // The first argument is the password in force, here none. Closing and opening again puts the
    // fixture's own connection on the protected file, and it is again the only one, as when
    // baseHandles was taken.
    db.setPassword("", "Secret 1");
    db.close();
    qv::OpenOptions options;
    options.password = "Secret 1";
    db.open(path(), options);
    CPayerSet payers(&db);
    payers.Open();
    scanTo(payers, 1000);
    for (; !payers.IsEOF(); payers.MoveNext(), ++row) {
        ASSERT_EQ(payers.m_PayerName, payerName(row));
    }
    EXPECT_EQ(row, Payers);
}

}  // namespace
