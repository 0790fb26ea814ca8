// A claim's UB-92 row: added, replaced, emptied values stored as none, refused texts storing
// nothing, deleted, and the previous claim's row found by its first date of service.
#include "quorvia/claims/engine/UB92Record.h"

#include "platform/db/DbError.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

namespace {

// Runs the UB-92 load, save, delete and previous-row functions against a test database and
// compares what lands in the table. SetUp gives one patient three claims, two dated and one
// without a date, and the tests build their rows from filled(). Stored forms are checked through
// row(), which reads the table directly, while LoadUB92 has to give the same values back as they
// were typed, so conversions are tested in both directions.
class UB92RecordTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (9, 'Doe', 0))");
        // Claim 3 has a null first date, which the test of previous values relies on.
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "dtmFirstClaimDate") VALUES
                      (1, 9, 0, '2026-01-05'), (2, 9, 0, '2026-03-05'), (3, 9, 0, NULL))");
    }
    static claims::UB92Values filled() {
        claims::UB92Values values;
        values.text = {{"UB92TypeOfBill", "111"},          {"UB92PatientStatus", "01"},
                       {"UB92AdmissionDate", "1/2/2026"},  {"UB92AdmissionHour", "0930"},
                       {"UB92ValueCodeAmount1", "$1,234.50"}, {"UB92ValueCode1", "O'1"},
                       {"UB92QtyQualifier", "CA"},         {"UB92ConditionCode4", "X9"}};
        values.attendingId = 12;
        values.quantity = 2.5;
        return values;
    }
    std::string row(long claimId) {
        // In SQL, joining text to null gives null, so without coalesce one empty column would turn
        // the whole result into null and hide the other values.
        return scalar(R"(SELECT "UB92TypeOfBill" || '|' || coalesce("UB92PatientStatus", 'null') || '|' ||
                        coalesce("UB92AdmissionDate", 'null') || '|' || coalesce("UB92ValueCodeAmount1", 'null') || '|' ||
                        coalesce("UB92ValueCode1", 'null') || '|' || coalesce("UB92ValueCode2", 'null') || '|' ||
                        "UB92AttendingPhyFID" || '|' || "UB92QtyQuantity" FROM "UB92 Table" WHERE "UB92ClaimFID" = )" +
                      std::to_string(claimId));
    }
};

TEST_F(UB92RecordTest, AddsThenReplacesTheClaimsOneRow) {
    EXPECT_FALSE(claims::LoadUB92(db, 1));
    claims::SaveUB92(db, 1, filled());
    // The amount is held in ten-thousandths, so $1,234.50 becomes 12345000. Value code 2 is not in
    // filled() and is stored as null.
    EXPECT_EQ(row(1), "111|01|2026-01-02|12345000|O'1|null|12|2.5");
    const auto loaded = claims::LoadUB92(db, 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->get("UB92AdmissionDate"), "1/2/2026");
    EXPECT_EQ(loaded->get("UB92ValueCodeAmount1"), "$1,234.50");
    EXPECT_EQ(loaded->get("UB92ValueCodeAmount2"), "");
    EXPECT_EQ(loaded->get("UB92ValueCode1"), "O'1");
    claims::UB92Values changed = *loaded;
    changed.text["UB92PatientStatus"] = "";
    changed.text["UB92AdmissionDate"] = "";
    changed.text["UB92ValueCodeAmount1"] = "";
    claims::SaveUB92(db, 1, changed);
    EXPECT_EQ(row(1), "111|null|null|null|O'1|null|12|2.5");
    EXPECT_EQ(count("UB92 Table"), 1);
}

TEST_F(UB92RecordTest, ATextThatIsNoDateOrAmountStoresNothing) {
    claims::SaveUB92(db, 1, filled());
    for (const auto& [column, text] : {std::pair{"UB92OccurrenceDate2", "2/30/2026"}, std::pair{"UB92ValueCodeAmount3", "ten"}}) {
        claims::UB92Values bad = filled();
        bad.text["UB92TypeOfBill"] = "999";
        bad.text[column] = text;
        // Claim 1 already has a row and claim 2 has none, so replacing and adding must both
        // refuse. If part of a save went through, the type 999 would show in row(1) or the count
        // would rise to 2.
        EXPECT_THROW(claims::SaveUB92(db, 1, bad), qv::DbError) << column;
        EXPECT_THROW(claims::SaveUB92(db, 2, bad), qv::DbError) << column;
    }
    EXPECT_EQ(row(1), "111|01|2026-01-02|12345000|O'1|null|12|2.5");
    EXPECT_EQ(count("UB92 Table"), 1);
}

TEST_F(UB92RecordTest, DeleteRemovesOnlyTheClaimsRow) {
    claims::SaveUB92(db, 1, filled());
    claims::SaveUB92(db, 2, filled());
    claims::DeleteUB92(db, 1);
    // Claim 3 has no row, and deleting it must pass without an error.
    claims::DeleteUB92(db, 3);
    EXPECT_FALSE(claims::LoadUB92(db, 1));
    EXPECT_TRUE(claims::LoadUB92(db, 2));
}

TEST_F(UB92RecordTest, PreviousValuesComeFromTheLatestFirstDateOfService) {
    EXPECT_FALSE(claims::PreviousUB92(db, 9));
    claims::UB92Values january = filled();
    january.text["UB92TypeOfBill"] = "131";
    claims::SaveUB92(db, 1, january);
    claims::UB92Values undated = filled();
    undated.text["UB92TypeOfBill"] = "999";
    // This row is saved after January's, so a choice by order of saving would return 999 instead
    // of 131.
    claims::SaveUB92(db, 3, undated);
    EXPECT_EQ(claims::PreviousUB92(db, 9)->get("UB92TypeOfBill"), "131");
    claims::SaveUB92(db, 2, filled());
    const auto previous = claims::PreviousUB92(db, 9);
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->get("UB92TypeOfBill"), "111");
    EXPECT_EQ(previous->quantity, 2.5);
    EXPECT_FALSE(claims::PreviousUB92(db, 10));
}

}  // namespace
