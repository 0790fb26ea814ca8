// Patient groups: the current group and its name, new group numbers, and the group defaults.
#include "RecordsetTestSupport.h"

#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/PatientGroups.h"
#include "quorvia/db/RecordsetBase.h"

namespace {

// The nine defaults every group is given, in one text.
constexpr const char* FixedDefaults = "0|0|0|0|0|0|1|0|1";
// The statement ends at the equals sign, so a test appends the group number. In SQLite one null
// operand makes the whole || chain null, so a match with FixedDefaults also shows that none of the
// nine columns is null.
const std::string DefaultsOf =
    R"(SELECT "DfltAcceptAssignment" || '|' || "DfltAnotherPlan" || '|' || "DfltPatientSigOnFile" || '|' || )"
    R"("DfltInsuredSigOnFile" || '|' || "DfltPatSigCurrentDate" || '|' || "DfltPhyPrintDate" || '|' || )"
    R"("DfltPhySigOnFile" || '|' || "DfltBillingPhyFID" || '|' || "StripChars" FROM "Contract Table" WHERE "ContractID" = )";

// The group functions take no database argument, so the fixture opens SharedDatabase on the same
// file that db uses. Tests can then set up and check rows through db.
class PatientGroupsTest : public qvtest::BillingDatabaseTest {
protected:
    // Program() is shared state, so it starts fresh here and is reset again in TearDown. Otherwise
    // the current group set by one test would still be there in the next.
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        Program() = ProgramState{};
        SharedDatabase().open(path());
    }
    void TearDown() override {
        SharedDatabase().close();
        Program() = ProgramState{};
    }
    void addGroup(int number, const std::string& name) {
        db.prepare(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (?1, ?2))")
            .bind(1, number)
            .bind(2, name)
            .exec();
    }
    // The inner query sorts before group_concat joins, which gives a text in number order. A null
    // name shows as a dash, so it can be told from an empty one: "6:-" against "6:".
    std::string groups() {
        return scalar(R"(SELECT group_concat("ContractID" || ':' || ifnull("CompanyName", '-'), ',') )"
                      R"(FROM (SELECT * FROM "Contract Table" ORDER BY "ContractID"))");
    }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const qv::Message& message : shown()) texts.push_back(message.text);
        return texts;
    }
};

TEST_F(PatientGroupsTest, ANewGroupTakesTheNumberAboveTheHighestAndTheFixedDefaults) {
    // The empty table proves that numbering starts at 1. With group 5 added the next number is 6,
    // so the gap from 2 to 4 is not filled.
    db.execute(R"(DELETE FROM "Contract Table")");
    EXPECT_EQ(AddNewContractInfo("O'Brien \"Family\" Practice"), "1") << "group 0 comes only from the upgrade";
    addGroup(5, "Five");
    EXPECT_EQ(AddNewContractInfo(""), "6");
    EXPECT_EQ(groups(), "1:O'Brien \"Family\" Practice,5:Five,6:-");
    EXPECT_EQ(scalar(DefaultsOf + "1"), FixedDefaults);
    EXPECT_EQ(scalar(DefaultsOf + "6"), FixedDefaults);
    EXPECT_TRUE(shown().empty());
}

TEST_F(PatientGroupsTest, AGroupThatCannotBeAddedGivesZeroAndAddsNothing) {
    const std::string before = groups();
    // CompanyName holds 50 characters, so 51 is the shortest name that must be refused. The caller
    // gets "0" as the number, and the reason is shown as a message.
    EXPECT_EQ(AddNewContractInfo(std::string(51, 'N')), "0");
    EXPECT_EQ(groups(), before);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{
                                "AddNewContractInfo: The field is too small to accept the amount of data you attempted to add."}));
}

TEST_F(PatientGroupsTest, DefaultsResetAnExistingGroupAndLeaveItsNameAndSubmitter) {
    addGroup(3, "Three");
    // Each default set here differs from its fixed value, for example 44 against 0 for
    // DfltBillingPhyFID, so the check below can pass only if the call really writes them.
    db.execute(R"(UPDATE "Contract Table" SET "SubID" = 'S-9', "DfltAcceptAssignment" = 1, "DfltPhySigOnFile" = 0, )"
               R"("StripChars" = 0, "DfltBillingPhyFID" = 44 WHERE "ContractID" = 3)");
    EXPECT_TRUE(SetDefaultContractInfo("3"));
    EXPECT_EQ(scalar(DefaultsOf + "3"), FixedDefaults);
    EXPECT_EQ(scalar(R"(SELECT "CompanyName" || '|' || "SubID" FROM "Contract Table" WHERE "ContractID" = 3)"), "Three|S-9");
}

TEST_F(PatientGroupsTest, DefaultsAddAMissingGroupGroupZeroFromTheProfile) {
    WriteProfileString("SubmitterInfo", "SubID", "SUB1");
    WriteProfileString("Defaults", "Box33Name", "Dr. O'Brien");
    WriteProfileString("Defaults", "PatSigDateText", "SOF");
    WriteProfileString("Defaults", "CompanyName", "O'Brien Clinic");

    EXPECT_TRUE(SetDefaultContractInfo("7"));
    EXPECT_EQ(scalar(DefaultsOf + "7"), FixedDefaults);
    EXPECT_EQ(scalar(R"(SELECT "CompanyName" || '|' || ifnull("SubID", '-') FROM "Contract Table" WHERE "ContractID" = 7)"),
              "Quorvia|-") << "only group 0 takes the profile's settings";

    // With the row for group 0 gone, the call has to add it again and so reads the profile.
    // SubName has no profile entry here and must end as null, which is the closing 1 in the
    // expected text.
    db.execute(R"(DELETE FROM "Contract Table" WHERE "ContractID" = 0)");
    EXPECT_TRUE(SetDefaultContractInfo("0"));
    EXPECT_EQ(scalar(R"(SELECT "CompanyName" || '|' || "SubID" || '|' || "Box33Name" || '|' || "DfltPatSigDate" || '|' || )"
                     R"(("SubName" IS NULL) FROM "Contract Table" WHERE "ContractID" = 0)"),
              "O'Brien Clinic|SUB1|Dr. O'Brien|SOF|1");
    EXPECT_EQ(scalar(DefaultsOf + "0"), FixedDefaults);
}

TEST_F(PatientGroupsTest, DefaultsRefuseATextThatIsNoGroupNumber) {
    const std::string before = groups();
    // The text begins with a valid number, so this shows that the whole text must be numeric and
    // not just its start. The empty text is refused with the same message.
    EXPECT_FALSE(SetDefaultContractInfo("7; DROP"));
    EXPECT_FALSE(SetDefaultContractInfo(""));
    EXPECT_EQ(groups(), before);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"SetDefaultContractInfo: Data type mismatch in criteria expression.",
                                                      "SetDefaultContractInfo: Data type mismatch in criteria expression."}));
}

TEST_F(PatientGroupsTest, TheCurrentGroupTakesItsNameFromItsRow) {
    addGroup(4, "O'Brien & Sons");
    // An empty group text means group 0, which has the name Quorvia in this database. Group 9 has
    // no row: it still becomes the current group, but with an empty name and no message.
    struct CurrentCase {
        const char* given;
        const char* current;
        const char* name;
    };
    for (const CurrentCase& c : {CurrentCase{"4", "4", "O'Brien & Sons"}, CurrentCase{"", "0", "Quorvia"},
                                 CurrentCase{"9", "9", ""}}) {
        // The old name is planted before each case, so the case for group 9 shows that a missing
        // row clears the name instead of leaving the previous group's.
        Program().currentContractName = "stale";
        SetCurrentContract(c.given);
        EXPECT_EQ(Program().currentContract, c.current) << c.given;
        EXPECT_EQ(Program().currentContractName, c.name) << c.given;
    }
    EXPECT_TRUE(shown().empty());
}

}  // namespace
