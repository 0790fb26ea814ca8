// The lists around the export run: which claims the export list shows, their grouping key,
// the earlier batches, and the send-to rows and dialled numbers.
#include "quorvia/edi/export/ClaimListFilter.h"
#include "platform/testing/FileBytes.h"
#include "quorvia/edi/export/SendTo.h"
#include "quorvia/edi/export/SubmissionBatches.h"

#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/ClaimListSet.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Claims of two groups; 2 and 4 are billed to the secondary payer, whose dates decide for them.
const char* const Claims[] = {
    R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "Active", "ContractID") VALUES (1, 'Lee', 1, 0),
        (2, 'Gone', 0, 0), (3, 'Other', 1, 7))",
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "bBillSecondary", "dtmPrinted",
        "dtmSecPrinted", "dtmExported", "dtmSecExported", "Paid", "bReadyForExport") VALUES
        (1, 1, 0, 0, NULL, '2024-01-01', '2024-01-01', NULL, 'Not Paid', 1),
        (2, 1, 0, 1, NULL, '2024-01-01', NULL, NULL, 'Paid', 0),
        (3, 1, 0, 0, '2024-01-01', NULL, NULL, '2024-01-01', 'Not Paid', 0),
        (4, 1, 0, 1, '2024-01-01', NULL, '2024-01-01', '2024-01-01', 'Paid', 1),
        (5, 2, 0, 0, NULL, NULL, NULL, NULL, 'Not Paid', 1),
        (6, 3, 7, 0, NULL, NULL, NULL, NULL, 'Not Paid', 1))",
    R"(UPDATE "Claim Form Table" SET "strBatchNumber" = '20240102030405', "strFileName" = 'a.txt' WHERE "ClaimID" IN (1, 4))",
};

// `claims` holds the expected ClaimIDs in ascending order, joined by commas without blanks,
// because the test compares it as one text. An empty text means that no claim may be listed.
struct ListCase {
    const char* name;
    ClaimListChoice choice;
    const char* claims;
};

// googletest finds this by argument lookup and prints the case name in a failure; without it the
// parameter would be shown as raw bytes.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

// Takes a pointer to member, so one helper can tick whichever box a case is about. All groups are
// shown, which is why claim 6 of group 7 can turn up in the single-box cases.
ClaimListChoice only(bool ClaimListChoice::*box) {
    ClaimListChoice choice;
    choice.showAllGroups = true;
    choice.*box = true;
    return choice;
}

ClaimListChoice group(const char* id, bool all) {
    ClaimListChoice choice;
    choice.groupId = id;
    choice.showAllGroups = all;
    return choice;
}

// Sets the batch number and the file name together, the same pair that the last statement of
// `Claims` stamps on claims 1 and 4. Group 0 and the ready box are set as well, so the choice
// carries more than the batch.
ClaimListChoice batch(const char* number, const char* file) {
    ClaimListChoice choice = group("0", false);
    choice.readyForEdi = true;
    choice.batchNumber = number;
    choice.fileName = file;
    return choice;
}

// The database fixture is not a parameterised one, so the parameter interface is mixed in here.
// googletest builds a new fixture object for each case, and each case inserts its own rows.
class ClaimList : public qvtest::BillingDatabaseTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ClaimList, ListsTheClaimsTheBoxesAskFor) {
    for (const char* sql : Claims) db.execute(sql);
    const ClaimListFilter filter = MakeClaimListFilter(GetParam().choice);
    CClaimListSet claims(&db);
    // The values travel beside the condition and are not pasted into its text. A quote inside a
    // batch number therefore stays part of the value, which the last case below relies on when it
    // expects an empty list.
    claims.SetFilter(filter.condition, filter.values);
    // The ids are compared as one text, so their order has to be fixed.
    claims.SetSort("[ClaimID]");
    claims.Open();
    std::string ids;
    for (; !claims.IsEOF(); claims.MoveNext()) ids += (ids.empty() ? "" : ",") + std::to_string(claims.m_ClaimID);
    EXPECT_EQ(ids, GetParam().claims);
}

// Claim 5 is in no expected list: its patient has Active 0. The payer billed picks the date
// column: claim 4 has bBillSecondary 1 and an empty dtmSecPrinted, so it counts as not printed
// although dtmPrinted is filled, while claim 2, with dtmSecPrinted filled, does not. In the same
// way NotExported lists claim 2, whose dtmSecExported is empty, and leaves out claim 4, whose is
// not.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ClaimList,
    ::testing::Values(ListCase{"AllGroupsNoBox", group("0", true), "1,2,3,4,6"},
                      ListCase{"OneGroup", group("7", false), "6"},
                      ListCase{"MinusOneIsEveryGroup", group("-1", false), "1,2,3,4,6"},
                      ListCase{"NotPrinted", only(&ClaimListChoice::notPrinted), "1,4,6"},
                      ListCase{"NotExported", only(&ClaimListChoice::notExported), "2,3,6"},
                      ListCase{"NotPaid", only(&ClaimListChoice::notPaid), "1,3,6"},
                      ListCase{"ReadyForEdi", only(&ClaimListChoice::readyForEdi), "1,4,6"},
                      ListCase{"ABatchIgnoresTheBoxes", batch("20240102030405", "a.txt"), "1,4"},
                      ListCase{"ABatchNamedByTextStaysText", batch("1' OR '1'='1", "a.txt"), ""}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// "Ready for EDI" offers a claim marked ready that has something left to bill: one its payments
// settled (Paid) before it was ever exported to the payer it is billed to is left out; once sent,
// a paid claim marked ready again goes as the clerk meant (a replacement or void of it).
struct SettledCase {
    const char* name;
    const char* claim;   // the VALUES of one claim row of patient 1
    // Expected answer for the ready box only; the unfiltered list has to show the claim in each
    // case.
    bool offered;
};

void PrintTo(const SettledCase& c, std::ostream* out) { *out << c.name; }

class SettledClaim : public qvtest::BillingDatabaseTest, public ::testing::WithParamInterface<SettledCase> {};

TEST_P(SettledClaim, IsOfferedAsReadyOnlyWithSomethingLeftToBill) {
    db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "Active", "ContractID") VALUES (1, 'Lee', 1, 0))");
    // The case's text is appended as it stands, so it must supply nine values in exactly this
    // column order.
    db.execute(std::string(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "bBillSecondary",
        "dtmExported", "dtmSecExported", "Paid", "BalanceDue", "bReadyForExport") VALUES )") + GetParam().claim);
    // The table holds a single claim, so whether the recordset is at its end right after opening
    // already tells if that claim is listed.
    auto listed = [&](const ClaimListChoice& choice) {
        const ClaimListFilter filter = MakeClaimListFilter(choice);
        CClaimListSet claims(&db);
        claims.SetFilter(filter.condition, filter.values);
        claims.Open();
        return !claims.IsEOF();
    };
    EXPECT_EQ(listed(only(&ClaimListChoice::readyForEdi)), GetParam().offered);
    // Shows that a claim left out above was dropped by the ready box and not by a row the list
    // cannot show at all.
    EXPECT_TRUE(listed(group("0", true))) << "the whole list still shows it";
}

// The second and third cases have the same dates and differ in bBillSecondary alone. With 1 the
// empty dtmSecExported decides, so the paid claim was never sent to its payer and is left out;
// with 0 the filled dtmExported decides and it is offered.
INSTANTIATE_TEST_SUITE_P(
    Claims, SettledClaim,
    ::testing::Values(
        // A desk payment brought it to 0.00 before it was sent.
        SettledCase{"PaidBeforeItWasSent", "(1, 1, 0, 0, NULL, NULL, 'Paid', 0, 1)", false},
        // Billed to the secondary payer, which was never sent it, after the primary paid it in full.
        SettledCase{"PaidBeforeTheSecondaryWasSentIt", "(1, 1, 0, 1, '2024-01-01', NULL, 'Paid', 0, 1)", false},
        SettledCase{"PaidOnceSentAndMarkedReadyAgain", "(1, 1, 0, 0, '2024-01-01', NULL, 'Paid', 0, 1)", true},
        SettledCase{"NothingPaidYet", "(1, 1, 0, 0, NULL, NULL, 'Not Paid', 50000, 1)", true},
        // More paid at the desk than the charge: the clerk decides, it stays unsettled.
        SettledCase{"ACreditNotSettled", "(1, 1, 0, 0, NULL, NULL, 'Not Paid', -10000, 1)", true},
        SettledCase{"NotMarkedReady", "(1, 1, 0, 0, NULL, NULL, 'Not Paid', 50000, 0)", false}),
    [](const ::testing::TestParamInfo<SettledCase>& info) { return std::string(info.param.name); });

TEST(ExportSort, GroupKeyAndAccountAreZeroFilledAndCut) {
    // The key is 32 characters: the first text followed by the number, filled with zeros on the
    // left to 15, then the account filled to 17. Here 24123456789 and 7 make 12 characters, so
    // three zeros go in front.
    EXPECT_EQ(ExportSortText("24123456789", 7, "A12"), "000241234567897" "00000000000000A12");
    // Text that is too long loses its left end. The first part has 20 characters with the 42
    // appended and keeps the last 15; the account has 21 and keeps the last 17.
    EXPECT_EQ(ExportSortText("XX1234567890123456", 42, "123456789012345678901"),
              "456789012345642" "56789012345678901");
    EXPECT_EQ(ExportSortText("", 0, ""), std::string(32, '0'));
}

TEST(ExportSort, ProviderCodeLayoutFormats) {
    for (const char* format : {"Print Image", "EClaims", "Quorvia EDI", "MedAvant", "Portava"})
        EXPECT_TRUE(UsesProviderCodeLayout(format)) << format;
    // Two of these names begin with a name from the list above, so the whole name has to match and
    // not just its start.
    for (const char* format : {"Portava 837", "ANSI 837 w/~", "MedAvant Web"})
        EXPECT_FALSE(UsesProviderCodeLayout(format)) << format;
}

class BatchList : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName") VALUES (1, 'Lee'))");
        // Claims 2 and 3 share all four grouping values and form one row. Claim 4 differs in the
        // group, claim 5 has no submission number, and claim 6 has no file name and appears in no
        // expected row. Claim 2 has group number 91 and claim 3 has 90, so taking the smallest and
        // largest number instead of the first and last claim would show.
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "strFileName",
                      "strBatchNumber", "ExportSubmissionNumber", "ExportFunctionalGroupNum") VALUES
            (1, 1, 0, 'old.txt', '20240101080000', 5, 50),
            (2, 1, 0, 'new.txt', '20261213094502', 9, 91),
            (3, 1, 0, 'new.txt', '20261213094502', 9, 90),
            (4, 1, 7, 'new.txt', '20261213094502', 9, 92),
            (5, 1, 0, 'new.txt', '20261213094502', NULL, NULL),
            (6, 1, 0, NULL, '20261213094502', 9, 1))");
    }
};

TEST_F(BatchList, OneRowPerGroupFileBatchAndNumberNewestFirst) {
    // "-1" asks for the batches of every group.
    const std::vector<SubmissionBatch> all = ListSubmissionBatches(db, "-1");
    std::vector<std::string> rows;
    for (const SubmissionBatch& b : all) {
        rows.push_back(b.contractId + "|" + b.fileName + "|" + b.batchNumber + "|" + b.submissionNumber.value_or("N/A") +
                       "|" + b.firstGroupNumber.value_or("N/A") + "|" + b.lastGroupNumber.value_or("N/A") + "|" +
                       std::to_string(b.claimCount));
    }
    // The first and last group numbers are those of the lowest and highest ClaimID.
    EXPECT_EQ(rows, (std::vector<std::string>{"0|new.txt|20261213094502|N/A|N/A|N/A|1",
                                              "0|new.txt|20261213094502|9|91|90|2",
                                              "7|new.txt|20261213094502|9|92|92|1",
                                              "0|old.txt|20240101080000|5|50|50|1"}));
    const std::vector<SubmissionBatch> seven = ListSubmissionBatches(db, "7");
    ASSERT_EQ(seven.size(), 1u);
    EXPECT_EQ(seven[0].firstGroupNumber, "92");
}

TEST(BatchDate, ShowsMonthDayYearHoursAndMinutes) {
    // The batch number is read as year, month, day, hour, minute and second, two digits each after
    // the four of the year; the closing 02 is the seconds and is not shown.
    EXPECT_EQ(BatchDateText("20261213094502"), "12/13/2026 09:45");
}

// The tests read back stored settings and expect some of them to be unset, so one test must not
// see what another has written.
class SendToTest : public ::testing::Test {
protected:
    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder folder;
};

TEST_F(SendToTest, AProgramGetsItsParametersAndTheClaimFileAndTheRowIsStored) {
    // The program tells its arguments through a pipe, which the test reads to its end.
    const fs::path program = folder.file("SEND.EXE");
    // Opening the pipe for reading waits for the program to open it for writing, and the read ends
    // when the program closes it. An ordinary file could be read before the program had written
    // anything.
    ASSERT_EQ(::mkfifo(folder.file("args").c_str(), 0600), 0);
    // Printing "$@" one argument per line shows where each argument begins and ends. The unnamed
    // stream closes at the end of this statement, which matters because a file still open for
    // writing cannot be executed.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << folder.file("args").string() << "'\n";
    ::chmod(program.c_str(), 0755);
    // Blanks and quotes in the name show whether the path arrives as one unchanged argument.
    const fs::path claims = folder.file("my claims \"1\".txt");
    const auto warning = RunSendTo(program.string(), SendToKey(2), "/q \"a b\"", claims);
    // The result has three states: no value when there was no program to run, an empty text when
    // it was started, and a warning text when it could not be.
    ASSERT_TRUE(warning);
    EXPECT_EQ(*warning, "");
    // The parameter text is split with its quotes honoured, so /q "a b" gives two arguments, and
    // the claim file follows as the last one.
    EXPECT_EQ(qv::test::readFileBytes(folder.file("args")), "/q\na b\n" + claims.string() + "\n");
    EXPECT_EQ(GetProfileString("Defaults", "CustomSendTo2", ""), program.string());
    EXPECT_EQ(GetProfileString("Defaults", "CustomSendTo2Param", ""), "/q \"a b\"");
}

TEST_F(SendToTest, AnEmptyProgramDoesNothingAndAMissingOneWarnsButIsStored) {
    EXPECT_FALSE(RunSendTo("", SendToKey(1), "x", "c.txt"));
    // The first row's key carries no number, unlike CustomSendTo2 and CustomSendTo3. Getting the
    // default back proves that nothing was stored.
    EXPECT_EQ(GetProfileString("Defaults", "CustomSendTo", "unset"), "unset");
    const std::string missing = folder.file("none.exe").string();
    EXPECT_EQ(RunSendTo(missing, SendToKey(3), "", "c.txt"), "WARNING: Unable to execute file:\n\n" + missing);
    EXPECT_EQ(GetProfileString("Defaults", "CustomSendTo3", ""), missing);
}

TEST(SendToProgram, ProgramEndingsAndRunnableFilesOnly) {
    EXPECT_TRUE(IsSendToProgram("C:\\x\\Send.EXE"));
    EXPECT_TRUE(IsSendToProgram("up.bat"));
    // This one has no ending and passes because it is a file that can be run; the two names above
    // pass by their ending alone, in capitals or small letters.
    EXPECT_TRUE(IsSendToProgram("/bin/true"));
    EXPECT_FALSE(IsSendToProgram("https://example.com/upload"));
    EXPECT_FALSE(IsSendToProgram("notes.txt"));
}

// Entries are separated by stars. Adding to an empty list still puts a star in front, so splitting
// such a list yields an empty first entry.
TEST(PhoneList, WholeEntriesOnly) {
    EXPECT_EQ(AddPhoneNumber("", "5551234"), "*5551234");
    EXPECT_EQ(AddPhoneNumber("*5551234", "5551234"), "*5551234");
    // A part of a longer number is a number of its own.
    EXPECT_EQ(AddPhoneNumber("*15551234", "5551234"), "*15551234*5551234");
    EXPECT_EQ(PhoneNumbers("*1*2"), (std::vector<std::string>{"", "1", "2"}));
}

TEST_F(SendToTest, DiallingRemembersTheNumberAndGrowsTheList) {
    WriteProfileString("Terminal", "PhoneNumber", "111");
    // No list has been stored yet, so the single remembered number stands in for it.
    EXPECT_EQ(ReadPhoneNumberList(), "111");
    EXPECT_EQ(RememberDialledNumber("111", "111"), "111");
    // Dialling a number the list already has leaves the stored list untouched, here still absent.
    EXPECT_EQ(GetProfileString("Terminal", "PhoneNumberList", "unset"), "unset");
    EXPECT_EQ(RememberDialledNumber("111", "222"), "111*222");
    EXPECT_EQ(GetProfileString("Terminal", "PhoneNumberList", ""), "111*222");
    EXPECT_EQ(GetProfileString("Terminal", "PhoneNumber", ""), "222");
}

}  // namespace
