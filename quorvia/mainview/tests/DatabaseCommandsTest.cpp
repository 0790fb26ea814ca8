// The database commands offscreen: they run only when this workstation is alone on the database,
// close and reopen the document's database around their window, and say why when they stop.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "platform/types/UserLocale.h"
#include "quorvia/base/Profile.h"
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/db/WorkstationSessions.h"

namespace {

using mainviewtest::Other;

// The hooks stand in for the frame and only note their names in events, so a test can check which
// steps ran and in what order. A test that changes a hook has to pass hooks to SetHooks again.
class DatabaseCommandsTest : public mainviewtest::MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        hooks.closeDatabase = [this] {
            events.push_back("close");
            return true;
        };
        hooks.openDatabase = [this] {
            events.push_back("open");
            return true;
        };
        // archive is read through this at the moment of the backup, so a test may change it after
        // SetUp without installing the hooks again. An empty optional plays the part of a
        // cancelled backup.
        hooks.runBackup = [this] {
            events.push_back("backup");
            return archive;
        };
        view->SetHooks(hooks);
    }

    CMainView::Hooks hooks;
    std::vector<std::string> events;
    std::optional<std::string> archive = "/backups/billing.zip";
};

TEST_F(DatabaseCommandsTest, ABackupWithOnlyOurOwnPatientOpenRunsAndNotesTheTime) {
    // The backup time is read back from this table further down, so there has to be a row to carry
    // it.
    if (count("Reg Table") == 0) db.execute(R"(INSERT INTO "Reg Table" ("ProgID") VALUES ('Quorvia'))");
    view->LoadPatient(std::to_string(addPatient("Ours")), false);
    // Loading a patient takes a lock for this workstation. ExclusiveTest must still answer Alone,
    // so a lock of our own may not count as use by somebody else.
    ASSERT_EQ(count("Record Lock Table"), 1);
    EXPECT_EQ(view->ExclusiveTest(), CMainView::Exclusive::Alone);
    view->OnBackupData();
    EXPECT_EQ(events, (std::vector<std::string>{"close", "backup", "open"}));
    EXPECT_EQ(lastMessage(), "The data has been backed up to:\n\n/backups/billing.zip");
    const std::string noted = GetProfileString("Defaults", "LastBackup", "");
    EXPECT_FALSE(noted.empty());
    // The same text is kept in two places, the profile and the table, and the two must agree.
    EXPECT_EQ(scalar(R"(SELECT "LastBackup" FROM "Reg Table")"), noted);
    // The patient loaded above does not come back after the reopening; the view stands on a blank
    // new patient.
    EXPECT_TRUE(view->IsNewPatient());
}

TEST_F(DatabaseCommandsTest, APatientOpenElsewhereInAnyGroupStopsBackupAndRestore) {
    const long held = addPatient("Theirs");
    // The program's current group is 0, so a patient in group 7 is outside the group open here. A
    // lock check limited to the current group would miss it.
    db.execute("UPDATE \"Patient Table\" SET ContractID = 7 WHERE PatientID = " + std::to_string(held));
    holdElsewhere(held);
    EXPECT_EQ(view->ExclusiveTest(), CMainView::Exclusive::PatientsOpenElsewhere);
    view->OnBackupData();
    // Only the part after the last blank line is compared; it tells which of the checks refused
    // the command.
    EXPECT_EQ(lastMessage().substr(lastMessage().rfind("\n\n") + 2), "Backup Message 1: Patient Record(s) Locked");
    view->OnRestoreData();
    EXPECT_EQ(lastMessage().substr(lastMessage().rfind("\n\n") + 2), "Restore Message 1");
    // Not even "close" was noted: the refusal comes before the database is touched.
    EXPECT_TRUE(events.empty());
}

TEST_F(DatabaseCommandsTest, AnotherRunningProgramStopsTheBackupAndWeRegisterAgain) {
    // The other workstation has a row here but holds no patient lock. This is the second check,
    // reached only when the lock check finds nothing, hence Message 2 instead of Message 1.
    db.execute(R"(INSERT INTO "User Table" ("ProgID", "ComputerName", "ComputerID", "bQuorvia", "bScheduler")
                  VALUES ('Quorvia', 'OTHER', '{AAAAAAAA-2222-4333-8444-555555555555}', 1, 0))");
    view->OnBackupData();
    EXPECT_EQ(lastMessage().substr(lastMessage().rfind("\n\n") + 2), "Backup Message 2: Additional User Records");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(count("User Table"), 2) << "this workstation is registered again";
}

TEST_F(DatabaseCommandsTest, ACancelledBackupReopensAndSaysNothingWasSaved) {
    archive.reset();
    view->OnBackupData();
    // The database is opened again although the backup brought no archive; otherwise a cancel
    // would leave the program without its data.
    EXPECT_EQ(events, (std::vector<std::string>{"close", "backup", "open"}));
    EXPECT_EQ(lastMessage(), "The data has NOT been backed up.");
    // The default "none" comes back because no time was written; a cancelled backup must not put
    // off the next reminder.
    EXPECT_EQ(GetProfileString("Defaults", "LastBackup", "none"), "none");
}

TEST_F(DatabaseCommandsTest, WithoutTheFramesDatabaseHooksTheCommandsAreGreyed) {
    EXPECT_TRUE(view->IsCommandEnabled(CMainView::ID_BACKUP));
    // Empty hooks take away the means to close and open the database. Clearing locks works on the
    // open database and stays available.
    view->SetHooks({});
    EXPECT_FALSE(view->IsCommandEnabled(CMainView::ID_BACKUP));
    EXPECT_FALSE(view->IsCommandEnabled(CMainView::ID_CHANGE_DATABASE));
    EXPECT_TRUE(view->IsCommandEnabled(CMainView::ID_CLEAR_LOCKS));
}

// The workstation's registration goes with it to the database it changes to, so that its patient
// locks hold there; the database it left shows no workstation of its.
TEST_F(DatabaseCommandsTest, ChangingTheDatabaseRegistersThisWorkstationOnTheChosenOne) {
    ASSERT_TRUE(RegisterComputer());
    ASSERT_EQ(count("User Table"), 1);
    const std::filesystem::path chosen = folder.file("chosen.db");
    qv::test::copyInstalledDatabase(chosen);
    // Here the recording hooks give way to ones that really close and open the document's
    // recordsets, since the registration has to move between two actual files.
    hooks = documentHooks();
    hooks.chooseDatabaseFile = [&] { return chosen.string(); };
    view->SetHooks(hooks);
    view->OnChangeDatabase();
    EXPECT_EQ(Program().databasePath, chosen.string());
    EXPECT_EQ(count("User Table"), 0);
    qv::Database other;
    other.open(chosen);
    // The chosen file is read over a connection of its own. The first step must find this
    // workstation's id and the second must find no row, so it is registered exactly once.
    qv::Statement registered = other.prepare(R"(SELECT "ComputerID" FROM "User Table")");
    ASSERT_TRUE(registered.step());
    EXPECT_EQ(registered.getText(0), Program().workstationId);
    EXPECT_FALSE(registered.step());
}

TEST_F(DatabaseCommandsTest, ClearingLocksAsksFirstAndRemovesEveryWorkstationsLocks) {
    holdElsewhere(addPatient("Theirs"));
    // Answers are queued before the command that asks. No keeps the one lock; Yes then removes it,
    // though it belongs to another workstation.
    recorder->queueAnswer(qv::MessageAnswer::No);
    view->OnClearRecordLocks();
    EXPECT_EQ(count("Record Lock Table"), 1);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    view->OnClearRecordLocks();
    EXPECT_EQ(count("Record Lock Table"), 0);
}

}  // namespace

namespace {

// When stored is given it is used as it stands and daysAgo plays no part in the date; otherwise
// the date is worked out when the test runs, so the cases do not age.
struct ReminderCase {
    const char* stored;      // LastBackup; nullptr: today minus `daysAgo`
    int daysAgo;
    bool dontAsk;
    bool reminded;
};
class BackupReminder : public DatabaseCommandsTest, public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(BackupReminder, OnlyAReadableDateOverAWeekOldReminds) {
    const std::string stored = GetParam().stored
                                   ? GetParam().stored
                                   : qv::locale::formatDateTime(qv::DateValue::now().addDays(-GetParam().daysAgo));
    db.prepare(R"(INSERT INTO "Reg Table" ("ProgID", "LastBackup") VALUES ('QuorviaPL', ?1))").bind(1, stored).exec();
    if (GetParam().dontAsk) WriteProfileInt("Defaults", "LastBackupDontAsk", 1);
    std::vector<std::string> asked;
    hooks.askBackupReminder = [&](const std::string& text) {
        asked.push_back(text);
        // One number carries both the button and the tick box: the flag is combined with IDNO, and
        // the view has to separate them to see a No that also says not to ask again.
        return IDNO | static_cast<int>(EMB_DONT_ASK_AGAIN);
    };
    view->SetHooks(hooks);
    view->BackupReminder();
    ASSERT_EQ(asked.size(), GetParam().reminded ? 1u : 0u);
    if (GetParam().reminded) {
        EXPECT_EQ(asked.front(), "Your last backup was " + std::to_string(GetParam().daysAgo) + " days ago on " + stored +
                                     ".  Do you want to backup now?");
        EXPECT_EQ(GetProfileInt("Defaults", "LastBackupDontAsk", 0), 1);
    }
    // No case here leads to a backup: the reminder is either not shown or answered with No.
    EXPECT_TRUE(events.empty());
    // Either the case itself or the answer above may have set the switch, so it is put back to 0
    // for whatever reads the profile next.
    WriteProfileInt("Defaults", "LastBackupDontAsk", 0);
}

// Eight days reminds and seven does not, which fixes the limit at more than a week. Thirty days
// stays silent because of the switch, and the last text cannot be read as a date, so it counts as
// no reason to ask.
INSTANTIATE_TEST_SUITE_P(Stored, BackupReminder,
                         ::testing::Values(ReminderCase{nullptr, 8, false, true}, ReminderCase{nullptr, 7, false, false},
                                           ReminderCase{nullptr, 30, true, false},
                                           ReminderCase{"13/45/2020 x", 0, false, false}));

// The row has no LastBackup at all. The reminder fills it in without a message, so the first
// question can come only once a week has passed from then.
TEST_F(DatabaseCommandsTest, ANeverBackedUpDatabaseStartsItsWeekNow) {
    db.execute(R"(INSERT INTO "Reg Table" ("ProgID") VALUES ('QuorviaPL'))");
    view->BackupReminder();
    EXPECT_FALSE(scalar(R"(SELECT "LastBackup" FROM "Reg Table" WHERE "ProgID" = 'QuorviaPL')").empty());
    EXPECT_TRUE(shownMessages().empty());
}

}  // namespace
