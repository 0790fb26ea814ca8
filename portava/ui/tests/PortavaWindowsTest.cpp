// Portava's windows, offscreen: the main window's start, switches, lists and list commands,
// and the options, log-in, password and backup dialogs.
#include "portava/ui/ChangePasswordDlg.h"
#include "platform/testing/FileBytes.h"
#include "portava/ui/UiUtilities.h"
#include "portava/ui/frmBackupRestore.h"
#include "portava/ui/frmLoginSetup.h"
#include "portava/ui/frmMain.h"
#include "portava/ui/frmOptions.h"

#include "portava/core/Utilities.h"
#include "portava/core/tests/PortavaTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

using portava::test::PortavaTest;
using portava::test::ScopedVariable;
using portava::test::StandInTool;
namespace fs = std::filesystem;
namespace api = modAPIFilesAndPaths;

class PortavaWindowsTest : public PortavaTest {
protected:
    // Stores the settings the main window wants before it allows a transfer. It writes the two
    // paths but does not create the folders, so tests that need them on disk make them or let the
    // window do it. A failed ASSERT leaves only this helper, not the calling test.
    void complete() {
        ASSERT_TRUE(options_.JavaExecutable(tool_.path().string()));
        ASSERT_TRUE(options_.SFTServer("sft.example.net:1023"));
        ASSERT_TRUE(options_.UserID("ann"));
        ASSERT_TRUE(options_.Password("pw"));
        ASSERT_TRUE(options_.ClaimsPath(claims().string()));
        ASSERT_TRUE(options_.ReportsPath(reports().string()));
    }
    fs::path claims() const { return folder_ / "claims"; }
    fs::path reports() const { return folder_ / "reports"; }
    template <class T>
    T* control(QWidget& window, const char* name) {
        // The search covers nested children and gives null when the name or the type does not
        // match. Most callers use the pointer unchecked, so a renamed control shows up as a crash
        // rather than a failed expectation.
        return window.findChild<T*>(QString::fromLatin1(name));
    }
    // Reads the rows from top to bottom as the list holds them, so the result also shows the sort
    // order.
    QStringList column(QWidget& window, int index) {
        QStringList values;
        auto* list = control<QTreeWidget>(window, "lvReports");
        for (int i = 0; i < list->topLevelItemCount(); ++i) values << list->topLevelItem(i)->text(index);
        return values;
    }
    fs::path report(const std::string& name, std::time_t stamp, bool opened) {
        const fs::path file = write("reports/" + name, "report");
        api::SetFileTime(file, stamp, api::LastWrite);
        // The access time decides whether a report counts as opened. With stamp 1600000000, an
        // opened report is accessed at 1600000010; an unopened one has equal times and is listed
        // as <NEW>.
        api::SetFileTime(file, opened ? stamp + 10 : stamp, api::LastAccess);
        return file;
    }

    CProgramOptions options_;
    // Built from folder_, which belongs to the base class and so exists before this member is
    // initialised.
    StandInTool tool_{folder_ / "tool"};
};

TEST_F(PortavaWindowsTest, MainWindowLoadsFoldersVersionAndControls) {
    complete();
    tool_.version("java 17\n");
    frmMain window({});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Portava - Version 1.0"));
    // The settings held only the paths, so both folders, and the archive below the reports, were
    // made while the window was constructed.
    EXPECT_TRUE(fs::is_directory(claims()) && fs::is_directory(reports() / "archive"));
    EXPECT_EQ(control<QPlainTextEdit>(window, "txtJavaVersion")->toPlainText(), QStringLiteral("java 17\n"));
    for (const char* name : {"cmdDeleteClaimFile", "cmdAddClaimFiles", "cmdBackupRestoreReports", "cmdDeleteReportFile",
                             "cmdArchiveReports", "cmdUploadClaims", "cmdDownloadReports", "cmdExit",
                             "cmdChangePassword", "cmdOptions", "cmdListClaimFiles", "cmdTestConnection"}) {
        EXPECT_NE(control<QPushButton>(window, name), nullptr) << name;
    }
    EXPECT_TRUE(shownTexts().empty());
    // No claim file yet: everything but the upload.
    EXPECT_FALSE(control<QPushButton>(window, "cmdUploadClaims")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(window, "cmdDownloadReports")->isEnabled());
    // A file called any.name counts as a claim, while notes.dat in the upload switch test does
    // not. The file appears after the window was built, so the button follows only once
    // SetButtonStates has run again.
    write("claims/any.name", "x");
    EXPECT_TRUE(window.SetButtonStates());
    EXPECT_TRUE(control<QPushButton>(window, "cmdUploadClaims")->isEnabled());
}

TEST_F(PortavaWindowsTest, IncompleteSettingsAskForTheLogInAndIgnoreTheSwitch) {
    complete();
    // One empty setting is enough: the server, the paths and the password are still filled in, yet
    // the download switch must not run.
    ASSERT_TRUE(options_.UserID(""));
    frmMain window({"/DownloadReports"});
    window.Form_Activate();
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Please enter the User ID and password in 'Program Options' "
                                                     "before uploading claims or downloading reports."});
    EXPECT_EQ(recorder_->shown()[0].caption, "Program Setup");
    EXPECT_FALSE(control<QPushButton>(window, "cmdTestConnection")->isEnabled());
    EXPECT_EQ(tool_.calls().size(), 1u);   // the version probe only
}

// One command line and what it should start. The name becomes the test's suffix, so it may hold
// only letters, digits and underscores.
struct SwitchCase {
    const char* name;
    QStringList arguments;
    const char* command;   // the command word run, or empty
};
class Switches : public PortavaWindowsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, RunOneCommandAtTheFirstActivationOnly) {
    complete();
    frmMain window(GetParam().arguments);
    window.Form_Activate();
    // The second activation must not repeat the command; a repeat would put two entries into
    // commands and fail the comparison.
    window.Form_Activate();
    std::vector<std::string> commands;
    for (const auto& call : tool_.calls()) {
        // The command word is the third entry of a call. Shorter calls, such as the version probe
        // made for each window, are left out, so a run without a switch compares equal to an empty
        // list.
        if (call.size() > 2) commands.push_back(call[2]);
    }
    const std::string expected = GetParam().command;
    EXPECT_EQ(commands, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Switches,
    ::testing::Values(SwitchCase{"Download", {"/DownloadReports"}, "retrievefiles"},
                      SwitchCase{"DownloadWins", {"/UploadClaims", "/DownloadReports"}, "retrievefiles"},
                      SwitchCase{"SmallLetters", {"/downloadreports"}, ""},
                      SwitchCase{"NoSwitch", {}, ""}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(PortavaWindowsTest, UploadSwitchWithNoClaimsTellsAndKeepsTheButtonOff) {
    complete();
    write("claims/notes.dat", "not a claim file");
    frmMain window({"/UploadClaims"});
    window.Form_Activate();
    ASSERT_EQ(shownTexts().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(shownTexts()[0].rfind("There are no claims to upload.", 0), 0u);
    EXPECT_FALSE(control<QPushButton>(window, "cmdUploadClaims")->isEnabled());
}

TEST_F(PortavaWindowsTest, ReportListPutsNewReportsFirstElseSortsByDateFlippingOnEachClick) {
    complete();
    report("old.REC", 1600000000, true);
    report("newest.INS", 1700000000, true);
    // This report has the oldest date of the three, so it can come first only because it is new
    // and not because of a date sort.
    report("unopened.ARA", 1500000000, false);
    frmMain window({});
    auto* list = control<QTreeWidget>(window, "lvReports");
    EXPECT_EQ(column(window, 0).front(), QStringLiteral("unopened.ARA"));
    EXPECT_EQ(column(window, 2), (QStringList{"<NEW>", "", ""}));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("ERA - ANSI 835"));
    // Column 4 carries the full path of the file and is kept at zero width, so the user does not
    // see it but the commands can read it.
    EXPECT_EQ(list->columnWidth(4), 0);
    EXPECT_EQ(list->topLevelItem(0)->text(4).toStdString(), (reports() / "unopened.ARA").string());

    // Creation times cannot be set on Linux: the order is checked through the sort state.
    Utilities::TouchFile(reports() / "unopened.ARA");
    window.RefreshFileLists();
    EXPECT_EQ(column(window, 2), (QStringList{"", "", ""}));
    EXPECT_EQ(list->sortColumn(), 3);
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Each call flips the order: descending becomes ascending here, then descending again. The
    // call for column 0 flips once more and ends ascending, which gives newest, old, unopened.
    window.SortReports(3, -1);
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    window.SortReports(3, -1);
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    window.SortReports(0, -1);   // another column: the enhancer flips as well, to ascending
    EXPECT_EQ(list->sortColumn(), 0);
    EXPECT_EQ(column(window, 0), (QStringList{"newest.INS", "old.REC", "unopened.ARA"}));
    EXPECT_EQ(list->columnWidth(4), 0);
}

TEST_F(PortavaWindowsTest, DeleteAndArchiveActOnTheRowsOwnFile) {
    complete();
    // Two files share one name, one of them in the archive, so a command that went by the name
    // alone could hit the wrong one.
    report("same.REC", 1600000000, true);
    write("reports/archive/same.REC", "archived copy");
    report("move.INS", 1600000100, true);
    frmMain window({});
    // With archived reports shown, the list holds three rows: both copies of same.REC and
    // move.INS.
    control<QCheckBox>(window, "chkViewArchived")->click();
    auto* list = control<QTreeWidget>(window, "lvReports");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        // The path in the hidden column is what tells the two rows named same.REC apart.
        item->setSelected(item->text(4).toStdString() == (reports() / "archive" / "same.REC").string());
    }
    window.DeleteReports();   // Enter answers No
    EXPECT_TRUE(fs::exists(reports() / "archive" / "same.REC"));
    EXPECT_EQ(recorder_->shown().back().defaultButton, 1);
    recorder_->queueAnswer(qv::MessageAnswer::Yes);
    window.DeleteReports();
    EXPECT_FALSE(fs::exists(reports() / "archive" / "same.REC"));
    // The content proves that the file left in the reports folder is the original and not the
    // archived copy.
    EXPECT_EQ(qv::test::readFileBytes(reports() / "same.REC"), "report");

    // The archived copy is gone, so same.REC can move into the archive without meeting a file of
    // its own name.
    for (int i = 0; i < list->topLevelItemCount(); ++i) list->topLevelItem(i)->setSelected(true);
    recorder_->queueAnswer(qv::MessageAnswer::Yes);
    window.ArchiveReports();
    EXPECT_TRUE(fs::exists(reports() / "archive" / "same.REC"));
    EXPECT_TRUE(fs::exists(reports() / "archive" / "move.INS"));
    EXPECT_EQ(column(window, 0).size(), 2);   // both shown from the archive now
    EXPECT_EQ(recorder_->shown().back().text, "Are you sure you want to archive the selected report(s)?");
}

TEST_F(PortavaWindowsTest, DeleteClaimFileAsksAndRemovesOnlyOnYes) {
    complete();
    write("claims/20260101A.txt", "ISA\f");
    frmMain window({});
    auto* list = control<QTreeWidget>(window, "lvClaims");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("2"));
    // The claim to delete is the list's current item, so one has to be set before the command is
    // called.
    list->setCurrentItem(list->topLevelItem(0));
    window.DeleteClaimFile();   // Enter answers No
    EXPECT_TRUE(fs::exists(claims() / "20260101A.txt"));
    EXPECT_EQ(recorder_->shown().back().defaultButton, 1);
    // An explicit No has to behave like the unanswered question above, which falls to the default
    // button.
    recorder_->queueAnswer(qv::MessageAnswer::No);
    window.DeleteClaimFile();
    EXPECT_TRUE(fs::exists(claims() / "20260101A.txt"));
    recorder_->queueAnswer(qv::MessageAnswer::Yes);
    window.DeleteClaimFile();
    EXPECT_FALSE(fs::exists(claims() / "20260101A.txt"));
    EXPECT_EQ(recorder_->shown().back().text, "Are you sure you want to delete the following file?\n\n20260101A.txt");
    EXPECT_EQ(window.ClaimCount(), 0);
}

TEST_F(PortavaWindowsTest, OptionsStoreNothingWithoutAServerOrAFolder) {
    complete();
    fs::create_directories(claims());
    fs::create_directories(reports());
    ASSERT_TRUE(options_.SFTServer(""));
    frmOptions dialog(options_);
    auto* server = control<QLineEdit>(dialog, "txtServerAddress");
    auto* claimsBox = control<QLineEdit>(dialog, "txtClaimsDir");
    EXPECT_EQ(claimsBox->text().toStdString(), claims().string() + "/");
    claimsBox->setText(QString::fromStdString((folder_ / "new claims" / "x").string()));
    // Refusing the first folder ends the save at once: nothing is created and the stored path
    // stays as it was.
    recorder_->queueAnswer(qv::MessageAnswer::No);
    dialog.cmdSaveAndClose_Click();
    EXPECT_FALSE(fs::exists(folder_ / "new claims"));
    EXPECT_EQ(options_.ClaimsPath(), claims().string() + "/");

    // Now both missing levels are created, but the empty server address stops the save before the
    // first setter. The new folder remains while the stored path is still the old one.
    recorder_->queueAnswer(qv::MessageAnswer::Yes);
    dialog.cmdSaveAndClose_Click();
    EXPECT_TRUE(fs::is_directory(folder_ / "new claims" / "x"));
    EXPECT_EQ(shownTexts().back(), "You must enter a server address.");
    EXPECT_EQ(options_.ClaimsPath(), claims().string() + "/");

    // The third save asks nothing, because the folder exists by now. The path is typed without a
    // closing slash and read back with one.
    server->setText(QStringLiteral("host:1023"));
    dialog.cmdSaveAndClose_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(options_.ClaimsPath(), (folder_ / "new claims" / "x").string() + "/");
    EXPECT_EQ(options_.SFTServer(), "host:1023");
    EXPECT_EQ(recorder_->shown()[0].text, "The following path does not exist\n\n" + (folder_ / "new claims" / "x").string() +
                                              "\n\nDo you want to create the directory?");
}

TEST_F(PortavaWindowsTest, CancelledFolderPickerPutsTheStoredSettingBackAndTheHiddenBoxPassesThrough) {
    complete();
    fs::create_directories(claims());
    fs::create_directories(reports());
    ASSERT_TRUE(options_.ShowJavaWindow(1));
    frmOptions dialog(options_);
    auto* box = control<QLineEdit>(dialog, "txtClaimsDir");
    box->setText(QStringLiteral("/typed/but/not/kept"));
    // The click below runs the picker's own event loop and does not return until it closes. The
    // timer therefore has to be set first; it fires inside that loop, where the picker is the
    // active modal widget.
    QTimer::singleShot(0, [] {
        if (auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) picker->reject();
    });
    control<QPushButton>(dialog, "cmdBrowseClaimsDir")->click();
    EXPECT_EQ(box->text().toStdString(), claims().string() + "/");
    EXPECT_FALSE(control<QCheckBox>(dialog, "chkShowJavaWindow")->isVisible());
    ASSERT_TRUE(options_.ShowJavaWindow(0));   // changed behind the open dialog
    dialog.cmdSaveAndClose_Click();
    // The dialog read 1 when it was built and writes that back, over the 0 stored in the meantime.
    EXPECT_EQ(options_.ShowJavaWindow(), 1);
}

TEST_F(PortavaWindowsTest, FolderThatCannotBeMadeKeepsTheOptionsOpen) {
    complete();
    // A plain file stands where a parent folder would be needed, so creating the path must fail
    // even after a Yes.
    write("plainfile", "x");
    frmOptions dialog(options_);
    control<QLineEdit>(dialog, "txtClaimsDir")->setText(QString::fromStdString((folder_ / "plainfile" / "c").string()));
    recorder_->queueAnswer(qv::MessageAnswer::Yes);
    dialog.cmdSaveAndClose_Click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(shownTexts().back().rfind("The directory could not be created.", 0), 0u);
}

TEST_F(PortavaWindowsTest, LogInDialogStoresWhatTheStoreCanKeep) {
    frmLoginSetup dialog(options_);
    control<QLineEdit>(dialog, "txtUserID")->setText(QStringLiteral("ann b"));
    auto* password = control<QLineEdit>(dialog, "txtPassword");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    password->setText(QStringLiteral("zażółć"));
    dialog.cmdSaveAndClose_Click();
    // The password with Polish letters is refused, and the user ID is not stored either, although
    // the second save accepts the same ID. The two are kept together or not at all.
    EXPECT_EQ(options_.UserID(), "");
    ASSERT_EQ(shownTexts().size(), 1u);
    password->setText(QStringLiteral("p\u00e9 \"&%"));
    dialog.cmdSaveAndClose_Click();
    EXPECT_EQ(options_.UserID(), "ann b");
    EXPECT_EQ(options_.Password(), "p\xC3\xA9 \"&%");
    // A fresh dialog shows the stored password, so the accent, quote, ampersand and percent sign
    // survive the whole way out and back.
    EXPECT_EQ(frmLoginSetup(options_).findChild<QLineEdit*>("txtPassword")->text(), QStringLiteral("p\u00e9 \"&%"));
}

TEST_F(PortavaWindowsTest, NewPasswordMustBeTypedTheSameTwice) {
    ChangePasswordDlg dialog("Enter new password.");
    auto* first = control<QLineEdit>(dialog, "txtNewPassword");
    auto* second = control<QLineEdit>(dialog, "txtConfirmPassword");
    EXPECT_EQ(first->echoMode(), QLineEdit::Password);
    EXPECT_EQ(second->echoMode(), QLineEdit::Password);
    first->setText(QStringLiteral("ab12cd34"));
    // The entries differ in the last character only. The mismatch gives one message and leaves the
    // dialog open for another try.
    second->setText(QStringLiteral("ab12cd35"));
    dialog.OkClicked();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(shownTexts().size(), 1u);
    second->setText(QStringLiteral("ab12cd34"));
    dialog.OkClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Answer(), "ab12cd34");
}

TEST_F(PortavaWindowsTest, BackupIntoTheReportsFolderIsRefusedAndTheDialogStays) {
    complete();
    write("reports/a.REC", "a");
    frmBackupRestore dialog(options_);
    QTimer::singleShot(0, [&] {
        if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            files->selectFile(QString::fromStdString((reports() / "b.zip").string()));
            // QFileDialog declares accept as protected while QDialog has it public. The cast makes
            // the call compile, and virtual dispatch still runs the file dialog's own version.
            static_cast<QDialog*>(files)->accept();
        }
    });
    dialog.cmdBackupReports_Click();
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_EQ(shownTexts()[0].rfind("You cannot backup the reports into the '", 0), 0u);
    EXPECT_FALSE(fs::exists(reports() / "b.zip"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // A single-shot timer fires once, so the second picker needs its own. The same backup dialog
    // is used again, which shows that the refusal left it usable.
    QTimer::singleShot(0, [&] {
        if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            files->selectFile(QString::fromStdString((folder_ / "b.zip").string()));
            static_cast<QDialog*>(files)->accept();
        }
    });
    dialog.cmdBackupReports_Click();
    EXPECT_EQ(shownTexts().back(), "Reports were successfully backed up to " + (folder_ / "b.zip").string());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(WaitSeconds, HandlesPendingEventsEvenForNoTime) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    // A zero timer fires only when events are processed, so a wait that returned at once for 0
    // would leave fired false.
    Utilities::WaitSeconds(0);
    EXPECT_TRUE(fired);
}

TEST(BrowseForFolder, CancelGivesTheDefaultExactly) {
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    // The closing slash must come back as well: the options dialog puts this result straight into
    // its box.
    EXPECT_EQ(modShellFileDisk::BrowseForFolder(nullptr, "Select Claims Folder", "/srv/claims/"), "/srv/claims/");
}

}  // namespace
