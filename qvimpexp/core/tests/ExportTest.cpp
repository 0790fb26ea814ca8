/*
 * Runs whole exports against a copy of the installed database in a temporary folder and checks the
 * written bytes and the messages shown. Each test writes or copies a .qve format file, adjusts the
 * prepared request and calls Export::RunExport. Successful runs are compared byte for byte;
 * refused runs must return false, and the tests then check the message or that the output file is
 * missing or unchanged. Connections opened by a test are mostly kept in a short scope so they are
 * gone before the export opens the same file.
 */
#include "qvimpexp/core/Export.h"

#include "platform/db/Database.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/tests/StoppedWrite.h"
#include "quorvia/db/NewerSchema.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "quorvia/db/tests/NextSchemaLevel.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Gives each test its own folder, database copy and request. The folder is declared first and so
// is destroyed last, after the members that may still refer to it.
struct ExportFixture : ::testing::Test {
    qv::test::TempFolder folder;
    impexp::test::MessageRecording recording;
    ExportRequest request;

    void SetUp() override {
        qv::test::copyInstalledDatabase(folder / "billing.db");
        request.DatabasePath = folder / "billing.db";
        request.FormatFolder = folder.path();
        request.FormatName = "Patients";
        request.FileName = (folder / "out.txt").string();
        request.ContractIdText = "0";
        request.Silent = true;
        qv::Database db;
        db.open(request.DatabasePath);
        // E1 and E2 belong to group 0, which the request asks for, and E3 to group 7, so E3 shows
        // whether the group condition was applied. Amounts are in ten-thousandths: 125000 is 12.5
        // and -1000000 is -100. The texts bring in both kinds of quotes, a comma, a line break, a
        // letter outside ASCII and Nulls.
        db.execute("INSERT INTO \"Patient Table\" (\"PatientAccountNo\", \"PatientLastName\", \"DefaultCharge\", "
                   "\"PatientBirthDate\", \"Notes\", \"ContractID\") VALUES "
                   "('E1', 'O''Brien, \"Jr\"', 125000, '2001-02-03', 'one\r\ntwo', 0), "
                   "('E2', 'Zoë', -1000000, NULL, NULL, 0), ('E3', 'Other', 0, NULL, NULL, 7)");
    }

    std::string Output() {
        return qv::test::readFileBytes(request.FileName);
    }

    // Each message is closed with "|", so comparing the whole text also checks how many messages
    // came and in which order; the empty text means none was shown.
    std::string Shown() {
        std::string texts;
        for (const auto& message : recording.recorder->shown()) texts += message.text + "|";
        return texts;
    }
};

// The statement is one quoted item, because it contains commas itself. It has no WHERE, so the
// export has to limit the rows to the requested group.
const char* const kStatement =
    "\"SELECT [PatientAccountNo], [PatientLastName], [DefaultCharge], [PatientBirthDate], [Notes] FROM [Patient "
    "Table]\"";

TEST_F(ExportFixture, RowsOfTheGroupAreWrittenQuotedAndCleaned) {
    // The second item on the format line must have no effect on the result.
    folder.write("Patients.qve", std::string(kStatement) + ",ignored\r\n");
    request.ShowFieldHeadings = true;
    ASSERT_TRUE(Export::RunExport(request)) << Shown();
    // The name O'Brien, "Jr" loses its quotes and comma, while the line break in the notes stays
    // inside the quoted item. The ë is written as the single byte EB, not as UTF-8, and Nulls
    // become empty quoted items.
    EXPECT_EQ(Output(),
              "\"PatientAccountNo\",\"PatientLastName\",\"DefaultCharge\",\"PatientBirthDate\",\"Notes\"\r\n"
              "\"E1\",\"OBrien Jr\",\"12.5\",\"2/3/2001\",\"one\r\ntwo\"\r\n"
              "\"E2\",\"Zo\xEB\",\"-100\",\"\",\"\"\r\n");
}

TEST_F(ExportFixture, AStatementWithItsOwnConditionIsUsedAsItStands) {
    // The request asks for group 0 and the statement for group 7. Getting E3 proves that no group
    // condition was added to a statement that has its own WHERE.
    folder.write("Patients.qve", "\"SELECT [PatientAccountNo] FROM [Patient Table] WHERE [ContractID] = 7\"\r\n");
    request.ContractIdText = "0";
    ASSERT_TRUE(Export::RunExport(request)) << Shown();
    EXPECT_EQ(Output(), "\"E3\"\r\n");
}

TEST_F(ExportFixture, TheResultIsToldUnlessSilent) {
    folder.write("Patients.qve", kStatement);
    request.Silent = false;
    ASSERT_TRUE(Export::RunExport(request));
    EXPECT_EQ(Shown(), "2 records were exported to:\r\n\r\n" + request.FileName + "|");
}

TEST_F(ExportFixture, ANewerReleasesDatabaseIsRefusedWithTheSuitesWordsAndNothingIsWritten) {
    folder.write("Patients.qve", kStatement);
    {
        qv::Database db;
        db.open(request.DatabasePath);
        qv::SchemaEditor(db).setStoredSchemaLevel(qv::test::NextSchemaLevel);
    }
    // Taken after the level is raised and the connection has left its scope, so a later difference
    // could only come from the refused export.
    const std::string before = qv::test::readFileBytes(request.DatabasePath);
    EXPECT_FALSE(Export::RunExport(request));
    EXPECT_FALSE(std::filesystem::exists(request.FileName));
    EXPECT_EQ(qv::test::readFileBytes(request.DatabasePath), before);
    // Opened read-only to ask for the suite's own refusal text instead of repeating it here. If
    // that gave no refusal, "accepted" would stand in the comparison and the test would fail.
    qv::Database db;
    db.open(request.DatabasePath, {.readOnly = true});
    EXPECT_EQ(Shown(), NewerSchemaRefusal(db, request.DatabasePath.string()).value_or("accepted") + "|");
}

// A program killed in a write leaves its journal, which the export's read-only open cannot roll
// back: the refusal names that write and the step that helps, and after that step the export runs.
TEST_F(ExportFixture, AnUnfinishedWriteIsNamedWithTheStepThatHelps) {
    folder.write("Patients.qve", kStatement);
    const std::string path = request.DatabasePath.string();
    ASSERT_TRUE(qvtest::leaveUnfinishedWrite(request.DatabasePath));
    EXPECT_FALSE(Export::RunExport(request));
    EXPECT_EQ(Shown(), "Error: 3051. The database " + path + " holds the unfinished write of a program that stopped "
                       "before its end (in " + path + "-journal).  Open the database in Quorvia, which rolls that write "
                       "back, and then try again.|");
    EXPECT_FALSE(std::filesystem::exists(request.FileName));
    {
        qv::Database quorvia;   // opens the file for writing, as Quorvia does
        // Opening for writing is enough; no statement has to follow before the export succeeds.
        quorvia.open(request.DatabasePath);
    }
    EXPECT_TRUE(Export::RunExport(request)) << Shown();
}

struct RefusedCase {
    const char* name;
    const char* format;
    const char* group;
    const char* message;   // empty: nothing is shown
};

class RefusedExports : public ExportFixture, public ::testing::WithParamInterface<RefusedCase> {};

// An earlier out.txt must survive each refusal, so the export may not empty or replace its output
// file before the format, the group and the statement have been accepted.
TEST_P(RefusedExports, LeaveAnEarlierFileAsItWas) {
    const RefusedCase& c = GetParam();
    folder.write("Patients.qve", c.format);
    folder.write("out.txt", "earlier");
    request.ContractIdText = c.group;
    EXPECT_FALSE(Export::RunExport(request));
    EXPECT_EQ(Output(), "earlier");
    if (std::string(c.message).empty()) {
        EXPECT_EQ(Shown(), "");
    } else {
        EXPECT_NE(Shown().find(c.message), std::string::npos) << Shown();
    }
    qv::Database db;
    db.open(request.DatabasePath);
    // Checks that the DROP TABLE of the two-statement case did not run.
    EXPECT_TRUE(db.hasTable("Patient Table"));
}

// The write and the double statement carry their own WHERE, like the accepted statement for group
// 7, so the refusal does not hang on a missing condition. The group "0 OR 1=1" would select every
// group if it were pasted into the SQL, and is refused as no number. A `where` in lower case ends
// in an error, although WHERE in capitals is used as it stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedExports,
    ::testing::Values(
        RefusedCase{"empty_format", "", "0", ""},
        RefusedCase{"no_statement", "\"\"", "0", "Missing Export Statement"},
        RefusedCase{"a_write", "\"DELETE FROM [Patient Table] WHERE 1 = 1\"", "0", "Error: "},
        RefusedCase{"two_statements", "\"SELECT 1 WHERE 1 = 1; DROP TABLE [Patient Table]\"", "0", "Error: "},
        RefusedCase{"group_as_text", kStatement, "0 OR 1=1", "is not a number"},
        RefusedCase{"lower_case_condition", "\"SELECT * FROM [Patient Table] where 1 = 1\"", "0", "Error: "}),
    impexp::test::CaseName());

TEST_F(ExportFixture, OnlyListedFormatsAreRead) {
    folder.write("Patients.qve", kStatement);
    request.FormatName = "../Patients";
    EXPECT_FALSE(Export::RunExport(request));
    EXPECT_NE(Shown().find("There is no export format named '../Patients'."), std::string::npos) << Shown();
}

TEST_F(ExportFixture, AMissingFileNameIsAskedFor) {
    // No format file is written in this test, yet only the file name is asked for, so that check
    // comes before the format is looked up.
    request.FileName.clear();
    EXPECT_FALSE(Export::RunExport(request));
    EXPECT_EQ(Shown(), "Please enter a filename for export.|");
}

TEST_F(ExportFixture, TheShippedClaimsFormatWritesTheClaimsOfTheGroup) {
    // Uses the format file that is delivered with the program, so a change to it that alters the
    // columns makes this test fail.
    std::filesystem::copy_file(std::filesystem::path(QV_SHIPPED_DATA) / "Claims to CSV.qve", folder / "Claims to CSV.qve");
    {
        qv::Database db;
        db.open(request.DatabasePath);
        // The claim number is worked out with whole-number division: E2 in group 0 gets 40 + 0 + 1
        // = 41 and E3 in group 7 gets 42. Only claim 41 may appear, with 1500000, 250000 and
        // 1250000 written as 150, 25 and 125.
        db.execute("INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"dtmFirstClaimDate\", \"TotalCharge\", "
                   "\"AmountPaid\", \"BalanceDue\") SELECT 40 + \"ContractID\" / 7 + 1, \"PatientID\", '2026-03-02', 1500000, "
                   "250000, 1250000 FROM \"Patient Table\" WHERE \"PatientAccountNo\" IN ('E2', 'E3')");
    }
    request.FormatName = "Claims to CSV";
    ASSERT_TRUE(Export::RunExport(request)) << Shown();
    EXPECT_EQ(Output(), "\"E2\",\"Zo\xEB\",\"\",\"41\",\"3/2/2026\",\"150\",\"25\",\"125\"\r\n");
}

}  // namespace
