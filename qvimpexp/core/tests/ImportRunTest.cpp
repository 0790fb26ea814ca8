/*
 * Drives RunImport from request to result against a database file in a temporary folder, and
 * checks the result, the rows that stay, the messages shown and what becomes of the input file.
 * ImportRunFixture prepares the format, the database and the request; the tests write the input
 * and queue the answers. PatientWriter inserts through the run's own connection, while Patients()
 * counts through a new one, so a rolled back run shows up as missing rows. Tests that change the
 * format or the database do so before calling Run.
 */
#include "qvimpexp/core/ImportError.h"
#include "platform/testing/FileBytes.h"
#include "qvimpexp/core/ImportRun.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"

#include "qvimpexp/core/tests/TestSupport.h"
#include "quorvia/db/tests/NextSchemaLevel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Both rows take item 1, so each line is handed over twice: once for the PatientLastName column
// and once as a QvImport_Command. PatientWriter acts on the first alone, which is why "Lee" and
// "Kim" make two patients and not four.
const std::string kFormat =
    "Delimited,{COMMA}\r\n1\r\nRow,Start,Length,FieldName,DBTable,DBFieldName,Operation,Value,SelectValue\r\n"
    "1,,,Last,Patient Table,PatientLastName\r\n1,,,Last,Patient Table,QvImport_Command,UpdateRecord\r\n";

// Adds one patient per value on the run's connection, so the tests see what the run kept.
class PatientWriter : public ImportTarget {
public:
    // Keeps a reference to the connection the run passes in, so the writer must not outlive it.
    explicit PatientWriter(qv::Database& database) : database_(database) {}
    FieldAnswer ProcessField(const Field& field, const std::string& value) override {
        if (field.DBFieldName == "QvImport_Command") return FieldAnswer::Continue;
        // The two throws stand for two ways a record can fail: an error from the database layer
        // and a stop raised by a record command. The outcome cases expect EndProgram for both and
        // no patients, although "Lee" was inserted just before.
        if (value == "bad") throw qv::DbError(3421, "Data type conversion error.");
        if (value == "stop") throw ImportError(1, "ProcessField", "Invalid PatientID!  Exiting Program", true);
        database_.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\") VALUES (?1)").bind(1, value).exec();
        // Raised only after the insert went through, so an insert that throws is not counted.
        ++counts_.PatientsAdded;
        return FieldAnswer::Continue;
    }
    // Empty because the formats here that reach the writer are Delimited, which hands over values
    // and not whole lines.
    void ProcessNsfField(const Field&, const std::string&) override {}
    // The run takes the numbers in its confirmation and closing texts from here. Claims and
    // services are never raised, so those lines always read 0.
    ImportCounts Counts() const override { return counts_; }

private:
    qv::Database& database_;
    ImportCounts counts_;
};

struct ImportRunFixture : ::testing::Test {
    qv::test::TempFolder folder;
    impexp::test::MessageRecording recording;
    // Initialized from the member above, so the two must stay in this order.
    std::shared_ptr<qv::RecordingMessageService> recorder = recording.recorder;
    ImportRequest request;

    void SetUp() override {
        request.DatabasePath = folder / "billing.db";
        request.FormatFolder = folder.path();
        request.FormatName = "Patients";
        // Only the name is set. Each test writes the file itself, and the import is expected to
        // find it under this name.
        request.ImportFileName = folder / "in.txt";
        folder.write("Patients.qvi", kFormat);
        MakeDatabase(true);
    }

    void MakeDatabase(bool withPayments) {
        // Lets a test call this again after SetUp: without the removal, creating the patient table
        // a second time would fail. Removing a file that does not exist is no error, which covers
        // the first call.
        std::filesystem::remove(request.DatabasePath);
        qv::Database db;
        db.open(request.DatabasePath, {.create = true});
        db.execute("CREATE TABLE \"Patient Table\" (\"PatientID\" INTEGER PRIMARY KEY, \"PatientLastName\" TEXT)");
        // RunImport refuses a database that lacks this table, so leaving it out gives the refusal
        // test its input.
        if (withPayments) db.execute("CREATE TABLE \"Billing Item Payments Table\" (\"PaymentID\" INTEGER PRIMARY KEY)");
    }
    ImportResult Run() {
        // The run calls this factory with its own connection, which puts the writer's inserts
        // inside whatever transaction the run holds.
        return RunImport(request, [](qv::Database& db) { return std::make_unique<PatientWriter>(db); });
    }
    std::int64_t Patients() {
        qv::Database db;
        // A connection of its own, so it counts what was committed and not what a run merely
        // wrote.
        db.open(request.DatabasePath);
        auto count = db.prepare("SELECT COUNT(*) FROM \"Patient Table\"");
        // COUNT gives exactly one row, even for an empty table, so a single step is enough.
        count.step();
        return count.getInt64(0);
    }
    std::string LastText() { return recorder->shown().empty() ? "" : recorder->shown().back().text; }
};

struct OutcomeCase {
    const char* name;
    std::string file;
    // Replies to the confirmation question. Silent cases leave this empty, because a silent run
    // does not ask.
    std::vector<qv::MessageAnswer> answers;
    bool silent;
    ImportResult result;
    std::int64_t patients;
    // A part of the last message's text. Empty does not mean "not checked": it demands that no
    // message was shown at all.
    std::string lastMessage;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ImportRunOutcome : public ImportRunFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ImportRunOutcome, CommitsOnlyWhatTheUserConfirms) {
    const OutcomeCase& c = GetParam();
    folder.write("in.txt", c.file);
    for (auto answer : c.answers) recorder->queueAnswer(answer);
    request.Silent = c.silent;
    EXPECT_EQ(Run(), c.result);
    EXPECT_EQ(Patients(), c.patients);
    if (c.lastMessage.empty()) {
        EXPECT_TRUE(recorder->shown().empty());
    } else {
        // Searched for and not compared whole, because some texts carry a path that differs from
        // run to run.
        EXPECT_NE(LastText().find(c.lastMessage), std::string::npos) << LastText();
    }
    // Together these two checks fix the number of questions: an answer left over means one too few
    // was asked, an unscripted one means one too many.
    EXPECT_EQ(recorder->pendingAnswers(), 0u);
    EXPECT_EQ(recorder->unscriptedCount(), 0u);
}

// Silent holds back the confirmation and the closing notice, but not failures: the conversion
// error case is silent and still expects its text, ending with the offending record "bad". The
// mixed line ends give four records, the last without any line end. The UTF-16 text is built with
// its length of 8, because it contains NUL bytes and a plain literal would be cut at the first,
// leaving 3 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, ImportRunOutcome, ::testing::Values(
    OutcomeCase{"yes", "Lee\r\nKim\r\n", {qv::MessageAnswer::Yes}, false, ImportResult::Committed, 2,
                "Import is complete!\r\n\r\nAdded 2 Patients\r\nAdded 0 Claims\r\nAdded 0 Services"},
    OutcomeCase{"no", "Lee\r\n", {qv::MessageAnswer::No}, false, ImportResult::NotCommitted, 0, "Import was canceled."},
    OutcomeCase{"cancel", "Lee\r\n", {qv::MessageAnswer::Cancel}, false, ImportResult::NotCommitted, 0,
                "Import was canceled."},
    OutcomeCase{"silent", "Lee\r\n", {}, true, ImportResult::Committed, 1, ""},
    OutcomeCase{"lines of mixed ends", "Lee\nKim\r\nRay\rAsh", {}, true, ImportResult::Committed, 4, ""},
    OutcomeCase{"a file without rows imports nothing", "\r\n \n", {}, true, ImportResult::NotCommitted, 0,
                "Nothing was imported: the file "},
    OutcomeCase{"conversion error ends the program", "Lee\r\nbad\r\n", {}, true, ImportResult::EndProgram, 0,
                "Data type conversion error.\r\n\r\nThe following import record is not formatted correctly.  The most "
                "common reason is a ';' in the notes field.  Please correct the record, re-export, and try again."
                "\r\n\r\nbad"},
    OutcomeCase{"record command stop ends the program", "Lee\r\nstop\r\n", {}, false, ImportResult::EndProgram, 0,
                "Invalid PatientID!  Exiting Program"},
    OutcomeCase{"utf-16 refused", std::string("\xFF\xFEL\0e\0e\0", 8), {}, false, ImportResult::NotCommitted, 0,
                "in.txt holds NUL bytes: it is UTF-16"}),
    impexp::test::CaseName());

TEST_F(ImportRunFixture, ConfirmationShowsTheCountsAndTheFileIsRenamedAfterTheCommit) {
    folder.write("in.txt", "Lee\r\n");
    request.RenameImportFile = true;
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    EXPECT_EQ(Run(), ImportResult::Committed);
    const auto shown = recorder->shown();
    // An assertion that stops the test, because the lines below index the first message.
    ASSERT_GE(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Import Confirm");
    EXPECT_EQ(shown[0].text, "You are about to import the following data\r\n\r\nAdding 1 Patients\r\nAdding 0 Claims\r\n"
                             "Adding 0 Services\r\n\r\nDo you want to continue?");
    // The suffix goes after the full name, extension included, so in.txt becomes in.txtbak and not
    // in.bak.
    EXPECT_TRUE(std::filesystem::exists(folder / "in.txtbak"));
    EXPECT_FALSE(std::filesystem::exists(folder / "in.txt"));
}

// A practice imports a file of the same name every day: yesterday's backup is kept, today's is
// numbered beside it, and the run is a success; the renamed file cannot be imported twice.
TEST_F(ImportRunFixture, DailyImportBesideYesterdaysBackupIsCommittedAndRenamed) {
    folder.write("in.txtbak", "Old\r\n");
    folder.write("in.txt", "Lee\r\nKim\r\n");
    request.RenameImportFile = true;
    request.Silent = true;
    EXPECT_EQ(Run(), ImportResult::Committed) << LastText();
    EXPECT_TRUE(recorder->shown().empty()) << LastText();
    EXPECT_EQ(Patients(), 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "in.txt"));
    EXPECT_EQ(qv::test::readFileBytes(folder / "in.txtbak"), "Old\r\n");
    // The number goes before the extension and starts at 2, since the plain backup name counts as
    // the first.
    EXPECT_EQ(qv::test::readFileBytes(folder / "in (2).txtbak"), "Lee\r\nKim\r\n");

    // The first run renamed the input, so a repeated run finds no in.txt and adds nothing: the
    // count stays at 2.
    EXPECT_EQ(Run(), ImportResult::NotCommitted);
    EXPECT_EQ(Patients(), 2);

    folder.write("in.txt", "Ray\r\n");
    EXPECT_EQ(Run(), ImportResult::Committed) << LastText();
    EXPECT_EQ(Patients(), 3);
    // With the plain name and (2) both taken, the next free number is 3, and the earlier backups
    // keep their contents.
    EXPECT_EQ(qv::test::readFileBytes(folder / "in (3).txtbak"), "Ray\r\n");
    EXPECT_EQ(qv::test::readFileBytes(folder / "in (2).txtbak"), "Lee\r\nKim\r\n");
}

// A rename that fails after the commit (here a backup name longer than the file system takes)
// leaves a committed import: it is reported as one, with a warning that the file is still there.
TEST_F(ImportRunFixture, ARenameThatFailsAfterTheCommitIsAWarningNotAFailure) {
    // 251 letters and ".txt" make 255 characters, the longest name that common file systems take.
    // The input can be created, but its backup name would need 258.
    const std::string name = std::string(251, 'd') + ".txt";
    request.ImportFileName = folder.write(name, "Lee\r\n");
    request.RenameImportFile = true;
    request.Silent = true;
    EXPECT_EQ(Run(), ImportResult::Committed);
    EXPECT_EQ(Patients(), 1);
    EXPECT_TRUE(std::filesystem::exists(request.ImportFileName));
    // The run is silent and still has to show this one message, since the user must learn that the
    // file was not moved.
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].icon, qv::MessageIcon::Warning);
    EXPECT_NE(LastText().find("Import is complete!\r\n\r\nAdded 1 Patients"), std::string::npos) << LastText();
    EXPECT_NE(LastText().find("could not be renamed to " + (folder / (name + "bak")).string()), std::string::npos)
        << LastText();
    // The warning must say why the file matters: it is still under its import name, and a second
    // run would commit the same rows again.
    EXPECT_NE(LastText().find("or its rows are added again"), std::string::npos) << LastText();
}

struct UnusableFormatCase {
    const char* name;
    std::string format;
    // The middle of the sentence only. The test puts the same opening and close around it, so "has
    // no fields." is expected as "The import format 'Patients' has no fields.  Nothing was
    // imported."
    std::string message;
};

class UnusableFormat : public ImportRunFixture, public ::testing::WithParamInterface<UnusableFormatCase> {};

// A format that cannot import the file as it stands imports nothing, says why, and leaves the
// input under its name.
TEST_P(UnusableFormat, IsRefusedAndTheInputStays) {
    // Replaces the usable format from SetUp under the same name, so the request needs no change.
    folder.write("Patients.qvi", GetParam().format);
    folder.write("in.txt", "Lee\r\n");
    request.RenameImportFile = true;
    request.Silent = true;
    EXPECT_EQ(Run(), ImportResult::NotCommitted);
    EXPECT_EQ(Patients(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "in.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "in.txtbak"));
    // Compared whole, so the text must quote the name from the request and the offending layout,
    // field, table or column as the format spells it.
    EXPECT_EQ(LastText(), "The import format 'Patients' " + GetParam().message + "  Nothing was imported.");
}

// Apart from the empty file, each format is valid up to one flaw, so the message can only come
// from that flaw. The misspelled table differs from a known one by a single letter, "Patients
// Table" for "Patient Table".
INSTANTIATE_TEST_SUITE_P(Cases, UnusableFormat, ::testing::Values(
    UnusableFormatCase{"empty file", "", "is empty: its first line names no record layout."},
    UnusableFormatCase{"unknown layout", "Fixed\r\n1\r\n" + impexp::test::kFormatTitle + "1,1,4,Last,Patient Table,PatientLastName\r\n",
                       "names the record layout 'Fixed', which is none of Delimited, DelimitedRecords, Print Image or NSF."},
    UnusableFormatCase{"no fields", "Delimited,{COMMA}\r\n1\r\n" + impexp::test::kFormatTitle, "has no fields."},
    UnusableFormatCase{"table misspelled",
                       "Delimited,{COMMA}\r\n1\r\n" + impexp::test::kFormatTitle + "1,,,Last,Patients Table,PatientLastName\r\n",
                       "has the field 'Last' for the table 'Patients Table', which is none of Patient Table, Claim Form "
                       "Table, Billing Item Table, Payment Table or Physician Library Table."},
    UnusableFormatCase{"column without table",
                       "Delimited,{COMMA}\r\n1\r\n" + impexp::test::kFormatTitle + "1,,,Last,,PatientLastName\r\n",
                       "has the field 'Last' for the column 'PatientLastName', but no table (DBTable) for it."}),
    impexp::test::CaseName());

TEST_F(ImportRunFixture, MissingInputsAndUnlistedFormatsOpenNothing) {
    // The input exists, so a refusal comes from the one setting a case changes and not from a
    // missing file.
    folder.write("in.txt", "Lee\r\n");
    struct Case {
        std::function<void(ImportRequest&)> change;
        std::string text;
    };
    const std::vector<Case> cases = {
        {[](ImportRequest& r) { r.DatabasePath.clear(); },
         "Please supply a file name for the Quorvia database.\r\n\r\nClick the Browse button to locate the file."},
        {[](ImportRequest& r) { r.ImportFileName.clear(); },
         "Please supply a file name for the File to Import\r\n\r\nClick the Browse button to locate the file."},
        {[](ImportRequest& r) { r.FormatName = "../Patients"; }, "There is no import format named '../Patients'."},
        {[&](ImportRequest& r) { r.DatabasePath = folder / "none.db"; }, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from the full request again; without the restore below, the cleared
        // path of the first case would decide all later ones.
        ImportRequest saved = request;
        c.change(request);
        EXPECT_EQ(Run(), ImportResult::NotCommitted);
        // An empty text leaves the wording open: for a database file that does not exist only the
        // result is checked here.
        if (!c.text.empty()) {
            EXPECT_EQ(LastText(), c.text);
        }
        request = saved;
    }
    // Opening a missing database must not create it as a side effect.
    EXPECT_FALSE(std::filesystem::exists(folder / "none.db"));
    EXPECT_EQ(Patients(), 0);
}

TEST_F(ImportRunFixture, ADatabaseWithoutThePaymentsTableImportsNothing) {
    MakeDatabase(false);
    folder.write("in.txt", "Lee\r\n");
    EXPECT_EQ(Run(), ImportResult::NotCommitted);
    EXPECT_EQ(Patients(), 0);
    EXPECT_NE(LastText().find("Billing Item Payments Table"), std::string::npos);
}

TEST_F(ImportRunFixture, ANewerReleasesDatabaseImportsNothingAndStaysByteForByte) {
    {
        // The block ends this connection before the bytes are read below, so the comparison starts
        // from a file nobody has open.
        qv::Database db;
        db.open(request.DatabasePath);
        qv::SchemaEditor(db).setStoredSchemaLevel(qv::test::NextSchemaLevel);
    }
    folder.write("in.txt", "Lee\r\n");
    // Taken after the level was raised, so any later difference comes from the run, even one that
    // leaves the rows alone.
    const std::string before = qv::test::readFileBytes(request.DatabasePath);
    EXPECT_EQ(Run(), ImportResult::NotCommitted);
    EXPECT_EQ(qv::test::readFileBytes(request.DatabasePath), before);
    // The text is cut off before the highest level this release knows, so the test does not have
    // to follow that number.
    EXPECT_NE(LastText().find("(schema level " + std::to_string(qv::test::NextSchemaLevel) + "; this release knows levels up to "), std::string::npos) << LastText();
}

TEST_F(ImportRunFixture, OtherWritersWaitWhileTheQuestionIsOpen) {
    folder.write("in.txt", "Lee\r\n");
    // Answers the confirmation after checking that a second connection cannot write meanwhile.
    class Probe : public qv::RecordingMessageService {
    public:
        std::filesystem::path path;
        bool blocked = false;
        qv::MessageAnswer show(const qv::Message& message) override {
            if (message.caption == "Import Confirm") {
                qv::Database other;
                // With no waiting time a locked database refuses at once. Waiting would be
                // pointless: the run cannot go on and release its lock until this call returns.
                other.open(path, {.busyTimeout = std::chrono::milliseconds(0)});
                try {
                    other.execute("INSERT INTO \"Patient Table\" (\"PatientLastName\") VALUES ('x')");
                } catch (const qv::DbError&) {
                    blocked = true;
                }
            }
            // Passes the message on, so that it is recorded and takes the queued answer like any
            // other.
            return RecordingMessageService::show(message);
        }
    };
    auto probe = std::make_shared<Probe>();
    probe->path = request.DatabasePath;
    // Queued on the probe and not on the fixture's recorder, because the probe is the service that
    // receives the question.
    probe->queueAnswer(qv::MessageAnswer::Yes);
    qv::installMessageService(probe);
    EXPECT_EQ(Run(), ImportResult::Committed);
    EXPECT_TRUE(probe->blocked);
    // Also shows that the probe's own insert left nothing behind; had it gone through, there would
    // be two patients.
    EXPECT_EQ(Patients(), 1);
}

}  // namespace
