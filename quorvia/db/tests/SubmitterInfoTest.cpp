// The submitter values of a patient group: reading and writing the group's row, the row added
// for a group without one, and the "ZQX" client code that sets the submission counter.
#include "RecordsetTestSupport.h"

#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/SubmitterInfo.h"

namespace {

using Kind = SubmissionNumberCommand::Kind;

// One typed client code and the outcome it must give. The number matters only when kind is Number;
// rows of the other kinds carry 0 there.
struct CommandCase {
    const char* typed;
    Kind kind;
    long number;
};

class SubmissionNumberCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SubmissionNumberCommands, OnlyAWholeNumberWithinTheCounterIsANewNumber) {
    const CommandCase& c = GetParam();
    const SubmissionNumberCommand command = ParseSubmissionNumberCommand(c.typed);
    EXPECT_EQ(command.kind, c.kind) << c.typed;
    // For Invalid and ClientCode the parser has to hand back 0, so a rejected entry such as
    // "ZQX1000000" cannot pass its digits on.
    EXPECT_EQ(command.number, c.kind == Kind::Number ? c.number : 0) << c.typed;
}

// The prefix is case-sensitive and must be the first character. Once a number follows it, the
// entry is either a counter value from 1 to 999999 or Invalid, but never a client code. A space or
// comma before or inside the digits is tolerated, leading zeros do not count towards the limit,
// and a space or semicolon ends the number, while a point or minus sign spoils it. "ZQXABC" has no
// number at all and stays a client code.
INSTANTIATE_TEST_SUITE_P(
    ClientCodes, SubmissionNumberCommands,
    ::testing::Values(CommandCase{"ZQX1500", Kind::Number, 1500}, CommandCase{"ZQX 1,500", Kind::Number, 1500},
                      CommandCase{"ZQX1", Kind::Number, 1}, CommandCase{"ZQX999999", Kind::Number, 999999},
                      CommandCase{"ZQX0000042", Kind::Number, 42}, CommandCase{"ZQX12 AB", Kind::Number, 12},
                      CommandCase{"ZQX0", Kind::Invalid, 0}, CommandCase{"ZQX1000000", Kind::Invalid, 0},
                      CommandCase{"ZQX-5", Kind::Invalid, 0}, CommandCase{"ZQX1.5", Kind::Invalid, 0},
                      CommandCase{"ZQX1-2", Kind::Invalid, 0},
                      CommandCase{"ZQX99999999999999999999999", Kind::Invalid, 0},
                      CommandCase{"ZQX7;DROP TABLE x", Kind::Number, 7},
                      CommandCase{"zqx1500", Kind::ClientCode, 0}, CommandCase{"ZQx1500", Kind::ClientCode, 0},
                      CommandCase{" ZQX1500", Kind::ClientCode, 0}, CommandCase{"ZQX", Kind::ClientCode, 0},
                      CommandCase{"ZQXABC", Kind::ClientCode, 0}, CommandCase{"AB1500", Kind::ClientCode, 0},
                      CommandCase{"", Kind::ClientCode, 0}));

class SubmitterInfoTest : public qvtest::BillingDatabaseTest {
protected:
    // Joins six columns of the group's row with '|'. Each column needs its own ifnull, because in
    // SQL one NULL operand would turn the whole concatenation into NULL; it also lets the tests
    // tell a stored NULL from an empty text.
    std::string row(int group) {
        return scalar(R"(SELECT ifnull("SubID", '<null>') || '|' || ifnull("SenderID", '<null>') || '|' || )"
                      R"(ifnull("SenderCode", '<null>') || '|' || ifnull("SubName", '<null>') || '|' || )"
                      R"(ifnull("SubTelephone", '<null>') || '|' || ifnull("DfltPayToProviderFID", '<null>') )"
                      R"(FROM "Contract Table" WHERE "ContractID" = )" + std::to_string(group));
    }
};

TEST_F(SubmitterInfoTest, SavedValuesReadBackAndEmptyTextsStoreNull) {
    // The row is removed first so that the save below has to add it instead of changing one.
    db.execute(R"(DELETE FROM "Contract Table" WHERE "ContractID" = 4)");
    EXPECT_FALSE(ReadSubmitterValues(db, 4).has_value());
    const SubmitterValues typed{"C'100", "S2", "X03", "O'Brien \"North\"", "", 17};
    SaveSubmitterValues(db, 4, typed);
    EXPECT_EQ(row(4), "C'100|S2|X03|O'Brien \"North\"|<null>|17") << "the missing row is added";
    const auto read = ReadSubmitterValues(db, 4);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->subId, "C'100");
    EXPECT_EQ(read->senderId, "S2");
    EXPECT_EQ(read->senderCode, "X03");
    EXPECT_EQ(read->subName, "O'Brien \"North\"");
    // The column holds NULL here, yet the reader returns an empty text, so callers never see the
    // difference.
    EXPECT_EQ(read->subTelephone, "");
    EXPECT_EQ(read->payToProviderId, 17);

    // A save replaces the whole set: the four texts filled before become NULL, while provider 0 is
    // stored as 0 and not as NULL.
    SaveSubmitterValues(db, 4, SubmitterValues{"", "", "", "", "555-1234", 0});
    EXPECT_EQ(row(4), "<null>|<null>|<null>|<null>|555-1234|0") << "the existing row is changed, not doubled";
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Contract Table" WHERE "ContractID" = 4)"), "1");
}

TEST_F(SubmitterInfoTest, AValueTheColumnCannotHoldWritesNothing) {
    SaveSubmitterValues(db, 0, SubmitterValues{"KEEP", "", "", "", "", 0});
    // The telephone is 51 characters long, more than its column takes, while "NEW" would fit. If
    // the columns were written one by one, subId would already have changed when the telephone was
    // refused.
    SubmitterValues tooLong{"NEW", "", "", "", std::string(51, '5'), 0};
    EXPECT_THROW(SaveSubmitterValues(db, 0, tooLong), qv::DbError);
    EXPECT_EQ(ReadSubmitterValues(db, 0)->subId, "KEEP");
}

TEST_F(SubmitterInfoTest, AnAddedRowTakesTheNumberAboveTheHighestWithOnlyTheClientCode) {
    db.execute(R"(DELETE FROM "Contract Table")");
    EXPECT_EQ(AddSubmitterGroupRow(db, ""), 1) << "an empty table";
    db.execute(R"(INSERT INTO "Contract Table" ("ContractID") VALUES (8))");
    // The highest number counts, not the first gap: with rows 1 and 8 present the new row is 9,
    // and 2 to 7 stay unused.
    EXPECT_EQ(AddSubmitterGroupRow(db, "C7"), 9);
    EXPECT_EQ(row(1), "<null>|<null>|<null>|<null>|<null>|<null>");
    EXPECT_EQ(row(9).substr(0, 3), "C7|");
}

TEST_F(SubmitterInfoTest, TheStoredSubmissionNumberIsTheOneBeforeTheNextDrawn) {
    db.execute(R"(INSERT INTO "Reg Table" ("ProgID", "SubmissionNumber") VALUES ('A', 3), ('B', 9))");
    SetSubmissionNumber(db, 1500);
    // The two rows start with different counters, 3 and 9. DISTINCT folds them into the single
    // text "1500" only if both were set; a row left out would show up as a second number.
    EXPECT_EQ(scalar(R"(SELECT group_concat(DISTINCT "SubmissionNumber") FROM "Reg Table")"), "1500");
    EXPECT_EQ(GetSubmissionNumber(db), 1501);
}

}  // namespace
