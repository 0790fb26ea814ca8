/*
 * Drives the main window through a complete start-up, with scripted replies in place of the
 * accounting program, and checks texts, button states, stored settings and messages. A test first
 * puts settings and the processor in place, then calls Start, because the first activation already
 * tries to connect. From there it clicks real controls and reads the result back through the
 * helpers, the global settings and the fixture's list of shown messages. Tests that open a modal
 * window queue the closing step beforehand, since the click that opens it does not return until it
 * is closed.
 */
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/tests/QvLinkFixture.h"
#include "qvlink/ui/QvLinkStartup.h"
#include "qvlink/ui/frmMain.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using qvlink::test::QvLinkFixture;

// A clock that moves one second on every reading: the splash's wait ends without waiting.
modUtilities::WaitClock SteppingClock() {
    // The count is shared, so copies of the clock go on from the same value: the readings are 0,
    // 1, 2 and so on.
    auto time = std::make_shared<std::time_t>(0);
    // Pending events are handled here instead of sleeping, so the windows stay alive during the
    // wait.
    return {[time] { return (*time)++; }, [] { QApplication::processEvents(); }};
}

class MainWindow : public QvLinkFixture {
protected:
    void SetUp() override {
        MakeBillingDatabase();
        // The file only has to exist: its path is what the tests compare, and its content is no
        // real company.
        companyFile = sandbox.folder() / "Books.qbw";
        std::ofstream(companyFile) << "company";
    }
    // Gives null when start-up ends the program, so tests assert on the result before using the
    // window.
    std::unique_ptr<frmMain> Start() {
        auto window = StartQvLink(SteppingClock());
        // The first activation runs once the window is up.
        QApplication::processEvents();
        return window;
    }
    // Must run before the connection attempt it is to serve: ahead of Start for the first
    // activation, or ahead of a click on cmdButton0 for a retry. The scripted program reports
    // companyFile as its open company.
    void UseCompany() {
        auto scripted = std::make_shared<plimbex::ScriptedRequestProcessor>();
        scripted->currentCompanyFile = companyFile.string();
        QueueConnectReplies(*scripted);
        UseProcessor(scripted);
    }
    static QPushButton* Button(frmMain& window, const char* name) {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Looks for an edit box first and falls back to a label, so one helper reads both kinds of
    // control.
    static std::string Text(frmMain& window, const char* name) {
        if (auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text().toStdString();
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text().toStdString();
    }
    // One digit for each button in the order of the list, 1 for enabled. "100011" means
    // cmdButton0, cmdButton4 and cmdBrowse0 are enabled while cmdButton1 to cmdButton3 are not.
    static std::string Enabled(frmMain& window) {
        std::string states;
        for (const char* name : {"cmdButton0", "cmdButton1", "cmdButton2", "cmdButton3", "cmdButton4", "cmdBrowse0"})
            states += Button(window, name)->isEnabled() ? '1' : '0';
        return states;
    }
    std::filesystem::path companyFile;
};

TEST_F(MainWindow, StartsWithTheStoredCompanyFileAndItsCaption) {
    gQBSettings().WriteEntry("CompanyFile", companyFile.string());
    UseCompany();
    auto window = Start();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle().toStdString(), "QvLink - Version 7.11");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Text(*window, "txtCompanyFile"), companyFile.string());
}

TEST_F(MainWindow, StartUpThatEndsTheProgramMakesNoWindow) {
    // No file of this name is created in the sandbox, so the stored database path leads nowhere.
    gDefaultsSettings().WriteEntry("Database", (sandbox.folder() / "gone.mdb").string());
    EXPECT_FALSE(StartQvLink(SteppingClock()));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].text.find("exiting program"), std::string::npos);
}

TEST_F(MainWindow, FirstShowWithoutTheAccountingProgramLeavesOnlyConnectBrowseAndExit) {
    // Without UseCompany the first activation finds no request processor, which accounts for the
    // one message.
    auto window = Start();
    ASSERT_TRUE(window);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, modUtilities::NoRequestProcessorText);
    EXPECT_EQ(Text(*window, "lblFileStatus"), modUtilities::NoRequestProcessorStatus);
    EXPECT_EQ(Enabled(*window), "100011");
}

// The box loses its focus to the message box of the failed attempt: no second attempt comes of
// that, only of a file typed into it.
TEST_F(MainWindow, LeavingTheCompanyFileBoxTriesAgainOnlyForATypedFile) {
    auto window = Start();
    ASSERT_TRUE(window);
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtCompanyFile"));
    // The signal is sent by hand, as losing the focus would send it. The count stays at the 1
    // message from start-up.
    emit box->editingFinished();
    EXPECT_EQ(Shown().size(), 1u);
    box->setFocus();
    // Real key events count as the user's edit; QLineEdit treats setText as a change by the
    // program. The attempt that follows fails like the first and brings the count to 2.
    QTest::keyClicks(box, QStringLiteral("Other.qbw"));
    emit box->editingFinished();
    EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(MainWindow, ConnectedWithTheCompanyAndTheDatabaseOffersTheWork) {
    UseCompany();
    auto window = Start();
    // Nothing was stored, so the path in the box comes from the company that the scripted program
    // has open.
    EXPECT_EQ(Text(*window, "txtCompanyFile"), companyFile.string());
    EXPECT_EQ(Text(*window, "lblFileStatus"), "Connected to QuickBooks Company File.  Ready to Proceed.");
    EXPECT_EQ(Enabled(*window), "011111");
    EXPECT_TRUE(Shown().empty());
    // Activated again while connected: nothing changes.
    window->Form_Activate();
    EXPECT_EQ(Enabled(*window), "011111");
}

// Sets the three inputs of SetButtonStatus directly and calls it without a new connection attempt.
// In the second case the box names a file that does not exist, so cmdButton0 is enabled again
// although a connection is held; in the first only the database is lacking, and it stays disabled.
TEST_F(MainWindow, ButtonStatusFollowsConnectionCompanyFileAndDatabase) {
    UseCompany();
    auto window = Start();
    struct Case {
        bool connected;
        std::string box;
        bool database;
        const char* status;
        const char* enabled;
    } cases[] = {
        {true, companyFile.string(), false, "Please select an Quorvia database file (QvData.mdb).", "000011"},
        {true, (sandbox.folder() / "none.qbw").string(), true,
         "Could not connect to the company file!  Please start QuickBooks and try again or select another company file.",
         "100011"},
        {false, "", true, "Please click the Browse button to select a QuickBooks company file.", "100011"},
    };
    // A copy, because the loop overwrites the global and the connected cases need the first
    // connection again.
    const auto connection = gQBConnection();
    for (const Case& c : cases) {
        gQBConnection() = c.connected ? connection : nullptr;
        // The suffix turns the path into one without a file, which stands for a missing database.
        gDatabasePath() = c.database ? databasePath : databasePath + ".missing";
        window->SetCompanyFileText(c.box);
        modMain::SetButtonStatus(*window);
        EXPECT_EQ(Text(*window, "lblFileStatus"), c.status);
        EXPECT_EQ(Enabled(*window), c.enabled) << c.status;
    }
}

TEST_F(MainWindow, BrowseStoresAChosenFileAndCancelKeepsEverything) {
    UseCompany();
    auto window = Start();
    const std::filesystem::path other = sandbox.folder() / "Other.qbw";
    std::ofstream(other) << "company";
    // Cancel comes first: it expects the first company in the box and nothing stored, which no
    // longer holds once a file has been chosen.
    for (const bool choose : {false, true}) {
        // Queued before the click, because the dialog runs its own event loop inside click() and
        // the timer fires there. The captured locals outlive the call, as click() returns only
        // after the dialog has closed.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("QuickBooks Company File"));
            if (!choose) return dialog->reject();
            dialog->selectFile(QString::fromStdString(other.string()));
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        Button(*window, "cmdBrowse0")->click();
        EXPECT_EQ(Text(*window, "txtCompanyFile"), choose ? other.string() : companyFile.string());
        EXPECT_EQ(gQBSettings().ReadEntry("CompanyFile", ""), choose ? other.string() : "");
        // Browsing never reconnects: still connected to the first company, and its file exists.
        EXPECT_EQ(Text(*window, "lblFileStatus"), "Connected to QuickBooks Company File.  Ready to Proceed.");
    }
}

TEST_F(MainWindow, ExitSavesOnlyACompanyFileThatExists) {
    struct Case {
        std::string box;
        std::string stored;
    } cases[] = {{"", "/kept.qbw"}, {(sandbox.folder() / "missing.qbw").string(), "/kept.qbw"},
                 {companyFile.string(), companyFile.string()}};
    for (const Case& c : cases) {
        // Written anew for each case, so a value saved by one round cannot pass for the kept value
        // of the next.
        gQBSettings().WriteEntry("CompanyFile", "/kept.qbw");
        auto window = Start();
        window->SetCompanyFileText(c.box);
        Button(*window, "cmdButton4")->click();
        // Closing only hides the window here; the test still owns the object and can question it.
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(gQBSettings().ReadEntry("CompanyFile", ""), c.stored);
        EXPECT_FALSE(gQBConnection());
    }
}

TEST_F(MainWindow, ConnectButtonRetriesAndRefreshesTheButtons) {
    auto window = Start();
    EXPECT_EQ(Enabled(*window), "100011");
    // The processor arrives only after the failed first attempt, so the change from "100011" to
    // "011111" is the work of the button.
    UseCompany();
    Button(*window, "cmdButton0")->click();
    EXPECT_EQ(Enabled(*window), "011111");
}

TEST_F(MainWindow, TransferOpensTheClaimListModally) {
    UseCompany();
    auto window = Start();
    ASSERT_TRUE(Button(*window, "cmdButton3")->isEnabled());
    std::string opened;
    // The list loads before it is shown: the check waits until it is the modal window.
    QTimer poll;
    // An interval of 0 fires whenever the event loop has nothing else to do. Each call returns at
    // once until the active modal window is frmInvoices, so other windows shown while loading are
    // passed over.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* list = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (list == nullptr || list->objectName() != QStringLiteral("frmInvoices")) return;
        // Stopped before the click, so the check does not run again while the list closes.
        poll.stop();
        opened = list->windowTitle().toStdString();
        // Closes the list; without this the click on cmdButton3 below would never return.
        list->findChild<QPushButton*>(QStringLiteral("cmdButton4"))->click();
    });
    poll.start(0);
    Button(*window, "cmdButton3")->click();
    EXPECT_EQ(opened, "Transfer Claims to QuickBooks");
    EXPECT_EQ(Text(*window, "lblFileStatus"), "Connected to QuickBooks Company File.  Ready to Proceed.");
}

}  // namespace
