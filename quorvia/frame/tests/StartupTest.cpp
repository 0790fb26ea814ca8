// The main program's start-up and shut-down, driven offscreen with scripted answers: a first run
// on an empty data folder, the log-in, the follow-up question, one copy per user, the command
// line, the help map, the About text and the database-location questions.
#include "platform/shell/ProgramFolder.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/ControlId.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/base/Profile.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/db/CleanExit.h"
#include "quorvia/db/DatabaseLocation.h"
#include "quorvia/db/ProgramLogs.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/tests/ArchiveBytes.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "quorvia/frame/AboutDlg.h"
#include "quorvia/frame/DatabaseLocator.h"
#include "quorvia/frame/HelpMap.h"
#include "quorvia/frame/MainFrame.h"
#include "quorvia/mainview/MainView.h"
#include "quorvia/admin/SecurityPage.h"
#include "shared/HelpPages.h"
#include "quorvia/frame/PellimarApp.h"
#include "quorvia/frame/SingleInstance.h"
#include "platform/testing/Regex.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Starts and ends the main program inside the test process, with its questions answered by
// closures instead of dialogs. The fixture installs hooks for the start-up questions, the report
// viewer and the database locator; they record into its members and answer from them. A typical
// test sets those answers and the stored profile, calls InitInstance, looks at the window,
// database and messages, and calls ExitInstance. Program state, user security and the shared
// database are global, so they are reset between tests and sometimes within one. Further tests
// cover the lock between copies, the command line, printing, help, the About text and auto-fill.
qv::RecordingMessageService& recorder() {
    return dynamic_cast<qv::RecordingMessageService&>(qv::messages());
}

// A private settings store, data folder, instance folder and desktop opener for each test.
class StartupFixture : public ::testing::Test {
protected:
    // Global state is cleared first, then the environment is pointed at the temporary folder, and
    // then the hooks are installed, because a start reads all three. The closures capture this
    // fixture, so they may not stay installed beyond its life; TearDown puts the former ones back.
    void SetUp() override {
        Program() = ProgramState{};
        UserSecurity() = CUserSecurity{};
        // A default database is then created below the temporary folder and not in the user's own
        // data folder.
        sandbox.setEnvironment("XDG_DATA_HOME", (folder.path() / "data").string());
        // Gives the running-copy lock a place of its own, so a copy of the program already running
        // on the machine does not turn the test's start away.
        sandbox.setEnvironment("QV_INSTANCE_DIR", folder.path().string());
        // The desktop's opener records what it was given instead of opening anything.
        opened = folder.file("opened.txt");
        // The script appends its first argument as one line, so several openings add up in the
        // same file.
        const fs::path opener = folder.file("opener.sh");
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
        // The file was made without the right to execute, and the program has to be able to start
        // it.
        fs::permissions(opener, fs::perms::owner_all);
        sandbox.setEnvironment("QV_DESKTOP_OPEN", opener.string());

        StartupUi ui;
        ui.screenWidth = [this] { return screenWidth; };
        ui.tipAtStartup = [this](QWidget*) { ++tipsShown; };
        // Notes the current group at the moment the wizard is called, which a test could not read
        // afterwards if it changed later.
        ui.programSetup = [this](QWidget*) { setupGroups.push_back(Program().currentContract); };
        ui.followupQuestion = [this](const std::string& text) {
            questions.push_back(text);
            return followupAnswer;
        };
        // Read at the time of the call, so a test may set it after SetUp. No value stands for a
        // cancelled log-in.
        ui.userLogin = [this] { return login; };
        ui.askPassword = [](const std::string&) { return std::optional<std::string>(); };
        // The setter hands back the hooks it replaces, which TearDown needs.
        previousUi = SetStartupUi(ui);
        previousViewer = qv::InstallReportViewer([this](const qv::ReportRequest& request) {
            // File and selection are joined with a bar, so a test compares a whole request as one
            // string.
            previews.push_back(request.reportFile + "|" + request.selection);
        });
        DatabaseLocatorUi locator;
        locator.askChangeLocation = [this](const std::string& text) {
            accessQuestions.push_back(text);
            return changeLocation;
        };
        // Hands out the prepared choices from first to last; once they are used up, the answer is
        // that of a cancelled file box. This also ends a question that would otherwise be
        // repeated.
        locator.chooseFile = [this]() -> std::optional<std::string> {
            if (choices.empty()) return std::nullopt;
            std::string next = choices.front();
            choices.erase(choices.begin());
            return next;
        };
        previousLocator = SetDatabaseLocatorUi(locator);
    }
    void TearDown() override {
        SetStartupUi(previousUi);
        qv::InstallReportViewer(previousViewer);
        SetDatabaseLocatorUi(previousLocator);
        // The database file lies in the temporary folder, which is removed when the fixture is
        // destroyed, so the connection is closed before that.
        SharedDatabase().close();
        Program() = ProgramState{};
    }

    // A copy of an installed database at path, with the profile pointing at it.
    fs::path configuredDatabase() {
        // Makes the start an ordinary one: the profile already names an existing database, so none
        // has to be created. Tests that need rows add them through a connection of their own,
        // before the program opens the file.
        const fs::path path = folder.file("QvData.mdb");
        qv::test::copyInstalledDatabase(path);
        WriteProfileString("Defaults", "Database", path.string());
        WriteProfileInt("Defaults", "DBUpdated", 5);
        return path;
    }
    // A configured database with one claim whose follow-up date has passed.
    fs::path databaseWithOneDueClaim() {
        const fs::path path = configuredDatabase();
        // A local connection, closed on return, so the program later opens the file without this
        // one in the way.
        qv::Database db;
        db.open(path);
        db.execute("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"ContractID\") VALUES ('Doe', 0)");
        // The patient's new id ties the claim to it. The date in 2001 has passed whenever the test
        // runs.
        db.execute("INSERT INTO \"Claim Form Table\" (\"PatientID\", \"dtmFollowUp\") VALUES (" +
                   std::to_string(db.lastInsertId()) + ", '2001-02-03 00:00:00')");
        return path;
    }
    // Adds the option or replaces its value, so it does not matter whether the installed database
    // already has it.
    void setGlobalOption(const fs::path& database, const std::string& name, const std::string& value) {
        qv::Database db;
        db.open(database);
        db.prepare("INSERT OR REPLACE INTO \"Global Options\" (\"GlobalOptionName\", \"GlobalOptionValue\") VALUES (?1, ?2)")
            .bind(1, name)
            .bind(2, value)
            .exec();
    }
    // The openers run in the background: wait (a while at most) until `expected` have written.
    std::vector<std::string> openedTargets(std::size_t expected) {
        std::vector<std::string> lines;
        // At most 250 waits of 20 milliseconds, five seconds in all. The file is read from its
        // start in each round and the lines are cleared first, so nothing is counted twice. When
        // time runs out, the lines found so far are returned and the caller checks their number.
        for (int i = 0; i < 250 && lines.size() < expected; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            lines.clear();
            std::ifstream in(opened);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        return lines;
    }

    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder folder;
    fs::path opened;
    // Wide enough for the program's limit of 700; the test of that limit lowers it.
    int screenWidth = 1024;
    int tipsShown = 0;
    std::vector<std::string> setupGroups;  // the current group each time the setup wizard ran
    // Tests that want the follow-up report set IDYES before the start.
    int followupAnswer = IDNO;
    std::vector<std::string> previews;
    std::vector<std::string> questions;
    // Left empty, the log-in counts as cancelled.
    std::optional<std::pair<std::string, std::string>> login;
    bool changeLocation = false;
    std::vector<std::string> choices;
    std::vector<std::string> accessQuestions;
    StartupUi previousUi;
    qv::ReportViewer previousViewer;
    DatabaseLocatorUi previousLocator;
};

// Nothing is configured, so the start has to make its own database, name it in the profile and
// show the frame on a blank patient. The second half checks that the exit takes back the
// workstation's registration and stores the values the next start reads.
TEST_F(StartupFixture, FirstRunCreatesTheDefaultDatabaseAndShowsTheFrame) {
    CPellimarApp app({});
    ASSERT_TRUE(app.InitInstance());
    const fs::path database = folder.path() / "data" / "orvel-suite" / "Quorvia" / "QvData.mdb";
    EXPECT_TRUE(fs::exists(database));
    struct stat info {};
    ASSERT_EQ(::stat(database.parent_path().c_str(), &info), 0);
    // The folder has to be open to its owner alone. The mask drops the file type bits that stat
    // reports along with the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(Program().databasePath, database.string());
    EXPECT_EQ(GetProfileString("Defaults", "Database"), database.string()) << "named for the other programs";
    EXPECT_EQ(Program().programUserName.empty(), false);
    EXPECT_FALSE(UserSecurity().bSecurityEnabled);
    EXPECT_EQ(tipsShown, 1);

    CMainFrame* frame = app.mainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // The caption follows the view: the blank new patient of the start, then the program.
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("New Patient"))) << frame->windowTitle().toStdString();
    EXPECT_TRUE(frame->windowTitle().endsWith(QStringLiteral(" - Quorvia")));
    // Equal limits would mean a frame of fixed width.
    EXPECT_LT(frame->minimumWidth(), frame->maximumWidth()) << "the frame can be resized";
    for (int id : {CMainFrame::ID_FILE_NEW, CMainFrame::ID_FILE_PRINT_SETUP, CMainFrame::ID_APP_EXIT,
                   CMainFrame::ID_HELP_FINDER, CMainFrame::ID_TIP_OF_THE_DAY, CMainFrame::ID_APP_ABOUT}) {
        EXPECT_NE(frame->commandAction(id), nullptr) << id;
    }
    EXPECT_EQ(frame->commandAction(CMainFrame::ID_TIP_OF_THE_DAY)->text(), QStringLiteral("Tip of the &Day..."));
    // The main view is the client area, on a blank new patient, and its commands are the frame's.
    ASSERT_NE(frame->mainView(), nullptr);
    EXPECT_EQ(frame->centralWidget(), frame->mainView());
    EXPECT_TRUE(frame->mainView()->IsNewPatient());
    EXPECT_NE(frame->commandAction(CMainView::ID_NEW_PATIENT), nullptr);
    // Electronic Claims opens the export dialog.
    EXPECT_TRUE(frame->mainView()->IsCommandEnabled(CMainView::ID_ELECTRONIC_CLAIMS));
    EXPECT_TRUE(frame->mainView()->IsCommandEnabled(CMainView::ID_ELECTRONIC_CLAIMS_BAR));

    // The workstation is registered while the program runs.
    qv::Statement rows = SharedDatabase().prepare("SELECT count(*) FROM \"User Table\" WHERE \"bQuorvia\" = 1");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.getInt64(0), 1);
    // Lets go of the finished query, so that it does not hold the shared database when the exit
    // closes it.
    rows = qv::Statement();
    // A new database location is logged.
    EXPECT_NE(qv::test::readFileBytes(DBLocationLogPath()).find("\"" + database.string() + "\"\r\n"), std::string::npos);

    // A known group, so the value that the exit writes to the profile can be compared.
    Program().currentContract = "0";
    app.ExitInstance();
    EXPECT_EQ(GetProfileString("Defaults", "PreviousDatabase", "?"), database.string());
    EXPECT_EQ(GetProfileString("Defaults", "ContractID", "?"), "0");
    // ExitInstance is done with the shared connection by now, so the file is opened afresh to see
    // what was really left in it.
    qv::Database check;
    check.open(database);
    qv::Statement left = check.prepare("SELECT count(*) FROM \"User Table\"");
    ASSERT_TRUE(left.step());
    EXPECT_EQ(left.getInt64(0), 0);
}

// A user's first start takes the database the machine's installation names, once; a machine
// without one is the ordinary case, and one whose key names none says so.
TEST_F(StartupFixture, TheFirstStartCopiesTheMachineWideDatabaseOnce) {
    // Its name differs from the file configuredDatabase makes, so the path alone tells which of
    // the two a start took.
    const fs::path installed = folder.file("Installed.mdb");
    qv::test::copyInstalledDatabase(installed);
    const qv::SettingsStore machine(qv::SettingsRoot::LocalMachine);
    const std::string key = "SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults";
    ASSERT_TRUE(machine.write(key, "Database", installed.string()));
    {
        CPellimarApp app({});
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(Program().databasePath, installed.string());
        // The mark that the copy was made. The next start finds it and leaves the user's own
        // choice alone.
        EXPECT_EQ(GetProfileInt("Defaults", "RegCopied", 0), 1);
        app.ExitInstance();
    }
    // Copied once: a database the user chose since stays.
    const fs::path chosen = configuredDatabase();
    {
        CPellimarApp app({});
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(Program().databasePath, chosen.string());
        app.ExitInstance();
    }
    // Clearing the mark makes the start look at the machine's settings again. The key is still
    // there but its value is not, so the start reports that and goes on with the database chosen
    // before.
    WriteProfileInt("Defaults", "RegCopied", 0);
    ASSERT_TRUE(machine.deleteValue(key, "Database"));
    CPellimarApp app({});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(Program().databasePath, chosen.string());
    ASSERT_FALSE(recorder().shown().empty());
    EXPECT_EQ(recorder().shown().front().text, "The system cannot find the file specified.");
    app.ExitInstance();
}

TEST_F(StartupFixture, TheSetupWizardRunsOnTheFirstRunOnlyAndForGroupZero) {
    configuredDatabase();
    // A group other than 0, to show that the first run sets it aside for the wizard.
    WriteProfileString("Defaults", "ContractID", "3");
    {
        CPellimarApp app({});
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(setupGroups, std::vector<std::string>{"0"});
        // The default of -1 tells a value that was not written from one that was.
        EXPECT_EQ(GetProfileInt("Defaults", "FirstRun", -1), 1);
        EXPECT_EQ(Program().currentContract, "0");
        app.ExitInstance();
    }
    // The first exit stored its current group, 0, so the 3 has to be written again to see whether
    // an ordinary start keeps it.
    WriteProfileString("Defaults", "ContractID", "3");
    CPellimarApp again({});
    ASSERT_TRUE(again.InitInstance());
    EXPECT_EQ(setupGroups.size(), 1u) << "not a second time";
    EXPECT_EQ(Program().currentContract, "3");
    again.ExitInstance();
}

TEST_F(StartupFixture, SecondCopyEndsAndLeavesTheRunningCopysSettingsAlone) {
    CPellimarApp first({});
    ASSERT_TRUE(first.InitInstance());
    // An exit writes both of these values. Giving them contents that no start here would produce
    // shows whether the second copy's exit touched them.
    WriteProfileString("Defaults", "ContractID", "7");
    WriteProfileString("Defaults", "PreviousDatabase", "/srv/kept.mdb");
    const std::size_t before = recorder().shown().size();
    {
        CPellimarApp second({});
        EXPECT_FALSE(second.InitInstance());
        // The refused start is still followed by ExitInstance, and it is this call that must not
        // save settings or clear the running copy's open mark.
        second.ExitInstance();
    }
    ASSERT_EQ(recorder().shown().size(), before + 1) << "the second copy says why it ends";
    EXPECT_EQ(recorder().shown().back().text,
              "Quorvia is already running for this user; its window has been brought to the front.");
    EXPECT_EQ(GetProfileString("Defaults", "ContractID", "?"), "7");
    EXPECT_EQ(GetProfileString("Defaults", "PreviousDatabase", "?"), "/srv/kept.mdb");
    // The running copy's open mark stays: were it killed now, the next start would check the file.
    const std::string database = Program().databasePath;
    // True as long as the mark of an open database stands. The first copy is still running, so it
    // has to stand; its own exit below removes it.
    EXPECT_TRUE(FullCheckNeededAtOpen(database, false));
    first.ExitInstance();
    EXPECT_FALSE(FullCheckNeededAtOpen(database, false)) << "a clean end spares the next start the full check";
}

TEST_F(StartupFixture, SecondCopyWhoseRunningCopyDoesNotAnswerSaysSo) {
    configuredDatabase();
    // A copy still starting: it holds the lock but listens for nobody yet.
    SingleInstance starting(QString::fromStdString(folder.path().string()));
    ASSERT_TRUE(starting.acquire());
    const std::size_t before = recorder().shown().size();
    CPellimarApp second({});
    EXPECT_FALSE(second.InitInstance());
    second.ExitInstance();
    ASSERT_EQ(recorder().shown().size(), before + 1);
    EXPECT_EQ(recorder().shown().back().text,
              "Quorvia is already running for this user, but it did not answer.  Wait until it has started, or close "
              "it, before starting it again.");
}

// A socket's address holds little over a hundred bytes. A runtime folder deeper than that still
// keeps one running copy, through a private folder under the temporary folder; where none can be
// used, the start says so in plain words.
TEST(SingleInstanceGuard, ARuntimeFolderTooDeepForASocketStillFindsTheRunningCopyOrSaysWhy) {
    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder shortTemp("qv");
    // One folder name of 110 characters is allowed by the file system, but the path with it is
    // already longer than a socket address can hold.
    const QString deep = QString::fromStdString((shortTemp.path() / std::string(110, 'r')).string());
    ASSERT_TRUE(QDir().mkpath(deep));
    sandbox.setEnvironment("TMPDIR", shortTemp.path().string());
    {
        SingleInstance running(deep);
        ASSERT_TRUE(running.acquire());
        ASSERT_TRUE(running.listen([] {})) << running.problem().toStdString();
        EXPECT_TRUE(running.socketPath().startsWith(QString::fromStdString(shortTemp.path().string()) + "/quorvia-"));
        // Given the same deep folder, the second object arrives at the same fallback as the first.
        // If it did not, it would be refused the lock but find nobody to ask.
        SingleInstance second(deep);
        EXPECT_FALSE(second.acquire());
        EXPECT_TRUE(second.runningCopyAsked());
    }
    // The temporary folder too deep as well: nothing to fall back on.
    sandbox.setEnvironment("TMPDIR", deep.toStdString());
    SingleInstance running(deep);
    // The lock can still be taken, since the length of the path matters for the socket and not for
    // the lock. The trouble shows in listen, and problem then carries the text for the user.
    ASSERT_TRUE(running.acquire());
    EXPECT_FALSE(running.listen([] {}));
    EXPECT_TRUE(running.problem().startsWith(
        "Quorvia cannot start: the path of its private runtime folder " + deep + " is too long for the socket"))
        << running.problem().toStdString();
}

// Each case gives the stored printer, what the profile holds after the start and what it holds
// after the exit. A printer that cannot be found is marked with Error at the start, and the exit
// leaves that mark.
TEST_F(StartupFixture, LastPrinterIsRestoredOrMarkedAndSavedAtExit) {
    // The printer the framework selects when nothing is restored (none at all offscreen).
    const std::string framework = QPrinter().printerName().toStdString();
    struct Case {
        const char* stored;
        std::string afterStart, afterExit;
    };
    // The case with nothing stored comes first, while the profile has no such value yet, so the
    // start leaves the default of a question mark. The later cases write their own value over
    // whatever an earlier exit saved.
    const Case cases[] = {
        {"", "?", framework.empty() ? "?" : framework},
        {"Error", "Error", "Error"},
        {"No Such Printer 4711", "Error", "Error"},
    };
    configuredDatabase();
    for (const Case& c : cases) {
        // An empty string here means that the value is not written at all, which differs from
        // storing an empty name.
        if (*c.stored != '\0') WriteProfileString("Defaults", "Last Printer", c.stored);
        CPellimarApp app({});
        ASSERT_TRUE(app.InitInstance()) << c.stored;
        EXPECT_EQ(GetProfileString("Defaults", "Last Printer", "?"), c.afterStart) << c.stored;
        app.ExitInstance();
        EXPECT_EQ(GetProfileString("Defaults", "Last Printer", "?"), c.afterExit) << c.stored;
        // TearDown runs once, after the loop, so the state one start leaves behind is cleared here
        // before the next.
        Program() = ProgramState{};
    }
}

TEST_F(StartupFixture, ScreenNarrowerThan700PixelsIsRefused) {
    // The limit itself is accepted: 700 passes and 699 does not. The rest of the test starts the
    // program at 699 and expects a refusal with a message.
    EXPECT_TRUE(ScreenWideEnough(700));
    EXPECT_FALSE(ScreenWideEnough(699));
    screenWidth = 699;
    CPellimarApp app({});
    EXPECT_FALSE(app.InitInstance());
    const auto shown = recorder().shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "This program requires 800x600 screen resolution or higher.  Please adjust your "
                                 "display settings and try again.");
    app.ExitInstance();
}

TEST_F(StartupFixture, CancelledLoginEndsAndIsLogged) {
    const fs::path database = configuredDatabase();
    setGlobalOption(database, "Enable Access Log", "True");
    // Lies beside the database and turns on the program's own log-in. The fixture's login holds no
    // value, so the hook answers as if the user had cancelled.
    std::ofstream(folder.file("settings.ini")) << "[Status]\nEnabled=1\nUseQuorviaLogin=1\n";
    CPellimarApp app({});
    EXPECT_FALSE(app.InitInstance());
    app.ExitInstance();
    const std::string log = qv::test::readFileBytes(folder.file("AccessLog.txt"));
    // The first two fields of a log line; both are the log-on name here, because no program user
    // has logged in. Each line is checked with its closing carriage return and line feed.
    const std::string who = "\"" + Program().logonName + "\",\"" + Program().logonName + "\",";
    EXPECT_NE(log.find(who + "\"Login with Quorvia user name cancelled.\"\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(who + "\"Quorvia closed.\"\r\n"), std::string::npos) << log;
}

TEST_F(StartupFixture, LegacyCodeFilesBesideTheDatabaseAreImportedOnceWithTheLibrariesInstalled) {
    const fs::path database = configuredDatabase();
    // The fields of an archived line are separated by tabs. The two files use different upper and
    // lower case in their names, and both have to be found.
    std::ofstream(folder.file("CPT.dat"), std::ios::binary)
        << qvtest::archivedList({qvtest::archived("99213\t75\t60\t15\tVisit")});
    std::ofstream(folder.file("modifier.DAT"), std::ios::binary) << qvtest::archivedList({qvtest::archived("25\tSeparate")});
    CPellimarApp app({});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(GetProfileInt("Defaults", "LibsUpdated", -1), 1);
    // Puts both counts into one text, so that 1,1 means one procedure code and one modifier were
    // imported.
    qv::Statement codes = SharedDatabase().prepare(
        "SELECT (SELECT count(*) FROM \"Procedure Code Library\") || ',' || "
        "(SELECT count(*) FROM \"Code Libraries\" WHERE \"LibField\" = 'Modifier')");
    ASSERT_TRUE(codes.step());
    EXPECT_EQ(codes.getText(0), "1,1");
    // Releases the query before the exit closes the shared database.
    codes = qv::Statement();
    for (int id : {CMainView::ID_PAYER_LIBRARY, CMainView::ID_PHYSICIAN_LIBRARY, CMainView::ID_PROCEDURE_LIBRARY,
                   CMainView::ID_OTHER_CODE_LIBRARIES})
        EXPECT_TRUE(app.mainFrame()->mainView()->IsCommandEnabled(id)) << id;
    app.ExitInstance();
}

TEST_F(StartupFixture, OptionsAndAutoFillLibrariesAreInstalledAndTheLegacyAutoFillImportRunsOnce) {
    configuredDatabase();
    CPellimarApp app({});
    ASSERT_TRUE(app.InitInstance());
    // A start leaves 0 here; the default of -1 would show that it had written nothing.
    EXPECT_EQ(GetProfileInt("Defaults", "ImportAutoFill", -1), 0);
    for (int id : {CMainView::ID_OPTIONS, CMainView::ID_AUTOFILL_LIBRARIES})
        EXPECT_TRUE(app.mainFrame()->mainView()->IsCommandEnabled(id)) << id;
    app.ExitInstance();
}

// Three claims are stored, with follow-up dates in 2001, 2002 and 2999. Two of them are due, so
// the question has to speak of 2 claims.
TEST_F(StartupFixture, FollowupQuestionCountsDueClaimsAndCanBeSwitchedOff) {
    const fs::path database = configuredDatabase();
    {
        qv::Database db;
        db.open(database);
        db.execute("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"ContractID\") VALUES ('Doe', 0)");
        const std::string patient = std::to_string(db.lastInsertId());
        db.execute("INSERT INTO \"Claim Form Table\" (\"PatientID\", \"dtmFollowUp\") VALUES (" + patient +
                   ", '2001-02-03 00:00:00'), (" + patient + ", '2002-02-03 00:00:00'), (" + patient +
                   ", '2999-01-01 00:00:00')");
    }
    // The answer carries two things in one number: the button pressed and the ticked box for not
    // being asked again. The start has to separate them, so No shows no report and the box turns
    // the question off in the profile.
    followupAnswer = IDNO | static_cast<int>(EMB_DONT_ASK_AGAIN);
    CPellimarApp app({});
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "You have 2 claims to followup on.  Do you want to view the claims for followup?");
    EXPECT_EQ(GetProfileInt("Defaults", "ShowFollowupReport", 1), 0);
    EXPECT_TRUE(previews.empty());
    app.ExitInstance();
}

TEST_F(StartupFixture, TheStartupReportWindowIsTheViewerWhileTheProgramRuns) {
    const fs::path database = databaseWithOneDueClaim();
    // Takes away the fixture's viewer, so that the one the program installs for itself at the
    // start is the one used.
    qv::InstallReportViewer(nullptr);
    std::vector<std::string> shown;
    std::vector<QPrinter*> printers;
    // Setting empty hooks is a way to get the present ones back. The preview hook is added to them
    // and the whole set is installed again, so the other answers stay as SetUp made them.
    StartupUi ui = SetStartupUi(StartupUi{});
    ui.reportPreview = [&](const qv::ReportRequest& request, QPrinter* printer) {
        shown.push_back(request.reportFile);
        printers.push_back(printer);
    };
    SetStartupUi(ui);
    followupAnswer = IDYES;
    CPellimarApp app({});
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(shown, std::vector<std::string>{database.parent_path().string() + "/Followup.Special.rpt"});
    // Compared by address: the preview has to get the program's own printer and not a copy with
    // other settings.
    EXPECT_EQ(printers, std::vector<QPrinter*>{&app.printer()});
    EXPECT_TRUE(qv::ReportsAvailable());
    app.ExitInstance();
    // The viewer belongs to the running program, so after the exit no report may be offered.
    EXPECT_FALSE(qv::ReportsAvailable());
}

TEST_F(StartupFixture, FollowupYesPreviewsTheReportAndNoViewerMeansNoQuestion) {
    const fs::path database = databaseWithOneDueClaim();
    followupAnswer = IDYES;
    {
        CPellimarApp app({});
        ASSERT_TRUE(app.InitInstance());
        app.ExitInstance();
    }
    // Exactly one request, naming the report beside the database and selecting claims whose date
    // is today or earlier.
    EXPECT_EQ(previews, (std::vector<std::string>{
                            database.parent_path().string() + "/Followup.Special.rpt|"
                            "{Claim Form Table.dtmFollowUp} <= CurrentDate"}));

    // With no viewer and no preview hook there is nothing to show a report with, so the question
    // would be pointless and is left out. The option stays on, so the question can return once
    // there is a viewer.
    qv::InstallReportViewer(nullptr);
    // The first start in this test asked its question, which must not be mistaken for one from the
    // second.
    questions.clear();
    CPellimarApp app({});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(GetProfileInt("Defaults", "ShowFollowupReport", 1), 1);
    app.ExitInstance();
}

// The running program with one unbilled claim of one line on its claim page, printed from the
// frame's Print command into a PDF file: the print dialog is answered as it opens.
class PrintFromClaimPage : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        const fs::path path = configuredDatabase();
        // Fixed ids, 31 for the patient and 310 for the claim, let the helpers below name them
        // without a search. The connection closes at the end of SetUp, before a test starts the
        // program.
        qv::Database db;
        db.open(path);
        db.execute("INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"PatientFirstName\", "
                   "\"ContractID\") VALUES (31, 'Doe', 'Jo', 0);"
                   "INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\", \"ClaimStatus\") "
                   "VALUES (310, 31, 0, 'Unbilled');"
                   "INSERT INTO \"Billing Item Table\" (\"PatientID\", \"ClaimID\", \"FromDate\", \"CPT\", "
                   "\"Charges\", \"Days\", \"PrintLineItem\") VALUES (31, 310, '2026-01-05', '99213', 750000, 1, '-1');");
    }
    // Shows the claim on the claim page of a started program.
    CMainView* showClaim(CPellimarApp& app) {
        // The patient is loaded first and then its claim; the checks make sure the claim page is
        // the one in front, since Print acts on what is shown.
        CMainView* view = app.mainFrame()->mainView();
        view->LoadPatient("31", true);
        EXPECT_TRUE(view->ShowClaim("310", 31, false));
        EXPECT_EQ(view->CurrentPage(), CMainView::PageClaim);
        return view;
    }
    // Answers the next print dialog: OK prints into pdf (typed over the fresh name it offers), else Cancel.
    void answerPrintDialog(bool ok) {
        // Has to be called before the command that opens the dialog. The command does not return
        // while the dialog is open, but the dialog's own event loop runs this timer, and by then
        // the dialog is the active modal window.
        QTimer::singleShot(0, [this, ok] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            // Without a print dialog nothing is counted, so the test's check for one dialog fails.
            if (dialog == nullptr) return;
            ++printDialogs;
            // The field is there when the dialog prints to a file. Writing the test's path into it
            // replaces the name the dialog proposes.
            if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
                file->setText(QString::fromStdString(pdf.string()));
            }
            ok ? dialog->accept() : dialog->reject();
        });
    }
    // Reads what the user sees. Comparing it with storedStatus, which asks the database, shows
    // whether the page was loaded again after printing.
    std::string shownStatus(CMainView* view) {
        auto* status = qv::ui::findControl<QComboBox>(view, claims::ids::ClaimStatus);
        return status != nullptr ? status->currentText().toStdString() : "(no status control)";
    }
    std::string storedStatus() {
        qv::Statement read = SharedDatabase().prepare("SELECT \"ClaimStatus\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = 310");
        return read.step() ? read.getText(0) : std::string();
    }

    // Made from the base fixture's folder, which exists by then because base members are built
    // before those of this class.
    fs::path pdf = folder.file("claim.pdf");
    int printDialogs = 0;
};

TEST_F(PrintFromClaimPage, PrintedClaimIsShownAgainWithItsNewStatus) {
    struct Case {
        bool ok;
        const char* status;   // stored and shown afterwards
    };
    // The cancelled print comes first, because it leaves the claim unbilled and makes no file. The
    // other way round, the claim would already be submitted and the PDF would already exist.
    for (const Case c : {Case{false, "Unbilled"}, Case{true, "Submitted"}}) {
        CPellimarApp app({});
        ASSERT_TRUE(app.InitInstance());
        CMainView* view = showClaim(app);
        ASSERT_EQ(shownStatus(view), "Unbilled");
        // Printing to a file needs no installed printer, so the test also works on a machine
        // without one.
        app.printer().setOutputFormat(QPrinter::PdfFormat);
        app.printer().setOutputFileName(QString::fromStdString(pdf.string()));
        answerPrintDialog(c.ok);
        view->UpdateCommands();   // as the Claim menu does when it opens
        app.mainFrame()->commandAction(CMainView::ID_FILE_PRINT)->trigger();
        EXPECT_EQ(printDialogs, 1);
        EXPECT_EQ(storedStatus(), c.status) << "printed: " << c.ok;
        EXPECT_EQ(shownStatus(view), c.status) << "printed: " << c.ok;
        EXPECT_EQ(fs::exists(pdf), c.ok);
        // Loading the claim again after printing must not lose the user's place.
        EXPECT_EQ(view->SelectedClaimID(), 310);
        app.ExitInstance();
        // The next round expects one dialog of its own.
        printDialogs = 0;
    }
}

TEST_F(StartupFixture, MissingConfiguredDatabaseAsksAndEndsWithoutTheOpenBox) {
    // The folder does not exist either. changeLocation is left at false, so the one question is
    // answered with No and the start ends without a file box.
    WriteProfileString("Defaults", "Database", (folder.path() / "gone" / "QvData.mdb").string());
    CPellimarApp app({});
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(accessQuestions.size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this checks how
    // the text begins and leaves its remainder open.
    EXPECT_EQ(accessQuestions[0].rfind("Could not access the Quorvia database located at:\n" +
                                           (folder.path() / "gone" / "QvData.mdb").string() +
                                           "\n\nThe most likely cause is the network or server is down.",
                                       0),
              0u);
    EXPECT_TRUE(recorder().shown().empty());
    EXPECT_TRUE(Program().databasePath.empty());
    app.ExitInstance();
    // No database was opened, so the exit must not name one as the previous database; the default
    // shows that nothing was written.
    EXPECT_EQ(GetProfileString("Defaults", "PreviousDatabase", "?"), "?");
}

TEST_F(StartupFixture, ChosenFileIsStoredEvenWhenItDoesNotExist) {
    const std::string start = (folder.path() / "a.mdb").string();
    const std::string typed = (folder.path() / "typed.mdb").string();
    WriteProfileString("Defaults", "Database", start);
    changeLocation = true;
    // One choice for two questions. The first file is missing, so the question comes and the typed
    // name is chosen. That file is missing too, so the question comes again, now with the new
    // path, and the empty list then acts as a cancelled file box. The result is an empty path.
    choices = {typed};
    EXPECT_EQ(GetDatabasePath(), "");
    EXPECT_EQ(accessQuestions.size(), 2u);
    EXPECT_NE(accessQuestions[1].find(typed), std::string::npos);
    EXPECT_EQ(GetProfileString("Defaults", "Database"), typed);
    // The path in use before the change is kept as well; the About box shows it as the previous
    // database.
    EXPECT_EQ(GetProfileString("Defaults", "LastDifferentDatabase"), start);
    EXPECT_NE(qv::test::readFileBytes(DBLocationLogPath()).find("\"" + typed + "\"\r\n"), std::string::npos);
}

// One command line with what it has to leave in the program's state. Fields with defaults stand
// last, so most cases can leave them out.
struct SwitchCase {
    std::vector<const char*> arguments;
    const char* password;
    bool checkDatabase = false;
    const char* standardInput = "";
    const char* environment = nullptr;   // the password variable; unset when null
};
class CommandLineSwitches : public ::testing::TestWithParam<SwitchCase> {};
TEST_P(CommandLineSwitches, OnlyThePasswordSwitchInAnyCaseAndTheExactCheckDatabaseCount) {
    Program() = ProgramState{};
    const char* variable = qv::kDatabasePasswordVariable;
    if (GetParam().environment) {
        ::setenv(variable, GetParam().environment, 1);
    } else {
        ::unsetenv(variable);
    }
    QStringList arguments;
    for (const char* argument : GetParam().arguments) arguments << QString::fromUtf8(argument);
    // Stands in for standard input, from which the password is read when a lone dash follows the
    // password switch.
    std::istringstream input(GetParam().standardInput);
    // Returns nothing to compare: the results go into the global program state, which is why that
    // state is cleared before and after.
    CPellimarCommandLineInfo::ParseArguments(arguments, input);
    EXPECT_EQ(Program().databasePassword, GetParam().password);
    EXPECT_EQ(Program().checkDatabase, GetParam().checkDatabase);
    EXPECT_EQ(std::getenv(variable), nullptr) << "programs started later would inherit the password";
    Program() = ProgramState{};
}
// The cases fix the finer rules. The password switch works with a slash, a dash or nothing in
// front and in any case, while checkdatabase in small letters is not recognised. The word after
// the password switch is taken as its value even if it is CheckDatabase, and /Other loses its
// slash. With the switch given twice, the second value wins. A lone dash takes the first line of
// input without its line end. The environment is used when the command line gives no password.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineSwitches,
    ::testing::Values(SwitchCase{{"/DBPassword", "word"}, "word", false}, SwitchCase{{"-DBPassword", "word"}, "word", false},
                      SwitchCase{{"DBPassword", "word"}, "word", false}, SwitchCase{{"/dbpassword", "word"}, "word", false},
                      SwitchCase{{"x", "/DBPassword"}, "", false},
                      SwitchCase{{"/DBPassword", "one", "/DBPassword", "two"}, "two", false},
                      SwitchCase{{"/DBPassword", "/Other"}, "Other", false}, SwitchCase{{"file.mdb"}, "", false},
                      SwitchCase{{"/CheckDatabase"}, "", true}, SwitchCase{{"CheckDatabase", "-DBPassword", "w"}, "w", true},
                      SwitchCase{{"-DBPassword", "w", "-CheckDatabase"}, "w", true},
                      SwitchCase{{"/checkdatabase"}, "", false},
                      SwitchCase{{"/DBPassword", "CheckDatabase"}, "CheckDatabase", false},
                      SwitchCase{{"/DBPassword", "-"}, "s3cret word", false, "s3cret word\r\nnext line\n"},
                      SwitchCase{{"/DBPassword", "-"}, "", false, ""},
                      SwitchCase{{"-", "x"}, "", false, "unread\n"},
                      SwitchCase{{}, "from env", false, "", "from env"},
                      SwitchCase{{"/DBPassword", "word"}, "word", false, "", "from env"},
                      SwitchCase{{"/DBPassword", "-"}, "typed", false, "typed", "from env"}));

// The switch counts in small letters too, but it needs a slash or dash in front: the bare word
// Embedding is not one.
TEST(AutomationSwitch, KeepsTheTipAway) {
    EXPECT_TRUE(CPellimarCommandLineInfo::HasAutomationSwitch({QStringLiteral("/embedding")}));
    EXPECT_TRUE(CPellimarCommandLineInfo::HasAutomationSwitch({QStringLiteral("-Automation")}));
    EXPECT_FALSE(CPellimarCommandLineInfo::HasAutomationSwitch({QStringLiteral("Embedding")}));
}

TEST(HelpMapTable, HoldsTheEightyFivePairsInOrder) {
    ASSERT_EQ(HelpMap().size(), 85u);
    EXPECT_EQ(HelpMap().front(), std::make_pair(166, 963));
    EXPECT_EQ(HelpMap().back(), std::make_pair(316, 1300));
    // Looks up the help topic by dialog number. Dialog 999 is not in the table and gives no topic,
    // and no topic leads to the contents page.
    EXPECT_EQ(HelpTopicForDialog(201), 946);
    EXPECT_EQ(HelpTopicForDialog(245), 1024);
    EXPECT_EQ(HelpTopicForDialog(132), 1289);
    EXPECT_EQ(HelpTopicForDialog(999), std::nullopt);
    EXPECT_EQ(HelpPage(std::nullopt).filename(), "index.html");
}

TEST(HelpMapTable, TheSecurityPagesTopicSaysVaultryChangesTheDatabasePassword) {
    // Follows the whole way from the dialog's number through the map to the shipped page, so a
    // change to any of the three shows up here.
    const fs::path page = HelpPage(fs::path(QV_SHIPPED_DATA) / "help", HelpTopicForDialog(CSecurityPropPage::IDD));
    EXPECT_EQ(page.filename(), "topic-916.html");
    const std::string text = qv::test::readFileBytes(page);
    EXPECT_NE(text.find("Vaultry, the database utility installed beside Quorvia, sets, changes and removes the database password."),
              std::string::npos);
    EXPECT_NE(text.find("<code>vaultry /ChangePassword</code>"), std::string::npos);
}

TEST_F(StartupFixture, HelpOpensTheTopicPageOfTheDialogOrTheContents) {
    const fs::path help = qv::programFolder() / "help";
    // The pages are put into the program's own help folder, because that is where WinHelp looks.
    // The start is not needed for this, so InitInstance is not called.
    fs::create_directories(help);
    std::ofstream(help / "index.html") << "<html></html>";
    std::ofstream(help / "topic-946.html") << "<html></html>";
    CPellimarApp app({});
    // The dialog number is passed with 0x20000 added. Dialog 201 belongs to topic 946 and so opens
    // topic-946.html; dialog 999 on the next line has no topic and opens index.html.
    app.WinHelp(0x20000 + 201, 1);
    app.WinHelp(0x20000 + 999, 1);
    app.WinHelp(0x20000 + 201, 2);   // only the context command is served
    const auto targets = openedTargets(2);
    // Removed before the checks, since a failed ASSERT would leave the test and the folder would
    // stay behind for later tests.
    fs::remove_all(help);
    ASSERT_EQ(targets.size(), 2u);
    // The two openers may finish in either order.
    EXPECT_NE(std::find(targets.begin(), targets.end(), (help / "topic-946.html").string()), targets.end());
    EXPECT_NE(std::find(targets.begin(), targets.end(), (help / "index.html").string()), targets.end());
}

TEST_F(StartupFixture, AboutTextNamesTheDatabaseAndThePreviousOne) {
    Program().salesContact = "Sales\nLine";
    Program().supportContact = "Help";
    // Sets the path without opening a file, which is enough because the text just names it.
    SetDatabasePathInMemory("/srv/q/QvData.mdb");
    const std::string notice = "Copyright (C) Orvel Consulting. All rights reserved.";
    // No different database has been stored yet, so the text ends after the file name. The line
    // break inside the sales contact is kept as it is.
    EXPECT_EQ(CAboutDlg::VersionText(), "Quorvia  Release 39\n" + notice +
                                            "\n\nSales Contact:\nSales\nLine\n\nSupport Contact:\nHelp\n\nDatabase "
                                            "Filename:\n/srv/q/QvData.mdb\n\n");
    // With this value stored, the dialog built next adds a section for the previous database at
    // the end.
    WriteProfileString("Defaults", "LastDifferentDatabase", "/srv/old.mdb");
    CAboutDlg dialog;
    auto* text = qv::ui::findControl<QLabel>(&dialog, CAboutDlg::IDC_VERSION_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().endsWith(QStringLiteral("/srv/q/QvData.mdb\n\nPrevious Database:\n/srv/old.mdb\n\n")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quorvia"));
    ASSERT_NE(qv::ui::findControl(&dialog, CAboutDlg::IDC_DB_LOCATION_LOG), nullptr);
}

TEST_F(StartupFixture, AutoFillPartFillsOnlyAnEmptyPart) {
    const fs::path database = configuredDatabase();
    SetDatabasePathInMemory(database.string());
    // The program is not started in this test, so the shared database that the auto-fill entries
    // go into is opened by hand.
    SharedDatabase().open(database);
    CPellimarApp app({});
    // Parts are separated by tabs and counted from 0. Part 1 of Austin is empty, so tx goes in, in
    // capitals, after a tab.
    EXPECT_EQ(app.SetAutoFillPart("tx", 1, "Austin", "City, State, Zip"), "Austin\tTX");
    // Part 1 already holds OK, so the new text is not used.
    EXPECT_EQ(app.SetAutoFillPart("tx", 1, "Austin\tOK", "City, State, Zip"), "Austin\tOK");
    // Part 0 is the exception: it is replaced although it holds Austin, and the parts after it
    // stay.
    EXPECT_EQ(app.SetAutoFillPart("dallas", 0, "Austin\tTX\t78701", "City, State, Zip"), "DALLAS\tTX\t78701");
    // Part 6 does not exist in this three-part field, and the result is an empty text.
    EXPECT_EQ(app.SetAutoFillPart("tx", 6, "Austin", "City, State, Zip"), "");
    qv::Statement saved = SharedDatabase().prepare("SELECT count(*) FROM \"AutoFill Table\"");
    ASSERT_TRUE(saved.step());
    // The four calls together leave a single row in the table.
    EXPECT_EQ(saved.getInt64(0), 1);
}

}  // namespace
