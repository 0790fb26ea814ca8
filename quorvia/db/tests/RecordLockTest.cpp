// CRecordLock, the one table recordset: it follows the index its user chooses and seeks on it,
// and sees the rows other workstations add.
#include "RecordsetTestSupport.h"

#include "platform/db/Transaction.h"
#include "quorvia/db/RecordLock.h"
#include "quorvia/db/UserTable.h"

namespace {

using qv::DbError;
using qvtest::errorCode;

// The tests start from three locks, for patients 5, 7 and -2, and the expected counts rest on that
// number.
class RecordLockTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        qv::Transaction rows(db);
        // The patients are added out of numeric order, so that a walk by index can be told from a
        // walk in the order of adding. Holder A has two rows for the deletion by workstation.
        for (const auto& [patient, holder] : {std::pair{5, "A"}, {7, "B"}, {-2, "A"}}) {
            db.prepare("INSERT INTO \"Record Lock Table\" (\"lngPatientFID\", \"strUserName\", \"lngContractFID\") "
                       "VALUES (?1, ?2, 0)")
                .bind(1, patient)
                .bind(2, holder)
                .exec();
        }
        rows.commit();
    }
};

TEST_F(RecordLockTest, SeeksOnTheCurrentIndex) {
    CRecordLock locks(&db);
    locks.Open();
    // Choosing an index also moves to its first row, which is -2 although that row was added last.
    locks.SetCurrentIndex("PatientID");
    EXPECT_EQ(locks.m_lngPatientFID, -2) << "the rows follow the index";

    struct SeekCase {
        const char* comparison;
        int key;
        std::optional<int> found;
    };
    // The keys are -2, 5 and 7. With ">=" the key 6 lands on 7, the next above. With "<" the key 7
    // lands on 5, the nearest below, and not on -2, the first that qualifies.
    for (const SeekCase& c : {SeekCase{"=", 7, 7}, SeekCase{"=", 6, std::nullopt}, SeekCase{">=", 6, 7},
                              SeekCase{">", 7, std::nullopt}, SeekCase{"<", 7, 5}, SeekCase{"<=", -2, -2}}) {
        const bool hit = locks.Seek(c.comparison, {std::int32_t{c.key}});
        EXPECT_EQ(hit, c.found.has_value()) << c.comparison << c.key;
        if (hit) {
            EXPECT_EQ(locks.m_lngPatientFID, *c.found) << c.comparison << c.key;
        } else {
            EXPECT_TRUE(locks.IsEOF());
        }
    }
    // The last case of the loop left the recordset on patient -2, so the row must be sought again
    // before its fields are read.
    ASSERT_TRUE(locks.Seek("=", {std::int32_t{7}}));
    EXPECT_EQ(locks.m_strUserName, "B");
    EXPECT_TRUE(locks.m_dtmLocked.has_value()) << "the column's default time of locking";
}

TEST_F(RecordLockTest, DeletesEveryRowOfAWorkstationBySeekingAgain) {
    CRecordLock locks(&db);
    locks.Open(RecordsetType::Table);
    locks.SetCurrentIndex("strUserName");
    int deleted = 0;
    // The lower-case key finds the rows of "A", as the index ignores case. A deletion leaves no
    // current row to move on from, so each turn seeks afresh, and the loop ends when the seek
    // misses.
    while (locks.Seek("=", {std::string("a")})) {
        locks.Delete();
        ++deleted;
    }
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(count("Record Lock Table"), 1);
}

TEST_F(RecordLockTest, SeeksFindRowsOtherWorkstationsAdded) {
    CRecordLock locks(&db);
    locks.Open();
    locks.SetCurrentIndex("PatientID");
    qv::Database other;
    other.open(path());
    // The row is added after the recordset was opened and its index chosen, so the seek succeeds
    // only if it looks in the database and not in rows read earlier.
    other.execute("INSERT INTO \"Record Lock Table\" (\"lngPatientFID\", \"strUserName\") VALUES (9, 'C')");
    ASSERT_TRUE(locks.Seek("=", {std::int32_t{9}}));
    EXPECT_EQ(locks.m_strUserName, "C");
    EXPECT_EQ(locks.GetRecordCount(), 4);
}

TEST_F(RecordLockTest, AddsALockWithTheEnginesTimeOfLocking) {
    CRecordLock locks(&db);
    locks.Open();
    locks.AddNew();
    locks.m_lngPatientFID = 11;
    locks.m_strUserName = "{0F8FAD5B-D9CB-469F-A165-70867728950E}";
    locks.m_lngContractFID = 3;
    locks.Update();
    EXPECT_EQ(scalar("SELECT \"dtmLocked\" IS NOT NULL FROM \"Record Lock Table\" WHERE \"lngPatientFID\" = 11"), "1");
    // Patient 11 already has a lock, so this second one breaks the unique index even though its
    // holder differs.
    locks.AddNew();
    locks.m_lngPatientFID = 11;
    locks.m_strUserName = "other";
    EXPECT_EQ(errorCode([&] { locks.Update(); }), DbError::DuplicateValue) << "one lock row per patient";
}

TEST_F(RecordLockTest, SeekNeedsATableRecordsetAndAKnownIndex) {
    CRecordLock locks(&db);
    locks.Open();
    // The order of calls is Open, SetCurrentIndex, Seek; without an index chosen the seek is
    // refused.
    EXPECT_EQ(errorCode([&] { locks.Seek("=", {std::int32_t{5}}); }), 3019);
    EXPECT_EQ(errorCode([&] { locks.SetCurrentIndex("NoSuchIndex"); }), DbError::ItemNotFound);
    locks.SetCurrentIndex("PatientID");
    EXPECT_EQ(errorCode([&] { locks.Seek("==", {std::int32_t{5}}); }), 3219);
    // The index has one column, so a second key value is refused with the same code as an unknown
    // comparison.
    EXPECT_EQ(errorCode([&] { locks.Seek("=", {std::int32_t{5}, std::int32_t{6}}); }), 3219);

    CRecordLock filtered(&db);
    filtered.SetFilter("[lngContractFID] = ?1", {std::int32_t{0}});
    // Open without a type asks for a table recordset here, which cannot carry a filter. As a
    // dynaset the same filter works and keeps all three rows, but then seeking is refused.
    EXPECT_EQ(errorCode([&] { filtered.Open(); }), 3251);
    filtered.Open(RecordsetType::Dynaset);
    EXPECT_EQ(filtered.GetRecordCount(), 3);
    EXPECT_EQ(errorCode([&] { filtered.Seek("=", {std::int32_t{5}}); }), 3251);

    CUserTable users(&db);
    users.Open();
    // This class does not open as a table recordset by default, so it is refused an index before
    // any seek.
    EXPECT_EQ(errorCode([&] { users.SetCurrentIndex("ComputerID"); }), 3251);
}

}  // namespace
