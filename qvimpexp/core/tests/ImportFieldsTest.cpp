/*
 * Runs whole imports against a temporary copy of the installed database and checks what they leave
 * behind. Most tests write a format file and an input file into a temporary folder, call RunImport
 * with a handler made from the fixture's kept state and options, and then compare the result, the
 * recorded messages, the rows read over a new connection and, in places, the files. Tables of
 * cases share that fixture, so a case holds only a format line or an input row and the expected
 * outcome. Two tests at the end do without the fixture: one for the settings new patients print
 * with, one for the shipped format files.
 */
#include "qvimpexp/core/ImportFields.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

using impexp::test::kFormatTitle;

std::string Format(const std::string& header, const std::string& counts, std::initializer_list<const char*> lines) {
    std::string text = header + "\r\n" + counts + "\r\n" + kFormatTitle;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

// GoogleTest makes a new fixture object for each test, so each has its own folder, database copy
// and message recording. Within one test, kept, contract and options carry over from one run to
// the next.
struct ImportFieldsFixture : ::testing::Test {
    qv::test::TempFolder folder;
    impexp::test::MessageRecording recording;
    ImportKeptState kept;
    std::string contract = "0";
    ImportOptions options;
    ImportRequest request;

    void SetUp() override {
        qv::test::copyInstalledDatabase(folder / "billing.db");
        request.DatabasePath = folder / "billing.db";
        request.FormatFolder = folder.path();
        request.FormatName = "Test";
        request.ImportFileName = folder / "in.txt";
        request.Silent = true;
        // The options hold a pointer to contract, not its text. A test can therefore assign
        // another group after SetUp, and a run can write the group it fell back to into the same
        // string.
        options.ContractIdText = &contract;
        options.Defaults = MainProgramDefaults();
        // Group 7 gives the defaults test values to recognise: its tax type, tax number and
        // Box33Name come back in the columns of a patient added under it.
        Execute("INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\", \"TaxID\", \"EIN\", \"Box33Name\") "
                "VALUES (7, 'Group Seven', 'EIN', '12-3456789', 'Dr Seven')");
    }

    // Replaces both files but leaves the database alone, so a second call in one test sees the
    // rows of the first. The format goes to Test.qvi, which matches the FormatName from SetUp; a
    // test that sets another FormatName has to write that file itself and call RunImport directly.
    ImportResult Run(const std::string& format, const std::string& input) {
        folder.write("Test.qvi", format);
        folder.write("in.txt", input);
        return RunImport(request, MakeImportFieldHandler(kept, options));
    }

    // Uses a connection local to the call, so the tests hold none of their own while a run works
    // on the file.
    void Execute(const std::string& sql) {
        qv::Database db;
        db.open(request.DatabasePath);
        db.execute(sql);
    }

    // The first column of the first row as text; "<null>" for null, "<none>" without a row.
    std::string Query(const std::string& sql) {
        // Opened anew on each call, so the answer comes from what is stored in the file and not
        // from the state of a run.
        qv::Database db;
        db.open(request.DatabasePath);
        qv::Statement statement = db.prepare(sql);
        if (!statement.step()) return "<none>";
        if (statement.isNull(0)) return "<null>";
        // Text is tried first, and a DbError from it is taken to mean an integer. COUNT(*) thus
        // comes back as "2", and every expectation can be written as a string.
        try {
            return statement.getText(0);
        } catch (const qv::DbError&) {
            return std::to_string(statement.getInt64(0));
        }
    }

    // Each message is followed by "|". An exact comparison therefore has to end in "|", and an
    // empty result means that no message was recorded.
    std::string Shown() {
        std::string texts;
        for (const auto& message : recording.recorder->shown()) texts += message.text + "|";
        return texts;
    }
};

// A patient record: found or added by account number with group defaults, then its values.
const std::string kPatientFormat =
    Format("Delimited,{COMMA}", "2",
           {"1,,,Account,Patient Table,QvImport_Command,CheckAndAddRecordAndAssignDefaults,PatientAccountNo",
            "2,,,Last,Patient Table,PatientLastName", "1,,,Account,Patient Table,QvImport_Command,UpdateRecord"});

// Three rows carry two keys: A1 and A2 are added, then a1 finds A1 and changes its last name from
// Smith to Smyth. The defaults are checked on A2, which only one row touches.
TEST_F(ImportFieldsFixture, PatientsAreAddedOnceByKeyWithGroupDefaults) {
    contract = "7";
    // Keys compare as the column does, without case.
    ASSERT_EQ(Run(kPatientFormat, "A1,Smith\r\nA2,Jones\r\na1,Smyth\r\n"), ImportResult::Committed) << Shown();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM \"Patient Table\" WHERE \"PatientAccountNo\" IN ('A1','A2')"), "2");
    EXPECT_EQ(Query("SELECT \"PatientLastName\" FROM \"Patient Table\" WHERE \"PatientAccountNo\" = 'A1'"), "Smyth");
    const std::string row = "FROM \"Patient Table\" WHERE \"PatientAccountNo\" = 'A2'";
    EXPECT_EQ(Query("SELECT \"ContractID\" " + row), "7");
    // The group's TaxID of 'EIN' is stored as the number 2, beside the number taken from its EIN
    // column.
    EXPECT_EQ(Query("SELECT \"SSNOrEIN\" || ' ' || \"TaxIDNo\" " + row), "2 12-3456789");
    EXPECT_EQ(Query("SELECT \"PhysicianName\" " + row), "Dr Seven");
    // Joining the two as text also shows how they are stored: the first without a fraction, the
    // second with one.
    EXPECT_EQ(Query("SELECT \"DefaultDays\" || ' ' || \"DefaultfDays\" " + row), "1 1.0");
    EXPECT_EQ(Query("SELECT \"CodeLibraryName\" || ' ' || \"DefaultClaimTemplate\" " + row), "Default <Use Default Values>");
    EXPECT_EQ(Query("SELECT \"DateFormat\" || ' ' || \"CurrencyFormat\" " + row), "MMDDYYYY DD CC");
}

// The account number holds the wording of a condition that is true for every row. Were it read as
// part of the search, P1 would be found and renamed to Intruder; taken as plain text it matches
// nobody, and a second patient is added under exactly that number. The item does not begin with a
// quote, so its quotes are ordinary characters.
TEST_F(ImportFieldsFixture, AKeyWithQuotesIsMatchedLiterally) {
    Execute("INSERT INTO \"Patient Table\" (\"PatientAccountNo\", \"PatientLastName\", \"ContractID\") "
            "VALUES ('P1', 'Keep', 0)");
    ASSERT_EQ(Run(kPatientFormat, "x\" OR \"1\"=\"1,Intruder\r\n"), ImportResult::Committed) << Shown();
    EXPECT_EQ(Query("SELECT \"PatientLastName\" FROM \"Patient Table\" WHERE \"PatientAccountNo\" = 'P1'"), "Keep");
    EXPECT_EQ(Query("SELECT \"PatientLastName\" FROM \"Patient Table\" WHERE \"PatientAccountNo\" = 'x\" OR \"1\"=\"1'"),
              "Intruder");
}

TEST_F(ImportFieldsFixture, AMissingGroupFallsBackToGroupZero) {
    contract = "99";
    ASSERT_EQ(Run(kPatientFormat, "B1,Brown\r\n"), ImportResult::Committed) << Shown();
    // No group 99 exists, and the run reports the fallback by writing through
    // options.ContractIdText into the fixture's string.
    EXPECT_EQ(contract, "0");
    // The run keeps the group it read at its start for the patient itself.
    EXPECT_EQ(Query("SELECT \"ContractID\" FROM \"Patient Table\" WHERE \"PatientAccountNo\" = 'B1'"), "99");
}

TEST_F(ImportFieldsFixture, SearchAllGroupsFindsAPatientOfAnotherGroup) {
    Execute("INSERT INTO \"Patient Table\" (\"PatientAccountNo\", \"PatientLastName\", \"ContractID\") "
            "VALUES ('G1', 'Other', 7)");
    // The first pass looks in group 0 only, misses the patient of group 7 and adds a second G1.
    // The second pass searches all groups and finds the older one, so its name changes from Other
    // to Found. Without that pass the result would begin with 7:Other. The handler is made anew in
    // each Run, so the changed option takes effect.
    for (bool all : {false, true}) {
        options.SearchAllGroups = all;
        ASSERT_EQ(Run(kPatientFormat, "G1,Found\r\n"), ImportResult::Committed) << Shown();
    }
    // The inner query sorts by PatientID so that the patient inserted first, the one of group 7,
    // leads the joined text.
    EXPECT_EQ(Query("SELECT GROUP_CONCAT(\"ContractID\" || ':' || \"PatientLastName\") FROM (SELECT * FROM \"Patient "
                    "Table\" WHERE \"PatientAccountNo\" = 'G1' ORDER BY \"PatientID\")"),
              "7:Found,0:Found");
}

// One record makes a patient, a claim, a line and a payment; the run's ids link them.
const std::string kClaimFormat = Format(
    "Delimited,{COMMA}", "6",
    {"1,,,Account,Patient Table,QvImport_Command,CheckIfDiffAndAddPatientRecord,PatientAccountNo",
     "2,,,Name,Patient Table,PatientLastName,ParseLastName", "1,,,Account,Patient Table,QvImport_Command,CheckIfDiffAndAddPatientRecord,PatientAccountNo",
     "1,,,Claim,Claim Form Table,QvImport_Command,AddClaimRecordAndSetDefaults",
     ",,,Line,Billing Item Table,QvImport_Command,AddRecord", "3,,,Code,Billing Item Table,CPT",
     "4,,,Charge,Billing Item Table,Charges,Implied2DigitDecimal", "5,,,Paid1,Billing Item Table,CurrencyCol1",
     "6,,,Paid5,Billing Item Table,CurrencyCol5", "-1,,,Date,Billing Item Table,FromDate,Default,01/15/2024",
     ",,,Line,Billing Item Table,QvImport_Command,UpdateRecord",
     ",,,Pay,Payment Table,QvImport_Command,AddRecord", "-1,,,Class,Payment Table,PaymentClass,Default,Payment",
     "5,,,Amount,Payment Table,PaymentAmount",
     ",,,Pay,Payment Table,QvImport_Command,UpdateRecord", "-1,,,Totals,Claim Form Table,,Total Charges"});

// Money is stored in ten-thousandths. The charge 12345 has two implied decimals, so it means
// 123.45 and is stored as 1234500; the payment 10 has none and is stored as 100000. The balance is
// 1234500 - 100000 = 1134500.
TEST_F(ImportFieldsFixture, AClaimWithItsLineAndPaymentIsLinkedAndTotalled) {
    ASSERT_EQ(Run(kClaimFormat, "C1,Doe Jane,99213,12345,10,5\r\n"), ImportResult::Committed) << Shown();
    const std::string patient = Query("SELECT \"PatientID\" FROM \"Patient Table\" WHERE \"PatientAccountNo\" = 'C1'");
    EXPECT_EQ(Query("SELECT \"PatientLastName\" FROM \"Patient Table\" WHERE \"PatientID\" = " + patient), "Doe");
    const std::string claim = Query("SELECT \"ClaimID\" FROM \"Claim Form Table\" WHERE \"PatientID\" = " + patient);
    ASSERT_NE(claim, "<none>");
    const std::string line = "FROM \"Billing Item Table\" WHERE \"ClaimID\" = " + claim;
    EXPECT_EQ(Query("SELECT \"Charges\" " + line), "1234500");
    // CurrencyCol5 does not count as paid.
    EXPECT_EQ(Query("SELECT \"AmountPaid\" " + line), "100000");
    // The format writes this value to the field CPT, and it is read back from ProductCode.
    EXPECT_EQ(Query("SELECT \"ProductCode\" " + line), "99213");
    // The format calls the target Payment Table, while the row is stored in Billing Item Payments
    // Table. It sets no payment date either: the date expected is that of the line, its FromDate
    // default of 01/15/2024.
    EXPECT_EQ(Query("SELECT \"PaymentAmount\" || ' ' || \"PaymentDate\" FROM \"Billing Item Payments Table\" WHERE "
                    "\"ClaimFID\" = " + claim),
              "100000 2024-01-15");
    EXPECT_EQ(Query("SELECT \"TotalCharge\" || ' ' || \"AmountPaid\" || ' ' || \"BalanceDue\" FROM \"Claim Form Table\" "
                    "WHERE \"ClaimID\" = " + claim),
              "1234500 100000 1134500");
}

// Item 3, the procedure code, is empty and both paid amounts are 0. The line and the payment are
// left out although the format asks for both, and the run still commits.
TEST_F(ImportFieldsFixture, ALineWithoutProcedureCodeAndAZeroPaymentAreDropped) {
    ASSERT_EQ(Run(kClaimFormat, "D1,Doe,,500,0,0\r\n"), ImportResult::Committed) << Shown();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM \"Billing Item Table\" b JOIN \"Patient Table\" p ON b.\"PatientID\" = "
                    "p.\"PatientID\" WHERE p.\"PatientAccountNo\" = 'D1'"),
              "0");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM \"Billing Item Payments Table\""), "0");
}

// The stored text is compared with what Query returns, so "<null>" stands for a column left null
// and money appears as the raw integer.
struct ValueCase {
    // Names the test through CaseName, so it must be unique within its suite and made of
    // characters GoogleTest accepts in a test name.
    const char* name;
    const char* field;   // the value field line, reading item 2
    const char* input;
    const char* column;
    const char* stored;
};

class ValueOperations : public ImportFieldsFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueOperations, WriteTheConvertedValue) {
    const ValueCase& c = GetParam();
    // The line under test has to stand between the command that finds or adds the patient and
    // UpdateRecord, which saves it. A value set after the save would not be part of it.
    const std::string format =
        Format("Delimited,{COMMA}", "1",
               {"1,,,Account,Patient Table,QvImport_Command,CheckAndAddRecord,PatientAccountNo", c.field,
                "1,,,Account,Patient Table,QvImport_Command,UpdateRecord"});
    ASSERT_EQ(Run(format, std::string("V1,") + c.input + "\r\n"), ImportResult::Committed) << Shown();
    EXPECT_EQ(Query(std::string("SELECT \"") + c.column + "\" FROM \"Patient Table\" WHERE \"PatientAccountNo\" = 'V1'"),
              c.stored);
}

// A Select that does not match leaves its column null, while a Compare that does not match writes
// 0. In SixDigitDate, 122507 is read as month 12, day 25 and year 07, which becomes 2007. Blanks
// inside an amount are dropped: "12 345" is 12345, with two implied decimals 123.45, stored as
// 1234500. NumbersOnly finds no digit in "N/A" and stores null rather than an empty text. ABCDE
// just fills its column of five characters. The Default case reads item -1, so it takes no value
// from the record.
INSTANTIATE_TEST_SUITE_P(
    Fields, ValueOperations,
    ::testing::Values(
        ValueCase{"DefaultWithEmptyInput", "-1,,,X,Patient Table,PatientCity,Default,Springfield", "", "PatientCity",
                  "Springfield"},
        ValueCase{"SelectMatches", "2,,,Sex,Patient Table,PatientSex,Select,M,1", "M", "PatientSex", "1"},
        ValueCase{"SelectOtherLeavesColumn", "2,,,Sex,Patient Table,PatientState,Select,M,1", "F", "PatientState",
                  "<null>"},
        ValueCase{"CompareMiss", "2,,,Flag,Patient Table,PatientState,Compare,Y", "N", "PatientState", "0"},
        ValueCase{"StripSsn", "2,,,Ssn,Patient Table,InsuredIDNo,Strip", "123-45-6789", "InsuredIDNo", "123456789"},
        ValueCase{"NumbersOnlyNone", "2,,,Phone,Patient Table,PatientPhoneNo,NumbersOnly", "N/A", "PatientPhoneNo",
                  "<null>"},
        ValueCase{"NegativeMoneyKeepsSign", "2,,,Charge,Patient Table,DefaultCharge,Implied2DigitDecimal", "-150",
                  "DefaultCharge", "-15000"},
        ValueCase{"SpacedImpliedDecimal", "2,,,Charge,Patient Table,DefaultCharge,Implied2DigitDecimal", "12 345",
                  "DefaultCharge", "1234500"},
        ValueCase{"SixDigitDate", "2,,,Birth,Patient Table,PatientBirthDate", "122507", "PatientBirthDate",
                  "2007-12-25"},
        ValueCase{"EightDigitDate", "2,,,Birth,Patient Table,PatientBirthDate", "12252007", "PatientBirthDate",
                  "2007-12-25"},
        ValueCase{"FormatDatePicture", "2,,,Birth,Patient Table,PatientBirthDate,FormatDate,@@/@@/@@@@", "03041999",
                  "PatientBirthDate", "1999-03-04"},
        ValueCase{"TextOfTheColumnsSize", "2,,,Filing,Patient Table,PriClaimFilingInd", "ABCDE", "PriClaimFilingInd",
                  "ABCDE"},
        ValueCase{"ParseDelimitedWord", "2,,,City,Patient Table,PatientCity,ParseDelimited,2,|", "a|Bern|c",
                  "PatientCity", "Bern"},
        ValueCase{"ParseFirstName", "2,,,First,Patient Table,PatientFirstName,ParseFirstName", "Doe Jane Q",
                  "PatientFirstName", "Jane"}),
    impexp::test::CaseName());

// Several fields with MultiLine name the same column: each adds to the text instead of replacing
// it. The line ends stand between the parts only, so there is none after C.
TEST_F(ImportFieldsFixture, MultiLineFieldsBuildOneText) {
    const std::string format = Format(
        "Delimited,{COMMA}", "4",
        {"1,,,Account,Patient Table,QvImport_Command,CheckAndAddRecord,PatientAccountNo",
         "2,,,N1,Patient Table,Notes,MultiLine", "3,,,N2,Patient Table,Notes,MultiLine", "4,,,N3,Patient Table,Notes,MultiLine",
         "1,,,Account,Patient Table,QvImport_Command,UpdateRecord"});
    ASSERT_EQ(Run(format, "M1,A,B,C\r\n"), ImportResult::Committed) << Shown();
    EXPECT_EQ(Query("SELECT \"Notes\" FROM \"Patient Table\" WHERE \"PatientAccountNo\" = 'M1'"), "A\r\nB\r\nC");
}

// The row "nobody" comes first on purpose: a search without a match must not delete some other
// patient, and K1 would show it. The format needs no UpdateRecord, since CheckAndDeleteRecord
// itself counts as a command that saves.
TEST_F(ImportFieldsFixture, DeleteRemovesOnlyWhatTheSearchFound) {
    Execute("INSERT INTO \"Patient Table\" (\"PatientAccountNo\", \"ContractID\") VALUES ('K1', 0), ('K2', 0)");
    const std::string format =
        Format("Delimited,{COMMA}", "1",
               {"1,,,Account,Patient Table,QvImport_Command,CheckAndDeleteRecord,PatientAccountNo"});
    ASSERT_EQ(Run(format, "nobody\r\nK2\r\n"), ImportResult::Committed) << Shown();
    EXPECT_EQ(Query("SELECT GROUP_CONCAT(\"PatientAccountNo\") FROM \"Patient Table\" WHERE \"PatientAccountNo\" LIKE "
                    "'K%'"),
              "K1");
}

// The message is a fragment searched for in all recorded messages, so a case can leave out wording
// that comes from elsewhere. The result tells a run that was not committed from one that asks the
// program to end.
struct FailureCase {
    const char* name;
    const char* field;
    const char* input;
    ImportResult result;
    const char* message;
};

class FailedRuns : public ImportFieldsFixture, public ::testing::WithParamInterface<FailureCase> {};

// The first field line asks for patient F1 whichever case is run. An unchanged count therefore
// shows that this patient is gone together with the value that failed.
TEST_P(FailedRuns, RollBackEverything) {
    const FailureCase& c = GetParam();
    const std::string before = Query("SELECT COUNT(*) FROM \"Patient Table\"");
    const std::string format =
        Format("Delimited,{COMMA}", "1",
               {"1,,,Account,Patient Table,QvImport_Command,CheckAndAddRecord,PatientAccountNo", c.field,
                "1,,,Account,Patient Table,QvImport_Command,UpdateRecord"});
    EXPECT_EQ(Run(format, std::string("F1,") + c.input + "\r\n"), c.result);
    EXPECT_NE(Shown().find(c.message), std::string::npos) << Shown();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM \"Patient Table\""), before);
}

// ABCDEF is one character longer than the ABCDE that ValueOperations stores in the same column.
// The digits 13452024 fit the date picture but give month 13 and day 45, so matching the picture
// is not enough. ClaimWithoutPatient asks for a claim before the patient's UpdateRecord has run,
// and is the one case that ends in EndProgram.
INSTANTIATE_TEST_SUITE_P(
    Fields, FailedRuns,
    ::testing::Values(
        FailureCase{"LettersForMoney", "2,,,Charge,Patient Table,DefaultCharge", "abc", ImportResult::NotCommitted,
                    "Row 1, field Charge: 'abc' cannot be stored: "},
        FailureCase{"YearAloneIsNoDate", "2,,,Birth,Patient Table,PatientBirthDate", "2007", ImportResult::NotCommitted,
                    "Row 1, field Birth: '2007' is not a date."},
        FailureCase{"FormatDateOfNoDate", "2,,,Birth,Patient Table,PatientBirthDate,FormatDate,@@/@@/@@@@", "13452024",
                    ImportResult::NotCommitted, "Row 1, field Birth: '13452024' is not a date."},
        FailureCase{"TextLongerThanItsColumn", "2,,,Filing,Patient Table,PriClaimFilingInd", "ABCDEF",
                    ImportResult::NotCommitted,
                    "Row 1, field Filing: 'ABCDEF' is longer than the 5 characters its column holds."},
        FailureCase{"UnknownColumn", "2,,,X,Patient Table,NoSuchColumn", "x", ImportResult::NotCommitted,
                    "NoSuchColumn"},
        FailureCase{"ClaimWithoutPatient", "-1,,,C,Claim Form Table,QvImport_Command,AddRecord", "",
                    ImportResult::EndProgram, "Invalid PatientID!  Exiting Program"},
        FailureCase{"LookupOfQueryText", "2,,,Id,Patient Table,PatientCity,LookupID,SELECT * FROM x,Name", "a",
                    ImportResult::NotCommitted, "SELECT * FROM x"}),
    impexp::test::CaseName());

// Both rows name a payer that is not in the table yet. The first adds it, and the second has to
// find that row although the run is not committed at that point; otherwise the count would be 2.
TEST_F(ImportFieldsFixture, LookupAndAddStringAddsARowOnce) {
    const std::string format = Format(
        "Delimited,{COMMA}", "2",
        {"1,,,Account,Patient Table,QvImport_Command,CheckAndAddRecord,PatientAccountNo",
         "2,,,PayerKey,Patient Table,PrimaryPayerFKey,LookupAndAddString,Payer Table,PayerName",
         "1,,,Account,Patient Table,QvImport_Command,UpdateRecord"});
    ASSERT_EQ(Run(format, "L1,New Payer\r\nL2,New Payer\r\n"), ImportResult::Committed) << Shown();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM \"Payer Table\" WHERE \"PayerName\" = 'New Payer'"), "1");
    // Counts only keys equal to that of the added payer, so patients pointing at another row, or
    // at none, would give 0.
    EXPECT_EQ(Query("SELECT COUNT(DISTINCT \"PrimaryPayerFKey\") FROM \"Patient Table\" WHERE \"PatientAccountNo\" IN "
                    "('L1','L2') AND \"PrimaryPayerFKey\" = (SELECT \"PayerKey\" FROM \"Payer Table\" WHERE "
                    "\"PayerName\" = 'New Payer')"),
              "1");
}

// NSF: record type 3 characters; a patient record then a claim record.
const std::string kNsfFormat = Format(
    "NSF", "3",
    {"PAT,4,5,Account,Patient Table,QvImport_Command,CheckAndAddRecordAndAssignDefaults,PatientAccountNo",
     "PAT,9,10,Name,Patient Table,PatientLastName,ParseLastName", "PAT,19,1,Sex,Patient Table,PatientSex,Select,F,2",
     "PAT,20,6,Charge,Patient Table,DefaultCharge,Implied2DigitDecimal",
     "PAT,1,1,Save,Patient Table,QvImport_Command,UpdateRecord", "CLM,1,1,Add,Claim Form Table,QvImport_Command,AddRecord",
     "CLM,4,8,Date,Claim Form Table,dtmDateOfCurrent,FormatDate,@@/@@/@@@@",
     "CLM,1,1,Save,Claim Form Table,QvImport_Command,UpdateRecord"});

// Positions count from 1 and are followed by a length. In the first record 4,5 is N0001, 9,10 is
// "Roe Rick  ", 19,1 is F, which Select turns into 2, and 20,6 is 012345, which is 123.45 and
// stored as 1234500. The claim record has no account number, so it is linked to the patient of the
// record before it. Its date is a leap day that exists in 2024.
TEST_F(ImportFieldsFixture, NsfRecordsAddAPatientAndItsClaim) {
    ASSERT_EQ(Run(kNsfFormat, "PATN0001Roe Rick  F012345\r\nCLM02292024\r\n"), ImportResult::Committed) << Shown();
    const std::string row = "FROM \"Patient Table\" WHERE \"PatientAccountNo\" = 'N0001'";
    EXPECT_EQ(Query("SELECT \"PatientLastName\" || ' ' || \"PatientSex\" || ' ' || \"DefaultCharge\" " + row),
              "Roe 2 1234500");
    EXPECT_EQ(Query("SELECT c.\"dtmDateOfCurrent\" FROM \"Claim Form Table\" c JOIN \"Patient Table\" p ON "
                    "c.\"PatientID\" = p.\"PatientID\" WHERE p.\"PatientAccountNo\" = 'N0001'"),
              "2024-02-29");
}

// The patient of row 1 is complete and has passed its UpdateRecord when row 2 fails, yet it must
// not stay in the database.
TEST_F(ImportFieldsFixture, NsfDateThatIsNoDateFailsTheRun) {
    EXPECT_EQ(Run(kNsfFormat, "PATN0002Roe Rick  M000100\r\nCLM13452024\r\n"), ImportResult::NotCommitted);
    EXPECT_NE(Shown().find("Row 2, field Date: '13452024' is not a date."), std::string::npos) << Shown();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM \"Patient Table\" WHERE \"PatientAccountNo\" = 'N0002'"), "0");
}

// Patients with a heading line: account (the key), last and first name, birth date, sex.
const std::string kStrictFormat =
    Format("Delimited,{COMMA}", "5,1",
           {"1,,,Account,Patient Table,QvImport_Command,CheckAndAddRecordAndAssignDefaults,PatientAccountNo",
            "2,,,Last,Patient Table,PatientLastName", "3,,,First,Patient Table,PatientFirstName",
            "4,,,BirthDate,Patient Table,PatientBirthDate", "5,,,Sex,Patient Table,PatientSex",
            "1,,,Account,Patient Table,QvImport_Command,UpdateRecord"});
// The heading counts as row 1 in messages, so the first data row is row 2.
const std::string kHeading = "Account,Last,First,Birth,Sex\r\n";
// Placed before a bad row, it shows whether a refused file also keeps its good rows out.
const std::string kGoodRow = "G1,Good,Gail,01/02/1990,1\r\n";

struct HostileCase {
    const char* name;
    std::string row;       // row 3 of the file, after the heading and a good row
    std::string message;   // what the run says of it
};

class HostileRows : public ImportFieldsFixture, public ::testing::WithParamInterface<HostileCase> {};

// Checks all traces of a refused run: the message with its row, the patients, and the input file
// with its name and bytes.
TEST_P(HostileRows, ImportNothingNameTheRowAndKeepTheInput) {
    const HostileCase& c = GetParam();
    // Without this an import file would keep its name anyway, and the check for in.txtbak would
    // prove nothing.
    request.RenameImportFile = true;
    // The highest id is compared as well as the count, so a row swapped for another would show.
    // COALESCE covers an empty table, where MAX is null and would turn the whole joined text into
    // null.
    const std::string before = Query("SELECT COUNT(*) || '/' || COALESCE(MAX(\"PatientID\"), 0) FROM \"Patient Table\"");
    const std::string input = kHeading + kGoodRow + c.row + "\r\n";
    EXPECT_EQ(Run(kStrictFormat, input), ImportResult::NotCommitted);
    EXPECT_NE(Shown().find("Nothing was imported: 1 record of the file cannot be imported as it stands.\r\n\r\n" +
                           c.message + "\r\n"),
              std::string::npos)
        << Shown();
    EXPECT_EQ(Query("SELECT COUNT(*) || '/' || COALESCE(MAX(\"PatientID\"), 0) FROM \"Patient Table\""), before);
    EXPECT_EQ(qv::test::readFileBytes(folder / "in.txt"), input);
    EXPECT_FALSE(std::filesystem::exists(folder / "in.txtbak"));
}

// The long name is one character over the 255 its column holds. TooFewFields has 3 items, against
// the 5 that the counts line of the format asks for. A quoted item may contain line ends, so the
// quote that is never closed runs on past its own line; the message still has to name row 3, where
// the record began.
INSTANTIATE_TEST_SUITE_P(
    Rows, HostileRows,
    ::testing::Values(
        HostileCase{"February30", "H1,Hale,Hal,02/30/2005,1", "Row 3, field BirthDate: '02/30/2005' is not a date."},
        HostileCase{"Month13", "H1,Hale,Hal,13/01/2005,1", "Row 3, field BirthDate: '13/01/2005' is not a date."},
        HostileCase{"Zeros", "H1,Hale,Hal,00/00/0000,1", "Row 3, field BirthDate: '00/00/0000' is not a date."},
        HostileCase{"Word", "H1,Hale,Hal,tomorrow,1", "Row 3, field BirthDate: 'tomorrow' is not a date."},
        HostileCase{"FiveDigitYear", "H1,Hale,Hal,01/01/99999,1",
                    "Row 3, field BirthDate: '01/01/99999' is not a date."},
        HostileCase{"NameOf256", "H1," + std::string(256, 'n') + ",Hal,01/01/1990,1",
                    "Row 3, field Last: '" + std::string(256, 'n') +
                        "' is longer than the 255 characters its column holds."},
        HostileCase{"SexOutOfRange", "H1,Hale,Hal,01/01/1990,99999",
                    "Row 3, field Sex: '99999' cannot be stored: the value 99999 does not fit the field 'PatientSex'."},
        HostileCase{"TooFewFields", "H1,Hale,Hal",
                    "Row 3: the record has 3 fields where the format needs at least 5."},
        HostileCase{"EmptyKey", ",Hale,Hal,01/01/1990,1",
                    "Row 3, field Account: '' is an empty key; every record needs one."},
        HostileCase{"QuoteNeverClosed", "H1,\"Hale,Hal,01/01/1990,1",
                    "Row 3: a quoted field has no closing quote."},
        HostileCase{"TextAfterClosingQuote", "H1,\"Hale\"x,Hal,01/01/1990,1",
                    "Row 3: a quoted field is followed by text before the next delimiter."}),
    impexp::test::CaseName());

struct QuotedCase {
    const char* name;
    std::string last;     // the Last item as the file writes it
    std::string stored;   // the last name stored
};

class QuotedFields : public ImportFieldsFixture, public ::testing::WithParamInterface<QuotedCase> {};

// The first name is read back too: Quinn in its place shows that the item after the quoted one
// starts where it should.
TEST_P(QuotedFields, AreStoredAsDelimitedFilesQuoteThem) {
    const QuotedCase& c = GetParam();
    ASSERT_EQ(Run(kStrictFormat, kHeading + "Q1," + c.last + ",Quinn,01/02/1990,1\r\n"), ImportResult::Committed)
        << Shown();
    EXPECT_EQ(Query("SELECT \"PatientLastName\" || '|' || \"PatientFirstName\" FROM \"Patient Table\" WHERE "
                    "\"PatientAccountNo\" = 'Q1'"),
              c.stored + "|Quinn");
}

// Quotes have a meaning only where they open an item. Inside a quoted item a doubled quote stands
// for one, so "O""Brien" is stored as O"Brien, while the quote in Sm"ith is kept as it is. Blanks
// outside the quotes are dropped and those inside are kept. A separator or a line end between
// quotes belongs to the value.
INSTANTIATE_TEST_SUITE_P(
    Items, QuotedFields,
    ::testing::Values(QuotedCase{"DoubledQuote", "\"O\"\"Brien\"", "O\"Brien"},
                      QuotedCase{"QuoteInsideAnUnquotedItem", "Sm\"ith", "Sm\"ith"},
                      QuotedCase{"SeparatorInsideQuotes", "\"Smith, Jr.\"", "Smith, Jr."},
                      QuotedCase{"BlanksAroundAQuotedItem", "  \" Smith \"  ", " Smith "},
                      QuotedCase{"LineEndInsideQuotes", "\"Two\r\nLines\"", "Two\r\nLines"}),
    impexp::test::CaseName());

TEST_F(ImportFieldsFixture, AFormatThatSkipsBadRowsWritesThemToARejectsFileBesideTheInput) {
    // A third number on the counts line turns on skipping of bad rows. The 5 characters replaced
    // are "5,1" with its CR LF. If kStrictFormat no longer held that line, find would return npos
    // and replace would throw std::out_of_range.
    const std::string format = std::string(kStrictFormat).replace(kStrictFormat.find("5,1\r\n"), 5, "5,1,1\r\n");
    const std::string bad1 = "B1,Bad,Bo,02/30/2005,1";
    const std::string bad2 = ",NoKey,Nan,01/01/1990,1";
    request.RenameImportFile = true;
    EXPECT_EQ(Run(format, kHeading + kGoodRow + bad1 + "\r\n" + bad2 + "\r\nG2,Good,Gus,03/04/1980,2\r\n"),
              ImportResult::CommittedSkippingRows);
    // Selects by last name because the row without a key has no account number to look for.
    EXPECT_EQ(Query("SELECT GROUP_CONCAT(\"PatientAccountNo\") FROM \"Patient Table\" WHERE \"PatientLastName\" IN "
                    "('Good', 'Bad', 'NoKey')"),
              "G1,G2");
    // The rejects file repeats the heading and the refused rows exactly as they were read, without
    // the reasons, so it can be corrected and imported with the same format.
    EXPECT_EQ(qv::test::readFileBytes(folder / "in-rejects.txt"), kHeading + bad1 + "\r\n" + bad2 + "\r\n");
    // The file holds patient data, so the permissions must be exactly read and write for its
    // owner. The mask leaves out bits that are not access permissions.
    EXPECT_EQ(std::filesystem::status(folder / "in-rejects.txt").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The heading is not among the 4 rows counted, but it does count in row numbers: the good row
    // is row 2 and the refused ones are rows 3 and 4. The closing "|" shows that the message ends
    // with the last reason.
    EXPECT_NE(Shown().find("Added 2 Patients\r\nAdded 0 Claims\r\nAdded 0 Services\r\n\r\nImported 2 of 4 Rows. "
                           "Skipped 2 Rows (written to " + (folder / "in-rejects.txt").string() +
                           "):\r\nRow 3, field BirthDate: '02/30/2005' is not a date.\r\nRow 4, field Account: '' is an "
                           "empty key; every record needs one.|"),
              std::string::npos)
        << Shown();
}

// A run that would commit no row is no import: nothing written, no rejects file, the input under
// its own name, so that the corrected file is imported once and only once.
TEST_F(ImportFieldsFixture, AFormatThatSkipsBadRowsCommitsNothingWhenEveryRowIsBad) {
    const std::string format = std::string(kStrictFormat).replace(kStrictFormat.find("5,1\r\n"), 5, "5,1,1\r\n");
    request.RenameImportFile = true;
    const std::string before = Query("SELECT COUNT(*) || '/' || COALESCE(MAX(\"PatientID\"), 0) FROM \"Patient Table\"");
    // These lines end in LF alone, which must separate rows just as CR LF does. The second row has
    // 2 items, so the two rows are refused for different reasons.
    const std::string input = kHeading + "B1,Bad,Bo,02/30/2005,1\nB2,Short\n";
    EXPECT_EQ(Run(format, input), ImportResult::NotCommitted);
    // Compared in full and not searched, so no second message and no mention of a rejects file can
    // slip in.
    EXPECT_EQ(Shown(), "Nothing was imported: 2 records of the file cannot be imported as they stand.\r\n\r\n"
                       "Row 2, field BirthDate: '02/30/2005' is not a date.\r\n"
                       "Row 3: the record has 2 fields where the format needs at least 5.\r\n\r\n"
                       "Please correct the file and import it again.|");
    EXPECT_EQ(Query("SELECT COUNT(*) || '/' || COALESCE(MAX(\"PatientID\"), 0) FROM \"Patient Table\""), before);
    EXPECT_EQ(qv::test::readFileBytes(folder / "in.txt"), input);
    EXPECT_FALSE(std::filesystem::exists(folder / "in.txtbak"));
    EXPECT_FALSE(std::filesystem::exists(folder / "in-rejects.txt"));
}

TEST_F(ImportFieldsFixture, TheShippedPatientsFormatImportsACommaSeparatedFile) {
    std::filesystem::copy_file(std::filesystem::path(QV_SHIPPED_DATA) / "Patients from CSV.qvi",
                               folder / "Patients from CSV.qvi");
    // Run would write Test.qvi, so the test writes its input itself and calls RunImport on the
    // shipped format.
    request.FormatName = "Patients from CSV";
    folder.write("in.txt", "Account,Last Name,First Name,Middle Initial,Birth Date,Sex,Street,City,State,Zip,Phone\r\n"
                           "S1,\"Smith, Jr.\",John,Q,04/05/1960,M,1 Main St,Springfield,IL,62701,217-555-0100\r\n"
                           "S2,O'Neil,Ann,,12/31/1999,F,,,,,\r\n");
    ASSERT_EQ(RunImport(request, MakeImportFieldHandler(kept, options)), ImportResult::Committed) << Shown();
    // The sex letters M and F are stored as 1 and 2. COALESCE is needed for the items left empty
    // in the second row: one null would make the whole joined text of that patient null.
    EXPECT_EQ(Query("SELECT GROUP_CONCAT(\"PatientLastName\" || '/' || \"PatientFirstName\" || '/' || "
                    "COALESCE(\"PatientMI\", '') || '/' || \"PatientBirthDate\" || '/' || \"PatientSex\" || '/' || "
                    "COALESCE(\"PatientCity\", '') || '/' || \"ContractID\", '|') FROM \"Patient Table\" WHERE "
                    "\"PatientAccountNo\" IN ('S1', 'S2')"),
              "Smith, Jr./John/Q/1960-04-05/1/Springfield/0|O'Neil/Ann//1999-12-31/2//0");
}

// Birth dates the patient page refuses, in rows of the shipped format: each names its row and why,
// and nothing of such a row is stored, neither a new patient nor a change to one imported before.
class ShippedPatientsFormatBirthDates : public ImportFieldsFixture {
protected:
    // The base SetUp comes first, since it creates the database that Execute writes to and sets
    // the FormatName replaced here. Patient B0 exists beforehand so that a refused row can be
    // tried as a change and not only as a new patient.
    void SetUp() override {
        ImportFieldsFixture::SetUp();
        request.FormatName = "Patients from CSV";
        request.RenameImportFile = true;
        Execute("INSERT INTO \"Patient Table\" (\"PatientAccountNo\", \"PatientLastName\", \"PatientBirthDate\", "
                "\"ContractID\") VALUES ('B0', 'Before', '1950-01-01', 0)");
    }
    std::string ShippedFormat() const {
        return qv::test::readFileBytes(std::filesystem::path(QV_SHIPPED_DATA) / "Patients from CSV.qvi");
    }
    // Takes the place of Run: it writes the format under the shipped name and uses the same input
    // every time, so the tests differ only in the format text they pass.
    ImportResult Import(const std::string& format) {
        folder.write("Patients from CSV.qvi", format);
        folder.write("in.txt", kHeading + kRows);
        return RunImport(request, MakeImportFieldHandler(kept, options));
    }
    // The accounts used here all start with B. The inner query sorts them, so the joined text has
    // a fixed order.
    std::string Patients() {
        return Query("SELECT GROUP_CONCAT(\"PatientAccountNo\" || '/' || \"PatientLastName\" || '/' || "
                     "\"PatientBirthDate\", '|') FROM (SELECT * FROM \"Patient Table\" WHERE \"PatientAccountNo\" LIKE "
                     "'B%' ORDER BY \"PatientAccountNo\")");
    }

    // Hides the shorter heading of the same name outside the class. The members from here on are
    // initialised in the order they are declared, and later ones use earlier ones: kRefused needs
    // kTomorrow, and kRows needs kHeading's neighbour kRefused.
    const std::string kHeading = "Account,Last Name,First Name,Middle Initial,Birth Date,Sex,Street,City,State,Zip,Phone\r\n";
    // Computed from the current date because the limit moves with it: tomorrow is the first day
    // refused, and today, used for B6, is the last one accepted.
    const std::string kTomorrow = qv::DateValue::today().addDays(1).toUsDate();
    const std::string kRefused = "B0,After,Al,,01/01/1970 10:00,M,,,,,\r\n"
                                 "B2,Pm,Pat,,01/02/70 1:00 PM,F,,,,,\r\n"
                                 "B3,Soon,Sam,," + kTomorrow + ",M,,,,,\r\n"
                                 "B4,Later,Lu,,01/02/2031,F,,,,,\r\n"
                                 "B5,Never,Ned,,12/31/9999,M,,,,,\r\n";
    // A good row stands on either side of the refused ones. With the heading as row 1, B1 is row
    // 2, the refused rows are 3 to 7, as kReasons numbers them, and B6 is row 8.
    const std::string kRows = "B1,Good,Gil,,04/05/1960,M,,,,,\r\n" + kRefused + "B6,Today,Tia,," +
                              qv::DateValue::today().toUsDate() + ",F,,,,,\r\n";
    const std::string kReasons =
        "Row 3, field Birth Date: '01/01/1970 10:00' is a date with a time; a birth date is a day alone.\r\n"
        "Row 4, field Birth Date: '01/02/70 1:00 PM' is a date with a time; a birth date is a day alone.\r\n"
        "Row 5, field Birth Date: '" + kTomorrow + "' is a day after today; a birth date is no later than today.\r\n"
        "Row 6, field Birth Date: '01/02/2031' is a day after today; a birth date is no later than today.\r\n"
        "Row 7, field Birth Date: '12/31/9999' is a day after today; a birth date is no later than today.";
};

TEST_F(ShippedPatientsFormatBirthDates, AsShippedImportNothingAndNameEveryRow) {
    EXPECT_EQ(Import(ShippedFormat()), ImportResult::NotCommitted);
    EXPECT_EQ(Shown(), "Nothing was imported: 5 records of the file cannot be imported as they stand.\r\n\r\n" +
                           kReasons + "\r\n\r\nPlease correct the file and import it again.|");
    // Neither the good rows B1 and B6 nor the new name and date for B0 were stored.
    EXPECT_EQ(Patients(), "B0/Before/1950-01-01");
    EXPECT_TRUE(std::filesystem::exists(folder / "in.txt"));
}

TEST_F(ShippedPatientsFormatBirthDates, PassedOverIntoTheRejectsFileLeaveTheGoodRowsStored) {
    std::string format = ShippedFormat();
    // Adds the third number that makes the run skip bad rows. The search includes the line end
    // before 11 so that it matches the whole counts line and not the tail of a longer one; the
    // text found is 8 characters long.
    format.replace(format.find("\r\n11,1\r\n"), 8, "\r\n11,1,1\r\n");
    EXPECT_EQ(Import(format), ImportResult::CommittedSkippingRows);
    EXPECT_NE(Shown().find("Imported 2 of 7 Rows. Skipped 5 Rows (written to " + (folder / "in-rejects.txt").string() +
                           "):\r\n" + kReasons),
              std::string::npos)
        << Shown();
    // B0 keeps its old name and date because its row was refused, while the two good rows are
    // stored.
    EXPECT_EQ(Patients(), "B0/Before/1950-01-01|B1/Good/1960-04-05|B6/Today/" + qv::DateValue::today().toIsoDate());
    // A colon would mean that a time had been stored along with a birth date.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM \"Patient Table\" WHERE \"PatientBirthDate\" LIKE '%:%'"), "0");
    EXPECT_EQ(qv::test::readFileBytes(folder / "in-rejects.txt"), kHeading + kRefused);
}

struct LineEndCase {
    const char* name;
    // Indexed by line number in the test, so a case needs four entries. The last one may be empty,
    // for a file that stops without a line end.
    std::vector<std::string> ends;   // after the heading line and each of the three rows
    std::string formatEnd;           // the line end the format file is written with
};

class MixedLineEnds : public ImportFieldsFixture, public ::testing::WithParamInterface<LineEndCase> {};

// Files edited on two systems end some lines in CR LF and others in LF: every line ends where it
// ends, in the import file as in its format, so each row arrives whole and no field holds the
// next row's text.
TEST_P(MixedLineEnds, ImportEveryRowWhole) {
    const LineEndCase& c = GetParam();
    std::string format = qv::test::readFileBytes(std::filesystem::path(QV_SHIPPED_DATA) / "Patients from CSV.qvi");
    // The search goes on behind the text just put in. When formatEnd is itself CR LF, starting
    // again at the same place would find it again and the loop would never end.
    for (std::size_t at = format.find("\r\n"); at != std::string::npos; at = format.find("\r\n", at + c.formatEnd.size())) {
        format.replace(at, 2, c.formatEnd);
    }
    request.FormatName = "Patients from CSV";
    request.RenameImportFile = true;
    folder.write("Patients from CSV.qvi", format);
    const std::vector<std::string> lines = {
        "Account,Last Name,First Name,Middle Initial,Birth Date,Sex,Street,City,State,Zip,Phone",
        "M001,Ames,Al,,01/02/1990,M,,,,,2175550001", "M002,Bell,Bo,,02/03/1991,F,,,,,2175550002",
        "M003,Cole,Cy,,03/04/1992,M,,,,,2175550003"};
    std::string input;
    for (std::size_t i = 0; i < lines.size(); ++i) input += lines[i] + c.ends[i];
    folder.write("in.txt", input);
    ASSERT_EQ(RunImport(request, MakeImportFieldHandler(kept, options)), ImportResult::Committed) << Shown();
    // With Silent set, a run that commits every row shows no message at all.
    EXPECT_EQ(Shown(), "");
    // The phone number is the last item on each line, so a leftover CR or text from the next row
    // would show up there.
    EXPECT_EQ(Query("SELECT GROUP_CONCAT(\"PatientAccountNo\" || '/' || \"PatientLastName\" || '/' || "
                    "\"PatientPhoneNo\", '|') FROM (SELECT * FROM \"Patient Table\" WHERE \"PatientAccountNo\" LIKE "
                    "'M00%' ORDER BY \"PatientAccountNo\")"),
              "M001/Ames/2175550001|M002/Bell/2175550002|M003/Cole/2175550003");
    // The input was renamed after the commit, and its mixed line ends were not changed on the way.
    EXPECT_EQ(qv::test::readFileBytes(folder / "in.txtbak"), input);
}

// The first three cases mix LF and CR LF within the import file. CrAlone ends the lines of both
// files in CR only. The last case pairs an LF format with a CR LF file whose last row has no line
// end, so the two files need not agree.
INSTANTIATE_TEST_SUITE_P(
    Files, MixedLineEnds,
    ::testing::Values(LineEndCase{"LfWithOneCrLf", {"\n", "\n", "\r\n", "\n"}, "\r\n"},
                      LineEndCase{"LfWithACrLfLastLine", {"\n", "\n", "\n", "\r\n"}, "\r\n"},
                      LineEndCase{"CrLfHeadingOverLfRows", {"\r\n", "\n", "\n", "\n"}, "\r\n"},
                      LineEndCase{"CrAlone", {"\r", "\r", "\r", "\r"}, "\r"},
                      LineEndCase{"LfFormatOverCrLfRows", {"\r\n", "\r\n", "\r\n", ""}, "\n"}),
    impexp::test::CaseName());

// The message is the middle of the expected text: the test puts the format's name before it and
// "Nothing was imported." after it.
struct UnsavedFormatCase {
    const char* name;
    const char* lastLine;   // the format's last field line
    std::string message;
};

class FormatThatSavesNothing : public ImportFieldsFixture, public ::testing::WithParamInterface<UnsavedFormatCase> {};

// A save command misspelt or left out would add nothing yet end as a success: the format is
// refused before any record is read, the input keeps its name and the database its rows.
TEST_P(FormatThatSavesNothing, IsRefusedBeforeAnyRecordIsRead) {
    request.RenameImportFile = true;
    const std::string format = Format("Delimited,{COMMA}", "2", {"1,,,Account,Patient Table,QvImport_Command,"
                                                                 "CheckAndAddRecord,PatientAccountNo",
                                                                 "2,,,Last,Patient Table,PatientLastName", GetParam().lastLine});
    const std::string input = "Z1,Zorn\r\n";
    const std::string before = Query("SELECT COUNT(*) || '/' || COALESCE(MAX(\"PatientID\"), 0) FROM \"Patient Table\"");
    EXPECT_EQ(Run(format, input), ImportResult::NotCommitted);
    EXPECT_EQ(Shown(), "The import format 'Test'" + GetParam().message + "  Nothing was imported.|");
    EXPECT_EQ(Query("SELECT COUNT(*) || '/' || COALESCE(MAX(\"PatientID\"), 0) FROM \"Patient Table\""), before);
    EXPECT_EQ(qv::test::readFileBytes(folder / "in.txt"), input);
    EXPECT_FALSE(std::filesystem::exists(folder / "in.txtbak"));
}

// The expected texts list the commands in full and in order, so adding, renaming or moving one
// means changing them here too. EditRecord is refused like a misspelt name, because the list for a
// delimited format does not include it.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatThatSavesNothing,
    ::testing::Values(
        UnsavedFormatCase{"MisspeltSave", "1,,,Account,Patient Table,QvImport_Command,UpdateRecords",
                          ", line 6 (field 'Account'): UpdateRecords is not an operation; the operations are "
                          "StoreTempValue1, AssignDefaults, Ignore, CheckAndSkipIfExists, CheckAndDeleteRecord, "
                          "CheckAndAddRecordAndAssignDefaults, CheckAndAddRecord, CheckIfDiffAndAddPatientRecord, "
                          "AddToExistingClaimRecordOrSetDefaults, AddClaimRecordAndSetDefaults, "
                          "CheckIfDiffAndAddClaimRecord, AddRecord or UpdateRecord."},
        UnsavedFormatCase{"NoSave", "3,,,First,Patient Table,PatientFirstName",
                          " saves no record: none of its fields is the record command UpdateRecord, "
                          "CheckIfDiffAndAddPatientRecord, AddToExistingClaimRecordOrSetDefaults, "
                          "AddClaimRecordAndSetDefaults, CheckIfDiffAndAddClaimRecord or CheckAndDeleteRecord."},
        UnsavedFormatCase{"NsfCommandInADelimitedFormat", "1,,,Account,Patient Table,QvImport_Command,EditRecord",
                          ", line 6 (field 'Account'): EditRecord is not an operation; the operations are "
                          "StoreTempValue1, AssignDefaults, Ignore, CheckAndSkipIfExists, CheckAndDeleteRecord, "
                          "CheckAndAddRecordAndAssignDefaults, CheckAndAddRecord, CheckIfDiffAndAddPatientRecord, "
                          "AddToExistingClaimRecordOrSetDefaults, AddClaimRecordAndSetDefaults, "
                          "CheckIfDiffAndAddClaimRecord, AddRecord or UpdateRecord."}),
    impexp::test::CaseName());

// New patients print as the main program is set up: its Defaults key, where it writes its
// settings (numbers as numbers), is the one read.
TEST(MainProgramDefaults, NewPatientsTakeThePrintSettingsTheMainProgramWrote) {
    // Stands first so that it is in place before the store is opened and outlives it.
    qv::test::SettingsSandbox sandbox;
    const qv::SettingsStore user(qv::SettingsRoot::CurrentUser);
    ASSERT_TRUE(user.write(qv::kBillingDatabaseKey, "DateFormat", std::string("YYYYMMDD")));
    // Written as a number and not as text, because the reader has to accept both kinds of value.
    ASSERT_TRUE(user.write(qv::kBillingDatabaseKey, "BlankBox30", std::int32_t{1}));
    const NewPatientSettings settings = ReadNewPatientSettings(MainProgramDefaults());
    EXPECT_EQ(settings.DateFormat, "YYYYMMDD");
    EXPECT_EQ(settings.BlankBox30, 1);
    EXPECT_EQ(settings.ServiceDateFormat, "MMDDYYYY") << "what was not written keeps its default";
}

// Reads each .qvi file of the shipped data and puts it through the check for usable formats; the
// file's name without its extension serves as the format's name. A format added to that folder is
// covered without a change here.
TEST(ShippedImportFormats, EveryOneIsUsable) {
    int formats = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QV_SHIPPED_DATA)) {
        if (entry.path().extension() != ".qvi") continue;
        ImportFormat format;
        format.ReadFormat(entry.path());
        EXPECT_NO_THROW(format.RequireUsable(entry.path().stem().string())) << entry.path();
        ++formats;
    }
    // Without this count the test would pass on a folder that holds no format, having checked
    // nothing.
    EXPECT_GT(formats, 0);
}

}  // namespace
