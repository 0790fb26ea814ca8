// The monitor window offscreen, its controls found by name.
#include "utilities/qvmonitor/ui/frmMain.h"

#include "platform/db/Database.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/RecordingMessageService.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Drives the real window against a small database in a sandboxed folder, with the database path
// and the refresh rate in sandboxed settings. The fixture writes the database and its path first,
// since the window reads both in its constructor; a test that needs another state changes them
// before it creates the window. Controls are looked up by object name, and messages are recorded
// so that tests can count them and compare their text. One test puts in a message service of its
// own to imitate a timer tick during an open message.
constexpr const char* kDefaults = "SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults";

class MonitorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The lock row carries '{A1}', the ComputerID of desk, and is expected beneath that
        // workstation. Its patient number is -3 while Patient Table is empty; the load test
        // expects it to read "New Patient".
        qvtest::createDatabase(path(), "CREATE TABLE \"User Table\" (\"ComputerName\" TEXT, \"ComputerID\" TEXT, \"SessionStart\" TEXT);"
                   "CREATE TABLE \"Record Lock Table\" (\"lngPatientFID\" INTEGER PRIMARY KEY, \"strUserName\" TEXT, \"dtmLocked\" TEXT);"
                   "CREATE TABLE \"Patient Table\" (\"PatientID\" INTEGER PRIMARY KEY, \"PatientLastName\" TEXT, "
                   "\"PatientFirstName\" TEXT, \"PatientMI\" TEXT, \"PatientAccountNo\" TEXT);"
                   "INSERT INTO \"User Table\" VALUES ('desk', '{A1}', '2026-03-07 13:45:00');"
                   "INSERT INTO \"Record Lock Table\" VALUES (-3, '{A1}', '2026-03-07 14:00:00');");
        ASSERT_TRUE(store().write(kDefaults, "Database", path().string()));
    }
    std::filesystem::path path() const { return sandbox_.folder() / "QvData.mdb"; }
    static qv::SettingsStore store() { return qv::SettingsStore(qv::SettingsRoot::CurrentUser); }
    template <class T>
    static T* child(frmMain& window, const char* name) {
        // findChild gives null for an unknown name or another type, and the tests use the result
        // unchecked, so the names set in frmMain's constructor must stay as they are.
        return window.findChild<T*>(QString::fromUtf8(name));
    }
    static std::string storedRate() {
        const auto value = store().read(kDefaults, "MonitorRefreshRate");
        // "(none)" tells a missing setting from an empty one. A value stored as another type makes
        // std::get throw, which fails the test.
        return value ? std::get<std::string>(*value) : "(none)";
    }
    qv::test::SettingsSandbox sandbox_;
};

TEST_F(MonitorWindow, LoadShowsTheTreeThePathAndTheCounts) {
    frmMain window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quorvia Multi-User Monitor - 5.0.0"));
    EXPECT_EQ(child<QLabel>(window, "lblDatabase")->text().toStdString(), "Database: " + path().string());
    auto* tree = child<QTreeWidget>(window, "TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("desk - Quorvia Opened: 3/7/2026 1:45:00 PM"));
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("New Patient"));
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(child<QLabel>(window, "lblStatus")->text().startsWith(QStringLiteral("Last Refresh: ")));
    const QString stats = child<QPlainTextEdit>(window, "txtDatabaseStats")->toPlainText();
    EXPECT_TRUE(stats.contains(QStringLiteral("Record Lock Table: 1"))) << stats.toStdString();
    EXPECT_TRUE(stats.contains(QStringLiteral("User Table: 1")));
    // A missing rate starts at 10 seconds and is written at load.
    EXPECT_EQ(window.refreshInterval(), 10000);
    EXPECT_EQ(storedRate(), "10");
    EXPECT_TRUE(sandbox_.shownMessages().empty());
}

TEST_F(MonitorWindow, EnterAppliesTheRateAndMovesTheFocusOn) {
    frmMain window;
    window.show();
    // Focus events and focusWidget() need an active window; without it the box would not get the
    // FocusOut that applies the rate.
    QApplication::setActiveWindow(&window);
    auto* rate = child<QLineEdit>(window, "txtRefreshRate");
    rate->setFocus();
    rate->setText(QStringLiteral("65"));
    // Sends a press and a release. The window acts on the release: the focus moves to cmdExit, and
    // the box, on losing it, turns 65 into 64.
    QTest::keyClick(rate, Qt::Key_Return);
    EXPECT_EQ(rate->text(), QStringLiteral("64"));
    EXPECT_EQ(window.refreshInterval(), 64000);
    EXPECT_EQ(storedRate(), "64");
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(window, "cmdExit"));

    // The focus went to cmdExit, so it has to come back before the next Enter can take it away
    // again.
    rate->setFocus();
    rate->setText(QStringLiteral("soon"));
    QTest::keyClick(rate, Qt::Key_Return);
    EXPECT_EQ(rate->text(), QStringLiteral("10"));
    EXPECT_EQ(window.refreshInterval(), 10000);
    EXPECT_EQ(storedRate(), "64");   // junk is not saved
}

TEST_F(MonitorWindow, F5RefreshesFromAnyControl) {
    frmMain window;
    window.show();
    QApplication::setActiveWindow(&window);
    {
        // Added after the window loaded with one workstation, so a second one in the tree can come
        // only from F5. The block ends the connection before that refresh.
        qv::Database db;
        db.open(path());
        db.execute("INSERT INTO \"User Table\" VALUES ('front', '{B2}', '2026-03-07 08:00:00')");
    }
    auto* stats = child<QPlainTextEdit>(window, "txtDatabaseStats");
    // A read-only text box takes the key here, to show that the shortcut does not depend on where
    // the focus is.
    stats->setFocus();
    QTest::keyClick(stats, Qt::Key_F5);
    EXPECT_EQ(child<QTreeWidget>(window, "TreeView1")->topLevelItemCount(), 2);
}

// A protected database without its password: the refusal is the one message (not the counts'
// too, nor again at every tick: the timer waits); Refresh with the password held fills the tree
// and the counts and starts the timer again.
TEST_F(MonitorWindow, AProtectedDatabaseWithoutItsPasswordIsRefusedOnceUntilRefresh) {
    {
        qv::Database db;
        db.open(path());
        db.setPassword("", "Secret 1");
    }
    frmMain window;
    const auto shown = sandbox_.shownMessages();
    ASSERT_EQ(shown.size(), 1u);
    // The false stands for no password held, the case in which the window was created.
    EXPECT_EQ(shown[0].text, qv::databasePasswordRefusal(path(), false));
    EXPECT_EQ(shown[0].caption, "QvMonitor");
    EXPECT_EQ(child<QTreeWidget>(window, "TreeView1")->topLevelItemCount(), 0);
    EXPECT_FALSE(child<QTimer>(window, "RefreshTimer")->isActive());
    EXPECT_TRUE(child<QPlainTextEdit>(window, "txtDatabaseStats")->toPlainText().isEmpty());

    // Held only around the one refresh. The empty password that follows clears it again, so that
    // later tests in the same process do not start with it.
    qv::holdDatabasePassword("Secret 1");
    // The slot behind Refresh and F5, called directly because the stopped timer will not call it.
    window.LoadTreeView();
    qv::holdDatabasePassword({});
    // Still the one message from the start: neither the tree nor the counts reported anything this
    // time.
    EXPECT_EQ(sandbox_.shownMessages().size(), 1u);
    EXPECT_EQ(child<QTreeWidget>(window, "TreeView1")->topLevelItem(0)->text(0),
              QStringLiteral("desk - Quorvia Opened: 3/7/2026 1:45:00 PM"));
    EXPECT_TRUE(child<QTimer>(window, "RefreshTimer")->isActive());
    EXPECT_TRUE(child<QPlainTextEdit>(window, "txtDatabaseStats")->toPlainText().contains(QStringLiteral("User Table: 1")));
}

TEST_F(MonitorWindow, AMissingDatabaseIsReportedAndLeavesTheTreeEmpty) {
    // Replaces the path written by SetUp with one where no file exists.
    ASSERT_TRUE(store().write(kDefaults, "Database", (sandbox_.folder() / "gone.mdb").string()));
    frmMain window;
    const auto shown = sandbox_.shownMessages();
    // One message for the tree and one for the counts, as only a refused password keeps the counts
    // from being tried.
    ASSERT_EQ(shown.size(), 2u);
    // rfind from position 0 finds the text only at the very start, so this is a "starts with"
    // check; the rest of the message is left open.
    EXPECT_EQ(shown[0].text.rfind("frmMain: LoadTreeView: Could not find file", 0), 0u) << shown[0].text;
    EXPECT_EQ(shown[0].caption, "QvMonitor");
    EXPECT_EQ(shown[1].text.rfind("frmMain: Form_Load: ", 0), 0u);
    EXPECT_EQ(child<QTreeWidget>(window, "TreeView1")->topLevelItemCount(), 0);
    // The label's first text, with no time after it, because no load has succeeded.
    EXPECT_EQ(child<QLabel>(window, "lblStatus")->text(), QStringLiteral("Last Refresh:"));
}

// A message that stays open while the timer ticks again: the tick finds the refresh still running.
class TickingMessages : public qv::RecordingMessageService {
public:
    // Calls whileOpen before recording the message, as a tick would arrive while a real message
    // box is up. The limit of 5 ends the nesting should the window's guard fail, so the test then
    // fails by its count instead of recursing without end.
    qv::MessageAnswer show(const qv::Message& message) override {
        if (++shownCount < 5 && whileOpen) whileOpen();
        return qv::RecordingMessageService::show(message);
    }
    std::function<void()> whileOpen;
    int shownCount = 0;
};

TEST_F(MonitorWindow, ATickWhileTheRefreshMessageIsOpenIsSkipped) {
    ASSERT_TRUE(store().write(kDefaults, "Database", (sandbox_.folder() / "gone.mdb").string()));
    auto messages = std::make_shared<TickingMessages>();
    // The sandbox's service is kept and put back at the end, after the window is gone.
    const auto previous = qv::installMessageService(messages);
    {
        frmMain window;
        // Two by now, for the tree and the counts; whileOpen is still empty, so nothing was nested
        // during the load.
        const int atLoad = messages->shownCount;
        messages->whileOpen = [&] { window.LoadTreeView(); };
        window.LoadTreeView();
        // The refresh shows message 3, and the nested call returns at the guard without one.
        // Without the guard, messages 4 and 5 would follow and the difference would be 3.
        EXPECT_EQ(messages->shownCount - atLoad, 1);
    }
    qv::installMessageService(previous);
}

}  // namespace
