// Import and export on a password-protected billing database: with the password the program
// holds, or the wizard's prompt answered, they do what they do on an open database; without it
// they are refused with the one message that says how to give it, and the database, the import
// file and an earlier export file stay as they were.
#include "qvimpexp/core/Export.h"
#include "qvimpexp/core/ImportFields.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using impexp::test::kFormatTitle;

constexpr const char* kPassword = "Secret 1";

// One way of giving the password, or failing to, with the outcome expected of both import and
// export.
struct PasswordCase {
    const char* name;
    const char* held;
    std::vector<std::optional<std::string>> answers;   // the prompt's, in turn; none: no prompt (silent)
    bool opens;
    // Selects which refusal text is expected: true when a password was tried and did not fit,
    // false when none was given, as after a cancelled prompt.
    bool passwordGiven;   // of the refusal
};

// Each test first runs on the plain copy to get the expected result, then repeats the run on the
// protected copy, so the two databases must start with the same rows.
class ProtectedDatabase : public ::testing::TestWithParam<PasswordCase> {
protected:
    void SetUp() override {
        qv::test::copyInstalledDatabase(plain());
        {
            // The inner scope ends this connection before the file is copied, so the copy is taken
            // from a database that is no longer in use here.
            qv::Database db;
            db.open(plain());
            db.execute("INSERT INTO \"Patient Table\" (\"PatientAccountNo\", \"PatientLastName\", \"ContractID\") "
                       "VALUES ('X1', 'Ames', 0), ('X2', 'Bell', 0)");
        }
        // The copy is made before the password is set, which leaves plain.db open to all and gives
        // both files the same X1 and X2 rows.
        fs::copy_file(plain(), protectedFile());
        qv::Database db;
        db.open(protectedFile());
        db.setPassword("", kPassword);
        folder.write("Patients.qvi", "Delimited,{COMMA}\r\n2\r\n" + kFormatTitle +
                                         "1,,,Account,Patient Table,QvImport_Command,"
                                         "CheckAndAddRecordAndAssignDefaults,PatientAccountNo\r\n"
                                         "2,,,Last,Patient Table,PatientLastName\r\n"
                                         "1,,,Account,Patient Table,QvImport_Command,UpdateRecord\r\n");
        folder.write("Patients.qve", "\"SELECT [PatientAccountNo], [PatientLastName] FROM [Patient Table] WHERE "
                                     "[PatientAccountNo] LIKE 'X%' ORDER BY [PatientAccountNo]\"\r\n");
    }
    // The held password and the prompt live outside the fixture, and the prompt captures this;
    // left installed, they would reach into the next test and call into a destroyed object.
    void TearDown() override {
        qv::holdDatabasePassword({});
        qv::installDatabasePasswordPrompt({});
    }

    fs::path plain() const { return folder / "plain.db"; }
    fs::path protectedFile() const { return folder / "billing.db"; }

    // The case's password: held, and a prompt answering in turn as the wizard's would.
    void GivePassword() {
        qv::holdDatabasePassword(GetParam().held);
        if (GetParam().answers.empty()) return;
        // The answers are captured by value and used up in the lambda's own copy, so the parameter
        // keeps its full size for the later comparison with questions.
        qv::installDatabasePasswordPrompt(
            [this, answers = GetParam().answers](const fs::path& database, bool) mutable -> std::optional<std::string> {
                EXPECT_EQ(database, protectedFile());
                ++questions;
                // A question beyond the listed answers is treated as cancelled, which ends the
                // asking; the count in questions then exceeds the list and fails the test.
                if (answers.empty()) return std::nullopt;
                std::optional<std::string> answer = answers.front();
                answers.erase(answers.begin());
                return answer;
            });
    }
    bool Silent() const { return GetParam().answers.empty(); }

    // Puts the test's rows into one string, such as X1:Ames,X2:Bell, so one comparison covers
    // which patients exist and what they are called. The X filter leaves out other rows of the
    // installed database.
    std::string Patients(const fs::path& database, const std::string& password) {
        qv::Database db;
        db.open(database, {.password = password});
        qv::Statement rows = db.prepare("SELECT group_concat(\"PatientAccountNo\" || ':' || \"PatientLastName\") FROM "
                                        "(SELECT * FROM \"Patient Table\" WHERE \"PatientAccountNo\" LIKE 'X%' ORDER "
                                        "BY \"PatientAccountNo\")");
        // An aggregate without GROUP BY yields exactly one row, so a single step is enough, but it
        // has to come before the column is read.
        rows.step();
        return rows.getText(0);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const qv::Message& message : recording.recorder->shown()) texts.push_back(message.text);
        return texts;
    }
    // Expects exactly one message, the file unchanged byte for byte from before, and the old rows
    // still readable with the right password. The snapshot must therefore be taken before the
    // refused run.
    void ExpectRefused(const std::string& before) {
        EXPECT_EQ(Shown(), std::vector<std::string>{qv::databasePasswordRefusal(protectedFile(), GetParam().passwordGiven)});
        EXPECT_EQ(qv::test::readFileBytes(protectedFile()), before);
        EXPECT_EQ(Patients(protectedFile(), kPassword), "X1:Ames,X2:Bell");
    }

    qv::test::TempFolder folder;
    impexp::test::MessageRecording recording;
    int questions = 0;
};

TEST_P(ProtectedDatabase, ImportAddsTheRowsItAddsToAnOpenDatabaseOrNothing) {
    ImportKeptState kept;
    // The options keep a pointer to this string, so it has to outlive both imports.
    std::string contract = "0";
    ImportOptions options;
    options.ContractIdText = &contract;
    options.Defaults = MainProgramDefaults();
    ImportRequest request;
    request.FormatFolder = folder.path();
    request.FormatName = "Patients";
    request.ImportFileName = folder.write("in.txt", "X3,Cole\r\nX1,Ames-Bell\r\n");
    request.Silent = true;
    request.DatabasePath = plain();
    ASSERT_EQ(RunImport(request, MakeImportFieldHandler(kept, options)), ImportResult::Committed);
    const std::string expected = Patients(plain(), "");
    // X1 exists and is renamed, X2 is not in the input and stays, X3 is added. Pinning the text
    // here keeps the later comparison from passing on two equally wrong results.
    ASSERT_EQ(expected, "X1:Ames-Bell,X2:Bell,X3:Cole");

    const std::string before = qv::test::readFileBytes(protectedFile());
    GivePassword();
    request.DatabasePath = protectedFile();
    request.Silent = Silent();
    // Only the prompt cases run with messages on, so only they need an answer waiting for a
    // question the import may put.
    if (!Silent()) recording.recorder->queueAnswer(qv::MessageAnswer::Yes);
    // Fresh kept state, so nothing remembered from the import into the plain database can
    // influence this one.
    ImportKeptState keptAgain;
    const ImportResult result = RunImport(request, MakeImportFieldHandler(keptAgain, options));
    if (GetParam().opens) {
        EXPECT_EQ(result, ImportResult::Committed);
        EXPECT_EQ(Patients(protectedFile(), kPassword), expected);
    } else {
        EXPECT_EQ(result, ImportResult::NotCommitted);
        ExpectRefused(before);
        EXPECT_EQ(qv::test::readFileBytes(request.ImportFileName), "X3,Cole\r\nX1,Ames-Bell\r\n");
    }
    // The prompt must be asked once for each listed answer: twice after a wrong try, once when
    // cancelled, and not at all in the silent cases.
    EXPECT_EQ(questions, static_cast<int>(GetParam().answers.size()));
}

TEST_P(ProtectedDatabase, ExportWritesTheRowsOfAnOpenDatabaseOrLeavesAnEarlierFile) {
    ExportRequest request;
    request.FormatFolder = folder.path();
    request.FormatName = "Patients";
    request.ContractIdText = "0";
    request.Silent = true;
    request.DatabasePath = plain();
    request.FileName = (folder / "plain.csv").string();
    ASSERT_TRUE(Export::RunExport(request));
    const std::string expected = qv::test::readFileBytes(request.FileName);
    ASSERT_EQ(expected, "\"X1\",\"Ames\"\r\n\"X2\",\"Bell\"\r\n");

    const std::string before = qv::test::readFileBytes(protectedFile());
    GivePassword();
    request.DatabasePath = protectedFile();
    request.Silent = Silent();
    // The target already exists with known content, so a refused export that had opened or cleared
    // it too early would show.
    request.FileName = folder.write("out.csv", "earlier").string();
    const bool written = Export::RunExport(request);
    EXPECT_EQ(written, GetParam().opens);
    if (GetParam().opens) {
        EXPECT_EQ(qv::test::readFileBytes(request.FileName), expected);
    } else {
        ExpectRefused(before);
        EXPECT_EQ(qv::test::readFileBytes(request.FileName), "earlier");
    }
    EXPECT_EQ(questions, static_cast<int>(GetParam().answers.size()));
}

// The wrong password differs from the right one only in the case of its first letter, so the
// comparison must be case-sensitive. The cancelled case lists one answer that is null, which is
// not the same as an empty list: the prompt is installed and asked once.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectedDatabase,
    ::testing::Values(PasswordCase{"HeldPassword", kPassword, {}, true, true},
                      PasswordCase{"NoPassword", "", {}, false, false},
                      PasswordCase{"WrongPassword", "secret 1", {}, false, true},
                      PasswordCase{"PromptAnsweredAfterAWrongTry", "", {"Secret", kPassword}, true, true},
                      PasswordCase{"PromptCancelled", "", {std::nullopt}, false, false}),
    impexp::test::CaseName());

}  // namespace
