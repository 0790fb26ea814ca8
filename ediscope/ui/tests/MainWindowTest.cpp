// The analyzer's main window: the detail choice sets the engine's run switches, a missing file
// is said and analyzes nothing, the recent-file list fills the box, and "SaveToDB" survives.
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/ui/AnalyzerWindows.h"
#include "ediscope/ui/frmMain.h"
#include "ediscope/ui/tests/UiTestSupport.h"
#include "platform/shell/tests/ScriptFolder.h"
#include "shared/MRU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using ediscope::testing::WindowTest;

// Drives a real frmMain through its named controls, as a user would. The file dialog is replaced
// by a function that counts its calls and returns chosen_, so no test waits for a person.
class MainWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The recent-file list belongs to the program and outlives a window. The tests compare it
        // whole, so entries of an earlier test must not be left in it.
        modMain::RecentFiles().SetMRUList("", "");
        nsf_ = folder_.write("claims one.nsf", "AA0SUBMITTER\r\n").string();
        // The function captures this fixture, so the earlier dialog is kept here and put back in
        // TearDown, before the fixture is gone.
        previousDialog_ = frmMain::SetOpenFileDialog([this](QWidget*) {
            ++dialogs_;
            return chosen_;
        });
    }
    void TearDown() override {
        frmMain::SetOpenFileDialog(previousDialog_);
        WindowTest::TearDown();
    }
    // Fills the box, sets the detail and presses the button. The detail is set as edit text, so
    // words that the list may not offer, such as "Summary", can be tried too.
    void analyze(frmMain& window, const std::string& path, const char* detail = "Normal") {
        window.findChild<QLineEdit*>("txtFileName")->setText(QString::fromStdString(path));
        window.findChild<QComboBox*>("cmbVerbose")->setEditText(detail);
        window.findChild<QPushButton*>("cmdParse")->click();
    }
    // Reads the list from top to bottom, which is from the file analyzed last to the earliest.
    std::vector<std::string> listed(frmMain& window) {
        std::vector<std::string> items;
        auto* list = window.findChild<QListWidget*>("lstMRU");
        for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
        return items;
    }

    // The program /bin/true does nothing and exits with success, so whatever is started through
    // this variable ends at once.
    qv::testing::ScopedEnvironment opener_{"QV_DESKTOP_OPEN", "/bin/true"};
    std::string nsf_;
    // No value stands for a cancelled dialog.
    std::optional<std::string> chosen_;
    int dialogs_ = 0;
    frmMain::OpenFileDialog previousDialog_;
};

// One wording of the detail box and the three run options it must leave behind, starting from
// fresh options.
struct DetailCase {
    const char* text;
    int level;
    bool database;
    bool report;
};

class DetailChoice : public MainWindow, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(DetailChoice, SetsTheRunSwitches) {
    frmMain window;
    analyze(window, nsf_, GetParam().text);
    const modAnalyze::Options& state = modAnalyze::ProgramOptions();
    EXPECT_EQ(state.OutputDetailLevel, GetParam().level);
    EXPECT_EQ(state.SaveResultsToDatabase, GetParam().database);
    EXPECT_EQ(state.PrintSpecialReport, GetParam().report);
    EXPECT_EQ(listed(window), std::vector<std::string>{nsf_});
    // The special report goes to the runner once for "Report" and not at all for the other
    // choices.
    EXPECT_EQ(runner_->calls.size(), GetParam().report ? 1u : 0u);
}

// "Normal" gives level 2 and any other text here gives 3, even the unlisted "Summary". The wording
// is matched with its case: "Database" turns saving on, while "database" sets just the level.
INSTANTIATE_TEST_SUITE_P(Choices, DetailChoice,
                         ::testing::Values(DetailCase{"Normal", 2, false, false}, DetailCase{"Detail", 3, false, false},
                                           DetailCase{"Report", 3, true, true}, DetailCase{"Database", 3, true, false},
                                           DetailCase{"database", 3, false, false}, DetailCase{"Summary", 3, false, false}));

TEST_F(MainWindow, OpensInTheMiddleOfTheScreenWhollyOnIt) {
    frmMain window;
    window.show();
    // The frame around the window is known only once the window system has shown it, so the
    // geometry is read after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry()));
    // The distance is the horizontal plus the vertical offset, so 6 and 4 pixels still pass. This
    // leaves room for rounding and for the frame.
    EXPECT_LE((window.frameGeometry().center() - screen.center()).manhattanLength(), 10);
}

TEST_F(MainWindow, AFlagOnceTurnedOnStaysOn) {
    frmMain window;
    analyze(window, nsf_, "Report");
    // "Normal" sets the level back to 2 but does not clear the switches that "Report" turned on,
    // so this second run saves and prints as well.
    analyze(window, nsf_, "Normal");
    EXPECT_EQ(modAnalyze::ProgramOptions().OutputDetailLevel, 2);
    EXPECT_TRUE(modAnalyze::ProgramOptions().SaveResultsToDatabase);
    EXPECT_EQ(runner_->calls.size(), 2u) << "the special report after both";
}

TEST_F(MainWindow, AMissingFileOrAFolderIsSaidAndNothingIsAnalyzed) {
    frmMain window;
    EXPECT_EQ(window.windowTitle(), "EDI Ediscope - Version 1 Release 0");
    analyze(window, nsf_);
    // A folder exists but is no file to analyze, so it gets the same message as a path that is
    // gone.
    for (const std::string& missing : {(folder_ / "gone.835").string(), folder_.path().string()}) {
        analyze(window, missing);
        EXPECT_EQ(shownTexts().back(), "The following file can not be found:\n\n" + missing +
                                           "\n\nIt may have been deleted or moved from your system.");
        EXPECT_EQ(messages_->shown().back().caption, "EDI Ediscope");
    }
    // Neither path got onto the recent list, where the good file from before still stands alone.
    EXPECT_EQ(listed(window), std::vector<std::string>{nsf_});
}

TEST_F(MainWindow, AnEmptyBoxAsksForTheFileFirst) {
    frmMain window;
    analyze(window, "");
    EXPECT_EQ(dialogs_, 1);
    EXPECT_TRUE(shownTexts().empty()) << "cancelled: no message";
    EXPECT_TRUE(listed(window).empty());
    // Now the dialog returns a file, and the same press goes on to analyze it without a second
    // click.
    chosen_ = nsf_;
    analyze(window, "");
    EXPECT_EQ(dialogs_, 2);
    EXPECT_EQ(listed(window), std::vector<std::string>{nsf_});
}

TEST_F(MainWindow, TheRecentListFillsTheBoxAndADoubleClickAnalyzes) {
    const std::string second = folder_.write("second.nsf", "AA0SUBMITTER\r\n").string();
    frmMain window;
    analyze(window, nsf_);
    analyze(window, second);
    EXPECT_EQ(listed(window), (std::vector<std::string>{second, nsf_}));
    auto* list = window.findChild<QListWidget*>("lstMRU");
    // Row 1 is the first file, since the second was analyzed later and stands on top.
    list->setCurrentRow(1);
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(window.findChild<QLineEdit*>("txtFileName")->text().toStdString(), nsf_);
    EXPECT_EQ(listed(window)[0], second) << "a click only fills the box";
    // The double click analyzes, which is seen by the file moving from row 1 to the top.
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_EQ(listed(window)[0], nsf_);
}

TEST_F(MainWindow, SaveToDbSurvivesAndAJunkValueIsSaidWithoutStoppingTheLoad) {
    // This window lives for one statement. The list it leaves behind is what the last check of the
    // test finds again.
    analyze(*std::make_unique<frmMain>(), nsf_);
    // The stored 2 means the greyed state, while in Qt 2 is Checked and 1 is PartiallyChecked. The
    // number has to be translated; a plain cast would tick the box.
    modOptions::ProgramSettings()->WriteEntry("SaveToDB", "2");
    {
        frmMain window;
        EXPECT_EQ(window.findChild<QCheckBox*>("chkSaveToDB")->checkState(), Qt::PartiallyChecked);
        // Taken just before closing, so the check counts what this close adds and not calls made
        // earlier.
        const int closes = runner_->closes;
        window.close();
        EXPECT_EQ(runner_->closes, closes + 1) << "the report job and engine are closed";
    }
    EXPECT_EQ(modOptions::ProgramSettings()->ReadEntry("SaveToDB", ""), "2");
    // Not a number, so loading the setting fails. The message names the load step, and the recent
    // list must still be filled afterwards.
    modOptions::ProgramSettings()->WriteEntry("SaveToDB", "x");
    frmMain window;
    EXPECT_EQ(shownTexts().back().rfind("frmMain: Form_Load: ", 0), 0u);
    EXPECT_EQ(listed(window), std::vector<std::string>{nsf_});
}

TEST_F(MainWindow, TheInstalledProgramRunsTheMainWindowUntilItClosesAndRunsReportsFromItsFolder) {
    ediscope::ui::InstallAnalyzerWindows(true);
    // Queued before Main starts and run by its event loop. Main does not return until the window
    // closes, so without this the test would hang. The window is found by name because Main
    // creates it.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "frmMain") window->close();
        }
    });
    EXPECT_EQ(modMain::Main({}), 0);
    ediscope::PrintReport("835.rpt", "", true, "", "835FileName", "835 Filename: x");
    // No 835.rpt beside the test program: the engine's runner names the file it looked for.
    EXPECT_EQ(shownTexts().back().rfind("The report ", 0), 0u);
    EXPECT_NE(shownTexts().back().find("835.rpt"), std::string::npos);
    // The installed windows are program-wide, so they are taken out again before another test runs
    // in the same process.
    modMain::SetMainWindow(nullptr);
    ediscope::SetResultWindows(nullptr, nullptr);
}

}  // namespace
