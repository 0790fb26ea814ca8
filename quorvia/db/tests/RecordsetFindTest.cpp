// Finding rows by a condition in a recordset's own order, the fields' types, and the copy of a
// row by position.
#include "RecordsetTestSupport.h"

#include "platform/db/Transaction.h"
#include "quorvia/db/ClaimListSet.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/RowCopy.h"

#include <cstdio>

namespace {

using qvtest::errorCode;

// Adds patients through plain SQL on the fixture's connection, then drives recordsets over them
// and reads the bound members to learn which row is current. Tests that need rows insert them
// before opening the recordset; SQL run after that stands for a change made elsewhere. A find
// without a match returns false and is checked directly, while a refused call throws, and its code
// is taken through errorCode.
class RecordsetFindTest : public qvtest::BillingDatabaseTest {
protected:
    std::int64_t addPatient(const std::string& last, int group, int active = 1) {
        db.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"ContractID\", \"Active\") VALUES (?1, ?2, ?3)")
            .bind(1, last)
            .bind(2, group)
            .bind(3, active)
            .exec();
        // The id is that of the connection's latest insert, so it has to be read before anything
        // else is inserted through db.
        return db.lastInsertId();
    }
};

TEST_F(RecordsetFindTest, FindsInTheRecordsetsOrderFromEitherEndAndFromTheCurrentRow) {
    // Inserted out of name order, so that the key order and the sort differ.
    for (const char* name : {"Delta", "Alpha", "Echo", "Bravo", "Charlie"}) addPatient(name, 1);
    // Sorts between Alpha and Bravo but belongs to group 2, so the FindNext below reaches Bravo
    // only if it tests the condition on the rows it passes.
    addPatient("Alpha2", 2);
    CPatientSet patients(&db);
    patients.SetSort("[PatientLastName]");
    patients.Open();
    const char* inGroupOne = "[ContractID] = ?1";
    ASSERT_TRUE(patients.FindFirst(inGroupOne, {1}));
    EXPECT_EQ(patients.m_PatientLastName, "Alpha");
    // The search starts after the current row; if it began on it, Alpha would match again.
    ASSERT_TRUE(patients.FindNext(inGroupOne, {1}));
    EXPECT_EQ(patients.m_PatientLastName, "Bravo");
    ASSERT_TRUE(patients.FindLast(inGroupOne, {1}));
    EXPECT_EQ(patients.m_PatientLastName, "Echo");
    ASSERT_TRUE(patients.FindPrev(inGroupOne, {1}));
    EXPECT_EQ(patients.m_PatientLastName, "Delta");
    // Nothing after the last match: the position stays where it was.
    ASSERT_TRUE(patients.FindLast(inGroupOne, {1}));
    EXPECT_FALSE(patients.FindNext(inGroupOne, {1}));
    EXPECT_EQ(patients.m_PatientLastName, "Echo");
    EXPECT_FALSE(patients.IsEOF());
    // The value is bound as a parameter, so its apostrophe is plain data and not the end of a
    // quoted text. No patient has this name, hence false and not an error.
    EXPECT_FALSE(patients.FindFirst("[PatientLastName] = ?1", {std::string("O'Hara")}));
}

TEST_F(RecordsetFindTest, FindsOnlyRowsTheRecordsetHoldsAndSkipsRowsDeletedElsewhere) {
    const auto gone = addPatient("Gone", 1);
    addPatient("Kept", 1);
    addPatient("Outside", 1, 0);
    CPatientSet patients(&db);
    patients.SetFilter("[Active] = 1");
    patients.Open();
    // Deleted after Open, so the recordset may already count this row among its own. It also meets
    // the condition below and comes first by key, so the find has to pass over it to reach Kept.
    db.prepare("DELETE FROM \"Patient Table\" WHERE \"PatientID\" = ?1").bind(1, gone).exec();
    ASSERT_TRUE(patients.FindFirst("[ContractID] = 1"));
    EXPECT_EQ(patients.m_PatientLastName, "Kept");
    // The row exists and matches, but was added with Active 0: the recordset's filter still holds
    // during a find.
    EXPECT_FALSE(patients.FindFirst("[PatientLastName] = 'Outside'"));
}

TEST_F(RecordsetFindTest, AConditionNamingAnUnknownColumnOrASnapshotIsRefused) {
    addPatient("Alpha", 1);
    CPatientSet patients(&db);
    patients.Open();
    EXPECT_EQ(errorCode([&] { patients.FindFirst("[NoSuchColumn] = 1"); }), qv::DbError::ItemNotFound);
    CClaimListSet claims(&db);
    claims.Open();
    // ClaimID is a real column of this recordset, so the refusal comes from the kind of recordset
    // and not from the condition, as it did above.
    EXPECT_EQ(errorCode([&] { claims.FindFirst("[ClaimID] = 1"); }), 3251);
}

TEST_F(RecordsetFindTest, FieldTypesFollowTheBoundColumns) {
    CPatientSet patients(&db);
    struct Expected {
        const char* column;
        FieldType type;
    };
    const Expected cases[] = {{"PatientID", FieldType::Long},         {"PatientLastName", FieldType::Text},
                              {"PatientBirthDate", FieldType::Date},  {"PatientSex", FieldType::Integer},
                              {"DefaultCharge", FieldType::Currency}, {"PatientWeight", FieldType::Text}};
    for (const Expected& expected : cases) {
        int index = 0;
        while (index < patients.GetFieldCount() && patients.GetFieldName(index) != expected.column) ++index;
        // The search stops at GetFieldCount when no name matches. Asserting here ends the test
        // with the missing column named, before GetFieldType is called with an index that it
        // refuses.
        ASSERT_LT(index, patients.GetFieldCount()) << expected.column;
        EXPECT_EQ(patients.GetFieldType(index), expected.type) << expected.column;
    }
    // Valid indexes run from 0 to the count less one, so the count itself is the first one out of
    // range.
    EXPECT_EQ(errorCode([&] { patients.GetFieldType(patients.GetFieldCount()); }), qv::DbError::ItemNotFound);
}

TEST_F(RecordsetFindTest, ACopyByPositionSkipsTheKeyAndTextsReadingNull) {
    const auto source = addPatient("Template", 3);
    // The city is the four-letter text NULL, not an SQL null; that is the case the copy has to
    // leave out.
    db.prepare("UPDATE \"Patient Table\" SET \"PatientCity\" = 'NULL', \"PatientState\" = 'TX', \"DefaultCharge\" = 125000 "
               "WHERE \"PatientID\" = ?1")
        .bind(1, source)
        .exec();
    CPatientSet from(&db);
    from.Open();
    // The key comes back from SQLite as 64 bits, while the find takes a 32-bit value here.
    ASSERT_TRUE(from.FindFirst("[PatientID] = ?1", {static_cast<std::int32_t>(source)}));
    CPatientSet to(&db);
    to.Open();
    to.AddNew();
    // Set after AddNew has begun the new row and before the copy, so that the text surviving to
    // the end shows that the copy skipped this field and did not blank it.
    to.m_PatientCity = "Keep";
    CopyFieldsByPosition(from, to);
    to.Update();
    // Update inserted through db as well, so its latest id is the new row's. An id equal to the
    // source's would mean the key had been copied along.
    const auto copy = db.lastInsertId();
    EXPECT_NE(copy, source);
    // Read back with SQL, so the check is on what was stored and not on the members of the
    // recordset that wrote it.
    EXPECT_EQ(scalar("SELECT PatientCity FROM \"Patient Table\" WHERE PatientID = " + std::to_string(copy)), "Keep");
    EXPECT_EQ(scalar("SELECT PatientState FROM \"Patient Table\" WHERE PatientID = " + std::to_string(copy)), "TX");
    EXPECT_EQ(scalar("SELECT DefaultCharge FROM \"Patient Table\" WHERE PatientID = " + std::to_string(copy)), "125000");
    EXPECT_EQ(scalar("SELECT ContractID FROM \"Patient Table\" WHERE PatientID = " + std::to_string(copy)), "3");
}

}  // namespace
