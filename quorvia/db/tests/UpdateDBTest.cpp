// The schema upgrade's frame: when it runs, what the user sees, the backup question, the
// exclusive open, a step that fails, and a fresh database brought through every step.
#include "quorvia/db/UpdateDB.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/RecordingMessageService.h"
#include "quorvia/base/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>

namespace {

using qv::DbError;
using qv::MessageAnswer;

// The tests expect this as the first message of a run that starts, even when the database then
// fails to open, so it is shown before the open.
const std::string IntroText =
    "The database is about to be updated for this release.  This process could take a while depending on the "
    "number of claims in your system.  Please click OK to continue.\n\nAnother message will appear when the update "
    "is complete.";
// The closing text when no archive can be named. A run whose backup worked has an extra sentence
// with the archive's path, spelled out in its own test.
const std::string DoneText = "The database was successfully updated.\n\nClick OK to continue opening the program.";
// Only the start of the message: the engine's own description follows it, so tests compare it as a
// prefix.
const std::string OtherUsersText =
    "Other users are currently in the Quorvia program and the database needs to be updated.\n\nPlease have other "
    "users exit the program.\n\nError Code Description:\n";

// What the scripted steps did, for the tests to look at; steps cannot capture.
struct StepLog {
    // Step numbers in the order of the calls. Each step adds its number before doing anything
    // else, so a step that fails is listed too.
    std::vector<int> ran;
    bool failStepTwo = false;
    bool stopStepTwo = false;
};
// Shared by all tests in this program because the steps are plain function pointers. SetUp resets
// it, otherwise one test's switches and numbers would reach the next.
StepLog stepLog;

// Lets a step run again over its own finished work: when the table is there, neither the table nor
// its row is added. The single row lets a test count how often the work was done.
void makeTable(UpgradeRun& run, const char* table) {
    if (run.schema.tableExists(table)) return;
    run.schema.createTable(table, {{"Key", qv::ColumnType::Long, 0, false, std::nullopt}});
    run.db.execute(std::string("INSERT INTO ") + qv::quoteIdentifier(table) + " (\"Key\") VALUES (1)");
}

void stepOne(UpgradeRun& run) {
    stepLog.ran.push_back(1);
    makeTable(run, "First");
}
// The order matters: the table is made and the mark raised before either failure, so both are
// pending when the exception leaves. The tests can then check that neither survives.
void stepTwo(UpgradeRun& run) {
    stepLog.ran.push_back(2);
    makeTable(run, "Second");
    run.raise(RunFlag::bPrimaryKeyCreated);
    if (stepLog.stopStepTwo) throw UpgradeStopped("told the user already");
    // makeTable gives the table only a "Key" column, so the engine rejects this statement and a
    // genuine database error ends the step.
    if (stepLog.failStepTwo) run.db.execute("INSERT INTO \"Second\" (\"Missing\") VALUES (1)");
}
// Uses up the mark left by step two, so a completed run ends with it cleared. This shows that a
// mark raised in one step is visible to a later one.
void stepThree(UpgradeRun& run) {
    stepLog.ran.push_back(3);
    makeTable(run, "Third");
    if (run.flag(RunFlag::bPrimaryKeyCreated)) run.clear(RunFlag::bPrimaryKeyCreated);
}
void noStep(UpgradeRun&) {}
// Raises the mark without making any table, which leaves the database in the half-finished state
// the payment test needs.
void raisePaymentsMark(UpgradeRun& run) {
    run.raise(RunFlag::bPaymentsTableCreated);
}

// The names matter as well as the numbers: a failing step is reported to the user as
// "OnNewDocument, " followed by its name and the error.
const UpgradeStep ScriptedSteps[] = {
    {1, "UpdateDB First Table", &stepOne},
    {2, "UpdateDB Second Table", &stepTwo},
    {3, "UpdateDB Third Table", &stepThree},
};

// The whole file as text: every schema object and every row of every table, the hidden ones too.
std::string fileContents(const std::filesystem::path& path) {
    qv::Database db;
    db.open(path);
    std::string dump;
    // Sorting by type and name keeps the dump independent of the order in which objects were
    // created, so two dumps can be compared as plain strings.
    auto objects = db.prepare("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    std::vector<std::string> tables;
    while (objects.step()) {
        dump += objects.getText(0) + " " + objects.getText(1) + " on " + objects.getText(2) + ": " +
                objects.getText(3) + "\n";
        // Only tables are read row by row. Views and indexes hold no data of their own, and their
        // definitions are already in the dump.
        if (objects.getText(0) == "table") tables.push_back(objects.getText(1));
    }
    for (const std::string& table : tables) {
        auto columns = db.prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid");
        columns.bind(1, table);
        std::string values;
        while (columns.step()) {
            // Builds one expression for the whole row: columns Key and Name give quote("Key") || '
            // ' || quote("Name"). quote() turns NULL into the word NULL; without it a single NULL
            // would make the whole concatenation NULL and hide the other columns. It also keeps
            // the number 1 apart from the text '1'.
            values += (values.empty() ? "quote(" : " || ' ' || quote(") + qv::quoteIdentifier(columns.getText(0)) + ")";
        }
        // SQLite promises no row order without ORDER BY, so sorting by rowid keeps equal tables
        // from giving different dumps.
        auto rows = db.prepare("SELECT " + values + " FROM " + qv::quoteIdentifier(table) + " ORDER BY rowid");
        while (rows.step()) dump += table + ": " + rows.getText(0) + "\n";
    }
    return dump;
}

class UpdateDBTest : public ::testing::Test {
protected:
    // Leaves an empty database file with no schema level stored, which reads back as 0, so by
    // default a test starts with a file that needs the upgrade.
    void SetUp() override {
        stepLog = {};
        previous = qv::installMessageService(user);
        settings.databasePath = folder.file("QvData.db");
        settings.exclusiveWait = std::chrono::milliseconds(50);
        // Captures the fixture, not copies of its fields, so a test can change backupWorks or
        // archiveToName after SetUp. The name is filled in even when the backup reports failure,
        // which lets a test check that such a name is never shown.
        settings.backupDatabaseToZip = [this](std::string& archiveName) {
            ++backups;
            archiveName = archiveToName;
            return backupWorks;
        };
        // This connection lasts only until SetUp returns, so it does not stand in the way of the
        // exclusive open in the upgrade.
        qv::Database db;
        qv::OpenOptions create;
        create.create = true;
        db.open(settings.databasePath, create);
    }
    void TearDown() override { qv::installMessageService(previous); }

    // Runs the three scripted steps. Tests that need the real steps call UpdateDB without a list.
    bool update() { return UpdateDB(settings, ScriptedSteps); }
    int storedLevel() {
        qv::Database db;
        db.open(settings.databasePath);
        return qv::SchemaEditor(db).storedSchemaLevel();
    }
    void setStoredLevel(int level) {
        qv::Database db;
        db.open(settings.databasePath);
        qv::SchemaEditor(db).setStoredSchemaLevel(level);
    }
    std::vector<std::string> texts() {
        std::vector<std::string> result;
        for (const auto& message : user->shown()) result.push_back(message.text);
        return result;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    qv::test::SettingsSandbox sandbox;   // a private profile for each test
    qv::test::TempFolder folder;
    std::shared_ptr<qv::RecordingMessageService> user = std::make_shared<qv::RecordingMessageService>();
    // The service that was installed before the test. TearDown puts it back, even if the test has
    // meanwhile installed another one of its own.
    std::shared_ptr<qv::MessageService> previous;
    UpdateDBSettings settings;
    bool backupWorks = true;
    std::string archiveToName = "/srv/quorvia/IB240115_0.zip";
    int backups = 0;
};

// The profile holds 1, which is below the current level, yet nothing runs: with a current file,
// only a stored 0 forces the upgrade. Having nothing to do counts as success, so the result is
// true.
TEST_F(UpdateDBTest, CurrentDatabaseOnAnUpgradedWorkstationPassesWithoutAWord) {
    setStoredLevel(CurrentSchemaLevel);
    WriteProfileInt("Defaults", "DBUpdated", 1);
    const std::string before = fileContents(settings.databasePath);
    EXPECT_TRUE(update());
    EXPECT_TRUE(user->shown().empty());
    EXPECT_TRUE(user->progress().empty());
    EXPECT_TRUE(stepLog.ran.empty());
    EXPECT_EQ(backups, 0);
    EXPECT_EQ(fileContents(settings.databasePath), before);
}

// The file's level below the current one starts the run; so does a 0 the start-up checks wrote
// into the workstation's profile. A workstation without a level of its own follows the file.
struct LevelCase {
    int profileLevel;   // -1: none stored
    // With 0 nothing is written, and the file stays as SetUp made it, without a level.
    int fileLevel;
    bool runs;
};
// GoogleTest finds this by argument lookup and uses it in failure output, for example
// profile-1_file3.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << "profile" << c.profileLevel << "_file" << c.fileLevel;
}
class LevelTest : public UpdateDBTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTest, RunsWhenEitherLevelIsBehind) {
    if (GetParam().profileLevel >= 0) WriteProfileInt("Defaults", "DBUpdated", GetParam().profileLevel);
    if (GetParam().fileLevel > 0) setStoredLevel(GetParam().fileLevel);
    EXPECT_TRUE(update());
    EXPECT_EQ(!stepLog.ran.empty(), GetParam().runs);
    EXPECT_EQ(backups, GetParam().runs ? 1 : 0);
    // The default of -1 tells a missing entry from a stored 0. For the case {-1,
    // CurrentSchemaLevel} it shows that a skipped run does not write a level into the profile.
    EXPECT_EQ(GetProfileInt("Defaults", "DBUpdated", -1),
              GetParam().runs ? CurrentSchemaLevel : GetParam().profileLevel);
    EXPECT_EQ(storedLevel(), GetParam().runs ? CurrentSchemaLevel : GetParam().fileLevel);
}

// The file's level decides first. {0, CurrentSchemaLevel} runs because the profile's 0 forces it,
// but {0, CurrentSchemaLevel + 1} does not: a file from a newer release outranks the forced run,
// and its level is not lowered.
INSTANTIATE_TEST_SUITE_P(ProfileAndFile, LevelTest,
                         ::testing::Values(LevelCase{0, 0, true},    // a new workstation and an old file
                                           LevelCase{CurrentSchemaLevel, 0, true},   // a restored archive, another database
                                           LevelCase{CurrentSchemaLevel, 3, true},   // an older release's file
                                           // the previous release's workstation and file
                                           LevelCase{CurrentSchemaLevel - 1, CurrentSchemaLevel - 1, true},
                                           LevelCase{0, CurrentSchemaLevel, true},   // forced by the start-up checks
                                           LevelCase{1, CurrentSchemaLevel, false},  // both current
                                           // a second workstation joining a current shared database
                                           LevelCase{-1, CurrentSchemaLevel, false},
                                           LevelCase{-1, 3, true},                   // ... an older one
                                           // a newer release's file is left alone
                                           LevelCase{0, CurrentSchemaLevel + 1, false},
                                           LevelCase{CurrentSchemaLevel, CurrentSchemaLevel + 1, false}));

TEST_F(UpdateDBTest, CompletedRunShowsItsMessagesProgressAndArchiveName) {
    ASSERT_TRUE(update());
    // Steps are called one after another in list order, each once.
    EXPECT_EQ(stepLog.ran, (std::vector<int>{1, 2, 3}));
    const auto shown = user->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, IntroText);
    EXPECT_EQ(shown[0].buttons, qv::MessageButtons::Ok);
    EXPECT_EQ(shown[1].text,
              "The database was successfully updated.  A backup of the database was stored in "
              "/srv/quorvia/IB240115_0.zip\n\nClick OK to continue opening the program.");
    EXPECT_EQ(shown[0].caption, "Quorvia");
    EXPECT_EQ(backups, 1);

    const auto progress = user->progress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].caption, "Progress");
    EXPECT_FALSE(progress[0].cancellable);
    EXPECT_EQ(progress[0].total, 21);
    EXPECT_EQ(progress[0].statuses, (std::vector<std::string>{"Opening Database...", "Backing up Current Database...",
                                                              "Database update in progress..."}));
    // Filled with 1 to 21. The bar reaches its total although only three steps ran, so positions
    // tied to absent step numbers are still passed.
    std::vector<std::int64_t> everyStep(21);
    std::iota(everyStep.begin(), everyStep.end(), 1);
    EXPECT_EQ(progress[0].positions, everyStep) << "21 advances whatever steps there are";
}

TEST_F(UpdateDBTest, BarAdvancesBeforeTheListedStepsOfTheFullRun) {
    std::vector<UpgradeStep> steps;
    // Seventy-nine empty steps still give 21 positions, so the bar moves at chosen step numbers
    // and not once per step.
    for (int number = 1; number <= 79; ++number) steps.push_back({number, "UpdateDB Nothing", &noStep});
    ASSERT_TRUE(UpdateDB(settings, steps));
    EXPECT_EQ(user->progress().at(0).positions.size(), 21u);
    EXPECT_EQ(user->progress().at(0).positions.back(), 21);
}

TEST_F(UpdateDBTest, OtherUsersInTheFileKeepTheUpgradeOut) {
    qv::Database other;
    other.open(settings.databasePath);
    // An immediate transaction takes SQLite's write lock at once but still admits readers. That
    // blocks the exclusive open while fileContents can go on reading the file, both before and
    // after the attempt.
    qv::Transaction holding(other, qv::TransactionMode::Immediate);
    const std::string before = fileContents(settings.databasePath);

    EXPECT_FALSE(update());
    const auto shown = texts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], IntroText);
    // rfind with start 0 can match only at the beginning, so a result of 0 means "starts with".
    // The other prefix checks here work the same way.
    EXPECT_EQ(shown[1].rfind(OtherUsersText, 0), 0u) << shown[1];
    EXPECT_NE(shown[1].find("cannot be opened exclusively"), std::string::npos) << "the engine's description follows";
    EXPECT_EQ(backups, 0);
    EXPECT_TRUE(stepLog.ran.empty());
    // The level is not recorded after a refused open, so the next start tries the upgrade again.
    EXPECT_EQ(GetProfileInt("Defaults", "DBUpdated", 0), 0);
    EXPECT_EQ(fileContents(settings.databasePath), before);
}

TEST_F(UpdateDBTest, AnyOtherOpenFailureNamesTheOpen) {
    {
        qv::Database db;
        db.open(settings.databasePath);
        // Sets a password on a file that had none. The block closes the connection before the
        // upgrade opens the file.
        db.setPassword("", "secret");
    }
    settings.databasePassword = "wrong";
    EXPECT_FALSE(update());
    EXPECT_EQ(texts().back(), "UpdateDB Open Database: Not a valid password.");
    EXPECT_TRUE(stepLog.ran.empty());

    settings.databasePassword = "secret";
    // The failed attempt left the file and the profile behind as before, so the same settings with
    // the right password go through the whole run.
    EXPECT_TRUE(update());
}

TEST_F(UpdateDBTest, FailedBackupAnsweredNoChangesNothing) {
    backupWorks = false;
    // The answer must be queued before the run, since the question comes up inside update().
    user->queueAnswer(MessageAnswer::No);
    const std::string before = fileContents(settings.databasePath);
    EXPECT_FALSE(update());
    const auto shown = user->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "Quorvia could not make a backup of your database.\n\nContinue with database update?");
    EXPECT_EQ(shown[1].buttons, qv::MessageButtons::YesNo);
    EXPECT_EQ(shown[1].icon, qv::MessageIcon::Question);
    EXPECT_TRUE(stepLog.ran.empty());
    EXPECT_EQ(GetProfileInt("Defaults", "DBUpdated", 0), 0);
    EXPECT_EQ(fileContents(settings.databasePath), before);
}

TEST_F(UpdateDBTest, FailedBackupAnsweredYesUpgradesAndNamesNoArchive) {
    backupWorks = false;
    user->queueAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(update());
    EXPECT_EQ(stepLog.ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(texts().back(), DoneText) << "the name the failed backup filled in is not shown";
    EXPECT_EQ(user->unscriptedCount(), 0u);

    settings.backupDatabaseToZip = nullptr;   // no backup at all counts as a failed one
    // The first run brought the file to the current level, so only this 0 makes a second run
    // start.
    WriteProfileInt("Defaults", "DBUpdated", 0);
    user->queueAnswer(MessageAnswer::No);
    EXPECT_FALSE(update());
    // The queued No was used up, which proves that the question was asked although no backup
    // function was set.
    EXPECT_EQ(user->pendingAnswers(), 0u);
}

TEST_F(UpdateDBTest, FailedStepIsRolledBackAndTheNextRunFinishes) {
    stepLog.failStepTwo = true;
    EXPECT_FALSE(update());
    const auto shown = texts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].rfind("OnNewDocument, UpdateDB Second Table: ", 0), 0u) << shown[1];
    EXPECT_EQ(stepLog.ran, (std::vector<int>{1, 2}));
    {
        // The block ends this connection before the second run needs the file for itself.
        qv::Database db;
        db.open(settings.databasePath);
        qv::SchemaEditor schema(db);
        EXPECT_TRUE(schema.tableExists("First")) << "earlier steps keep their work";
        EXPECT_FALSE(schema.tableExists("Second")) << "the failed step left nothing";
        EXPECT_FALSE(schema.upgradeMark("bPrimaryKeyCreated")) << "nor its mark";
        EXPECT_FALSE(schema.tableExists("Third"));
        // The level is stored only for a completed run. A file with some steps done still counts
        // as old, and the next run starts again.
        EXPECT_EQ(schema.storedSchemaLevel(), 0);
    }
    EXPECT_EQ(GetProfileInt("Defaults", "DBUpdated", 0), 0);
    EXPECT_TRUE(user->progress().at(0).positions.size() < 21u);

    stepLog = {};
    EXPECT_TRUE(update());
    // The second run does not resume at step 2; it calls every step from the first. Each step must
    // therefore recognise work it has already finished, as makeTable does.
    EXPECT_EQ(stepLog.ran, (std::vector<int>{1, 2, 3}));
    qv::Database db;
    db.open(settings.databasePath);
    auto rows = db.prepare(R"(SELECT count(*) FROM "First")");
    rows.step();
    EXPECT_EQ(rows.getInt(0), 1) << "step 1 did not repeat its work";
    EXPECT_EQ(db.tables(), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_FALSE(qv::SchemaEditor(db).upgradeMark("bPrimaryKeyCreated")) << "step 3 acted on the mark and cleared it";
}

TEST_F(UpdateDBTest, StepThatToldTheUserItselfStopsWithoutAnotherMessage) {
    stepLog.stopStepTwo = true;
    EXPECT_FALSE(update());
    EXPECT_EQ(texts(), std::vector<std::string>{IntroText});
    qv::Database db;
    db.open(settings.databasePath);
    // UpgradeStopped spares the user a second message but is otherwise handled like a failure:
    // step two's table is rolled back, while step one's stays.
    EXPECT_EQ(db.tables(), std::vector<std::string>{"First"});
}

TEST_F(UpdateDBTest, FailedPaymentMoveStopsTheRunAndIsRetried) {
    // The mark says the payments table was made but its payments were never moved; the move
    // fails here because there is no service line table at all.
    const UpgradeStep steps[] = {{12, "UpdateDB Marking Step", &raisePaymentsMark}, {60, "All Payments", &noStep}};
    // Neither listed step fails. The error is reported under a name that is not in the list, so
    // the payment move is done by UpdateDB itself, driven by the mark.
    EXPECT_FALSE(UpdateDB(settings, steps));
    const std::string shown = texts().back();
    EXPECT_EQ(shown.rfind("OnNewDocument, UpdateDB Migrate Payment History: ", 0), 0u) << shown;
    qv::Database db;
    db.open(settings.databasePath);
    // The step that raised the mark was already committed, so the later failure does not take the
    // mark away.
    EXPECT_TRUE(qv::SchemaEditor(db).upgradeMark("bPaymentsTableCreated")) << "the next run tries again";
}

TEST_F(UpdateDBTest, SecondRunChangesNothing) {
    ASSERT_TRUE(update());
    const std::string after = fileContents(settings.databasePath);
    // The file is current after the first run, so the 0 is needed to make the steps run again over
    // their own results.
    WriteProfileInt("Defaults", "DBUpdated", 0);
    ASSERT_TRUE(update());
    EXPECT_EQ(fileContents(settings.databasePath), after);
}

TEST(UpgradeSteps, GatheredStepsAreNumberedOnceInOrder) {
    const std::vector<UpgradeStep> steps = allUpgradeSteps();
    ASSERT_FALSE(steps.empty());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_GE(steps[i].number, 1);
        EXPECT_LE(steps[i].number, 81);
        if (i > 0) {
            // The strict comparison rejects both a repeated number and one out of order.
            EXPECT_LT(steps[i - 1].number, steps[i].number) << "step " << steps[i].number << " twice";
        }
        EXPECT_NE(steps[i].run, nullptr);
        EXPECT_NE(std::string(steps[i].name), "");
    }
}

TEST(UpgradeSteps, EveryStepFromOneTo81IsThere) {
    const std::vector<UpgradeStep> steps = allUpgradeSteps();
    // An ASSERT, because the loop below indexes up to element 80 and would read past the end of a
    // shorter list.
    ASSERT_EQ(steps.size(), 81u) << "steps are missing or repeated";
    for (int number = 1; number <= 81; ++number) {
        EXPECT_EQ(steps[number - 1].number, number);
    }
}

class FreshDatabase : public UpdateDBTest {
protected:
    void SetUp() override {
        // Must come first: it chooses the database path and creates the file that is then removed,
        // since CreateInstalledDatabase refuses a path that already exists.
        UpdateDBTest::SetUp();
        std::filesystem::remove(settings.databasePath);
    }
};

TEST_F(FreshDatabase, IsMadeThroughEveryStepAndUpgradingItAgainChangesNothing) {
    CreateInstalledDatabase(settings.databasePath);
    EXPECT_TRUE(user->shown().empty()) << "making the file shows nothing";
    EXPECT_EQ(storedLevel(), CurrentSchemaLevel);
    {
        qv::Database db;
        db.open(settings.databasePath);
        for (const char* table : {"Patient Table", "Claim Form Table", "Billing Item Table"}) {
            EXPECT_TRUE(db.hasTable(table)) << table;
        }
    }
    const std::string made = fileContents(settings.databasePath);

    // Making the file stored the current level in it, so the 0 forces all real steps to run over a
    // finished database. Each must then leave schema and rows exactly as they were.
    WriteProfileInt("Defaults", "DBUpdated", 0);
    ASSERT_TRUE(UpdateDB(settings)) << (texts().empty() ? "" : texts().back());
    EXPECT_EQ(texts().back().rfind("The database was successfully updated.", 0), 0u);
    EXPECT_EQ(fileContents(settings.databasePath), made);
    EXPECT_EQ(GetProfileInt("Defaults", "DBUpdated", 0), CurrentSchemaLevel);

    // A new recorder starts with no messages, so the last check sees only the third call. The
    // profile and the file are both current by then.
    user = std::make_shared<qv::RecordingMessageService>();
    qv::installMessageService(user);
    EXPECT_TRUE(UpdateDB(settings));
    EXPECT_TRUE(user->shown().empty());
}

// A database of the previous release (level 5, made before the payer usage query existed) on a
// workstation that last upgraded it: the upgrade runs once and adds the query.
TEST_F(FreshDatabase, PreviousReleaseGetsThePayerUsageQueryOnce) {
    CreateInstalledDatabase(settings.databasePath);
    {
        qv::Database db;
        db.open(settings.databasePath);
        // Turns a new database back into the older state: the view is dropped and the level
        // lowered. Without the lower level, and the 5 in the profile below, no upgrade would
        // start.
        db.execute("DROP VIEW \"Payer Usage\"");
        qv::SchemaEditor(db).setStoredSchemaLevel(5);
    }
    WriteProfileInt("Defaults", "DBUpdated", 5);
    ASSERT_TRUE(UpdateDB(settings)) << (texts().empty() ? "" : texts().back());
    EXPECT_EQ(texts().front(), IntroText);
    EXPECT_EQ(storedLevel(), CurrentSchemaLevel);
    EXPECT_EQ(GetProfileInt("Defaults", "DBUpdated", 0), CurrentSchemaLevel);
    {
        qv::Database db;
        db.open(settings.databasePath);
        EXPECT_TRUE(qv::SchemaEditor(db).queryExists("Payer Usage"));
    }
    // The count is taken after the upgrade, so an unchanged count means the second call showed no
    // message at all.
    const std::size_t shown = user->shown().size();
    EXPECT_TRUE(UpdateDB(settings));
    EXPECT_EQ(user->shown().size(), shown) << "the second start runs nothing";
}

TEST_F(FreshDatabase, IsNeverMadeOverAnExistingFile) {
    {
        qv::Database db;
        qv::OpenOptions create;
        create.create = true;
        db.open(settings.databasePath, create);
        // A table of its own marks the file, so the last check can tell the original from a newly
        // made database.
        db.execute(R"(CREATE TABLE "Mine" ("Key" INTEGER))");
    }
    EXPECT_EQ(qvtest::errorCode([&] { CreateInstalledDatabase(settings.databasePath); }), DbError::ReservedError);
    qv::Database db;
    db.open(settings.databasePath);
    EXPECT_EQ(db.tables(), std::vector<std::string>{"Mine"});
}

}  // namespace
