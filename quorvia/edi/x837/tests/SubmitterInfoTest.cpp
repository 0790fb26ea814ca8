// The 837 writer's submitter values: the group's row as the Submitter Information page keeps it,
// with texts in the file's Windows-1252 bytes.
#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/edi/x837/SubmitterInfo.h"

#include <gtest/gtest.h>

namespace {

class SubmitterInfo : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        qvtest::BillingDatabaseTest::SetUp();
        // Removes both ids before inserting them, so each has just the row written here, whatever
        // the base set-up loaded. Row 42 is NULL in all columns but its id, for the empty reads.
        db.execute(R"(DELETE FROM "Contract Table" WHERE "ContractID" IN (41, 42))");
        db.execute(R"(INSERT INTO "Contract Table" ("ContractID", "SubID", "SenderID", "SenderCode", "SubName",
            "SubTelephone", "DfltPayToProviderFID") VALUES (41, 'C41', 'S2', 'X03', 'Zoë''s Clinic', '555-0100', 7),
            (42, NULL, NULL, NULL, NULL, NULL, NULL))");
    }
};

TEST_F(SubmitterInfo, ReadsTheGroupsRowInTheFilesBytes) {
    X837Data data(db);
    const CSubmitterInfo info(data, "41");
    ASSERT_TRUE(info.hasRow());
    EXPECT_EQ(info.SubID(), "C41");
    EXPECT_EQ(info.SenderID(), "S2");
    EXPECT_EQ(info.SenderCode(), "X03");
    // The ë is the single byte EB in Windows-1252, and the doubled quote of the SQL literal comes
    // back as one apostrophe.
    EXPECT_EQ(info.SubName(), "Zo\xEB's Clinic");
    EXPECT_EQ(info.SubTelephone(), "555-0100");
    EXPECT_EQ(info.DfltPayToProviderFID(), 7);
}

TEST_F(SubmitterInfo, NullColumnsReadEmpty) {
    X837Data data(db);
    const CSubmitterInfo info(data, "42");
    ASSERT_TRUE(info.hasRow());
    EXPECT_EQ(info.SubID(), "");
    EXPECT_EQ(info.SubName(), "");
    // A NULL number reads as 0, so hasRow() is what tells this from a missing row.
    EXPECT_EQ(info.DfltPayToProviderFID(), 0);
}

TEST_F(SubmitterInfo, AGroupWithoutARowOrNoNumberReadsNothing) {
    X837Data data(db);
    // Row 41 exists, so a reader that took the leading digits of "41x" or skipped the blank of "
    // 41" would find it and fail here.
    for (const char* group : {"43", "", "41x", " 41", "4.1", "99999999999"}) {
        const CSubmitterInfo info(data, group);
        EXPECT_FALSE(info.hasRow()) << group;
        EXPECT_EQ(info.SubID(), "") << group;
        EXPECT_EQ(info.SubName(), "") << group;
        EXPECT_EQ(info.DfltPayToProviderFID(), 0) << group;
    }
}

}  // namespace
