// The Backup Data and Restore Data dialogs driven by their control ids: the archive name rules,
// the overwrite and replace questions, the safety backup, a real round trip into a typed new
// folder, and failures that leave the dialog and the program's database as they were.
#include "quorvia/admin/BackupDlg.h"
#include "platform/testing/FileBytes.h"
#include "shared/ui/PasswordDlg.h"
#include "quorvia/admin/RestoreDlg.h"
#include "quorvia/db/tests/BillingDatabaseMark.h"

#include "platform/db/Database.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/DatabaseBackup.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

using qv::MessageAnswer;
using qv::test::SettingsSandbox;

// Runs the backup and restore dialogs on a small real database in a temporary folder, with the
// file pickers replaced by fixed answers and the message boxes by a recorder. The fixture points
// the program at that database and installs hooks that record log lines and database switches. A
// typical test makes an archive, fills in the dialog, queues the answers and only then clicks,
// because the click runs the whole operation before it returns. The checks then compare the exact
// messages, the dialog's result, the recorded hooks and the files on disk.
const std::string ReplaceQuestion =
    "You are about to REPLACE your current data, losing all changes made after this backup file was created.\n\n"
    "Do you still wish to replace your current data with the data contained in this backup file?";

// The question before a restore into a folder that holds no database yet.
std::string restoreIntoQuestion(const fs::path& folder) {
    return "This restores the data of the backup file into the folder\n\n" + folder.string() +
           "\n\nwhich holds no database yet.  Quorvia then works on the restored data there; your current data stays "
           "where it is.\n\nDo you wish to restore the backup file into this folder?";
}

// Makes a database with one patient, whose name later tells which database a file holds: Ann is in
// the program's own, Zed in another one already in a folder, Dora in the protected one.
void makeDatabase(const fs::path& path, const std::string& name) {
    qv::Database db;
    qv::OpenOptions create;
    create.create = true;
    db.open(path, create);
    db.execute("CREATE TABLE \"Patient Table\" (\"Name\" TEXT)");
    db.prepare("INSERT INTO \"Patient Table\" (\"Name\") VALUES (?1)").bind(1, name).exec();
    qv::test::markAsBillingDatabase(db);
}

// Opens without a password, so it suits only unprotected databases. A table without rows gives
// empty text, which fails the caller's comparison.
std::string patientName(const fs::path& path) {
    qv::Database db;
    db.open(path);
    auto row = db.prepare("SELECT \"Name\" FROM \"Patient Table\"");
    return row.step() ? row.getText(0) : std::string();
}

// Tells a real archive from any other file: the text "older backup" does not open as a zip.
// zip_discard closes without writing, so the check leaves the file as it was.
bool isZipArchive(const fs::path& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return false;
    zip_discard(archive);
    return true;
}

// The dialogs with their file questions answered by the test.
class TestBackupDlg : public CBackupDlg {
public:
    // What the save picker returns; empty text stands for a cancelled picker.
    QString savedName;
    // Keeps the folder the dialog asked the picker to start in, so that a test can check it.
    QString startedIn;

protected:
    QString askSaveFileName(const QString& startFolder) override {
        startedIn = startFolder;
        return savedName;
    }
};

// Both pickers give back what the test put here, empty text meaning cancelled. The proposed start
// is ignored.
class TestRestoreDlg : public CRestoreDlg {
public:
    QString chosenFolder;
    QString chosenFile;

protected:
    QString askFolder(const QString&) override { return chosenFolder; }
    QString askOpenFileName(const QString&) override { return chosenFile; }
};

class BackupRestoreDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied before anything below changes the program's state, so that TearDown can put back
        // what was there before the test.
        saved = Program();
        previous = qv::installMessageService(user);
        databasePath = folder / "QvData.mdb";
        makeDatabase(databasePath, "Ann");
        SetDatabasePathInMemory(databasePath.string());
        // The path is set in memory and in the stored setting, so both name the test's database
        // when a dialog opens.
        ASSERT_TRUE(WriteProfileString("Defaults", "Database", databasePath.string()));
        // The first hook collects the log lines. The second stands in for the program's switch to
        // another database: it records the path, then makes it the current one in memory and in
        // the settings.
        SetBackupHooks({[this](const std::string& line) { logged.push_back(line); },
                        [this](const std::string& path) {
                            switchedTo.push_back(path);
                            SetDatabasePathInMemory(path);
                            WriteProfileString("Defaults", "Database", path);
                        }});
    }
    void TearDown() override {
        // The hooks hold a pointer to this fixture, so they have to go before it is destroyed.
        SetBackupHooks({});
        qv::installMessageService(previous);
        Program() = saved;
    }

    // Sends a real mouse click, to which a disabled button does not react. When the control is
    // missing, the ASSERT ends only this helper and the test itself carries on.
    static void click(QWidget* dialog, int id) {
        auto* button = qv::ui::findControl<QPushButton>(dialog, id);
        ASSERT_NE(button, nullptr) << "control " << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Replaces the whole text in one step without key events. Tests that are about typing itself
    // use QTest::keyClicks instead.
    static void type(QWidget* dialog, int id, const std::string& text) {
        auto* edit = qv::ui::findControl<QLineEdit>(dialog, id);
        ASSERT_NE(edit, nullptr) << "control " << id;
        edit->setText(QString::fromStdString(text));
    }
    // A missing control gives a text that no test expects, so the comparison fails and no null
    // pointer is followed.
    static std::string textOf(QWidget* dialog, int id) {
        auto* edit = qv::ui::findControl<QLineEdit>(dialog, id);
        return edit != nullptr ? edit->text().toStdString() : "<no control>";
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const auto& message : user->shown()) result.push_back(message.text);
        return result;
    }
    // The automatic archives in the database folder.
    std::vector<fs::path> safetyBackups() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            // The prefix parts them from archives a test makes itself, such as Friday.zip.
            // Subfolders are not searched, so an archive in a restore's target folder would not be
            // counted.
            if (entry.path().filename().string().starts_with("IB")) found.push_back(entry.path());
        }
        return found;
    }

    // Declared first, so it is set up before the other members and goes away after them.
    SettingsSandbox sandbox;
    std::shared_ptr<qv::RecordingMessageService> user = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
    // The program state from before the test, given back by TearDown.
    ProgramState saved;
    qv::test::TempFolder folder{"qv-backup-dlg"};
    fs::path databasePath;
    std::vector<std::string> logged;
    // The databases the program was told to switch to, in order; empty as long as no restore went
    // through.
    std::vector<std::string> switchedTo;
};

// With no file remembered, the dialog proposes Backup.zip in the home folder. The name is read
// when a dialog is made, which is why the second half sets the setting first and then makes a new
// one.
TEST_F(BackupRestoreDlgTest, BackupDialogCarriesItsControlsAndProposesTheLastFile) {
    {
        TestBackupDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), "Backup Data");
        for (int id : {CBackupDlg::kProgress, CBackupDlg::kFileName, CBackupDlg::kBrowse, CBackupDlg::kBackupNow,
                       CBackupDlg::kCancel}) {
            EXPECT_NE(qv::ui::findControl(&dialog, id), nullptr) << id;
        }
        EXPECT_EQ(textOf(&dialog, CBackupDlg::kFileName), sandbox.folder().string() + "/home/Backup.zip");
    }
    ASSERT_TRUE(WriteProfileString("Defaults", "BackupFile", "/srv/save/Monday.zip"));
    TestBackupDlg dialog;
    EXPECT_EQ(textOf(&dialog, CBackupDlg::kFileName), "/srv/save/Monday.zip");
}

struct TypedName {
    const char* typed;
    const char* written;
};
class BackupNames : public BackupRestoreDlgTest, public ::testing::WithParamInterface<TypedName> {};

// A name gets ".zip" added unless it already ends so in either case: "data" becomes "data.zip",
// "DATA.ZIP" stays, and "data.txt" becomes "data.txt.zip". The corrected name must be the one in
// the field, the result, the setting and the log.
TEST_P(BackupNames, BackupNowWritesTheArchiveUnderTheCorrectedName) {
    TestBackupDlg dialog;
    dialog.show();
    type(&dialog, CBackupDlg::kFileName, (folder / GetParam().typed).string());
    click(&dialog, CBackupDlg::kBackupNow);

    const std::string written = (folder / GetParam().written).string();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetFileName().toStdString(), written);
    EXPECT_EQ(textOf(&dialog, CBackupDlg::kFileName), written);
    EXPECT_TRUE(isZipArchive(written));
    EXPECT_EQ(GetProfileString("Defaults", "BackupFile", ""), written);
    EXPECT_EQ(logged, std::vector<std::string>{"DB Backup: " + written});
    EXPECT_EQ(qv::ui::findControl<QProgressBar>(&dialog, CBackupDlg::kProgress)->value(), 100);
    // No file of that name was there before, so nothing had to be asked.
    EXPECT_TRUE(texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, BackupNames,
                         ::testing::Values(TypedName{"data", "data.zip"}, TypedName{"DATA.ZIP", "DATA.ZIP"},
                                           TypedName{"data.txt", "data.txt.zip"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Every button of both dialogs carries an Alt letter, its own in the window, the default one
// too: with the caret in a field, Alt and a letter no control holds types that letter there.
TEST_F(BackupRestoreDlgTest, EveryButtonHasALetterOfItsOwn) {
    TestBackupDlg backup;
    TestRestoreDlg restore;
    for (QDialog* dialog : std::initializer_list<QDialog*>{&backup, &restore}) {
        std::set<QString> letters;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            // The shortcut made from the ampersand in the button's text, such as Alt+N; it is
            // empty when the text has none.
            const QString letter = QKeySequence::mnemonic(button->text()).toString();
            EXPECT_FALSE(letter.isEmpty()) << dialog->windowTitle().toStdString() << ": " << button->text().toStdString();
            // insert reports false when the letter is already in the set, that is, when an earlier
            // button of this dialog has it.
            EXPECT_TRUE(letters.insert(letter).second) << dialog->windowTitle().toStdString() << ": " << letter.toStdString();
        }
    }
}

// At its opening each path field shows the whole path it proposes, the folder it starts with as
// well as the name it ends in.
TEST_F(BackupRestoreDlgTest, EveryPathFieldShowsItsPathWhole) {
    // None of these folders is made: the dialogs only propose the path, and here only its length
    // matters.
    const std::string path = (folder / "office" / "Backups" / "December" / "Friday.zip").string();
    ASSERT_TRUE(WriteProfileString("Defaults", "BackupFile", path));
    SetDatabasePathInMemory((folder / "office" / "Backups" / "December" / "QvData.mdb").string());
    TestBackupDlg backup;
    TestRestoreDlg restore;
    for (auto [dialog, id] : {std::pair<QDialog*, int>{&backup, CBackupDlg::kFileName}, {&restore, CRestoreDlg::kFileName},
                              {&restore, CRestoreDlg::kFolder}}) {
        dialog->show();
        // Lets the layout give the field its final width before it is measured.
        QApplication::processEvents();
        auto* field = qv::ui::findControl<QLineEdit>(dialog, id);
        ASSERT_NE(field, nullptr);
        // Guards the test itself, since a short path would fit into a field of nearly any width.
        ASSERT_GE(field->text().size(), 40) << "a path as long as a clerk's";
        // The field's frame and the 2 px a line edit keeps on each side of its text.
        const int room = field->width() - 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) -
                         field->textMargins().left() - field->textMargins().right() - 4;
        // With a field 400 px wide, a frame of 1 px and no text margins, the room is 400 - 2 - 4 =
        // 394 px, so a path 395 px wide would be cut and fail here.
        EXPECT_GE(room, field->fontMetrics().horizontalAdvance(field->text()))
            << dialog->windowTitle().toStdString() << " " << id << ": " << field->text().toStdString();
    }
}

// The clerk types the archive's name key by key and runs the dialog by its letter, Alt+N: the
// letter presses Backup Now (or Restore Now) and is never typed into the name. A button's letter
// clicks it the way a mouse would, once the press has been shown: the click is waited for.
TEST_F(BackupRestoreDlgTest, TheLetterOfBackupNowAndRestoreNowRunsTheTypedName) {
    // Types into the name field and presses Alt+N, for either dialog. The answers to any question
    // have to be queued before it is called, because the click it causes starts the backup or
    // restore.
    const auto typeThenPress = [](QDialog& dialog, int nameId, int buttonId, const std::string& typed) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Keyboard shortcuts work only in the active window, so the keys have to wait until it is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* name = qv::ui::findControl<QLineEdit>(&dialog, nameId);
        ASSERT_NE(name, nullptr);
        name->setFocus();
        // Selects the proposed name, so that the first key typed replaces it.
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QString::fromStdString(typed));
        // Set up before the key press, so that a click that comes at once is counted too.
        QSignalSpy clicked(qv::ui::findControl<QPushButton>(&dialog, buttonId), &QPushButton::clicked);
        QTest::keyClick(name, Qt::Key_N, Qt::AltModifier);
        // The count is looked at first: wait looks only for a further signal and would run into
        // its time limit if the click had already come.
        EXPECT_TRUE(clicked.count() == 1 || clicked.wait());
    };
    const fs::path typed = folder / "menu-backup";
    const std::string archive = typed.string() + ".zip";
    TestBackupDlg backup;
    typeThenPress(backup, CBackupDlg::kFileName, CBackupDlg::kBackupNow, typed.string());
    EXPECT_EQ(backup.result(), QDialog::Accepted);
    EXPECT_EQ(backup.GetFileName().toStdString(), archive);
    EXPECT_TRUE(isZipArchive(archive));
    // Had the letter also gone into the field, the archive would be called menu-backupn.zip.
    EXPECT_FALSE(fs::exists(typed.string() + "n.zip"));

    // This folder does not exist, so the restore asks about restoring into it and not about
    // replacing data.
    const fs::path target = folder / "restored";
    TestRestoreDlg restore;
    type(&restore, CRestoreDlg::kFolder, target.string());
    user->queueAnswer(MessageAnswer::Yes);
    typeThenPress(restore, CRestoreDlg::kFileName, CRestoreDlg::kRestoreNow, archive);
    EXPECT_EQ(restore.result(), QDialog::Accepted);
    EXPECT_EQ(restore.m_strFileName.toStdString(), archive);
    EXPECT_EQ(patientName(target / "QvData.mdb"), "Ann");
    EXPECT_EQ(texts(), std::vector<std::string>{restoreIntoQuestion(target)});
}

struct OverwriteCase {
    MessageAnswer answer;
    bool open;                 // the dialog stays open
    QDialog::DialogCode code;  // its result when it closed
    // Whether the old file has given way to a real archive.
    bool replaced;
};
class BackupOverwrite : public BackupRestoreDlgTest, public ::testing::WithParamInterface<OverwriteCase> {};

// Yes overwrites and closes, No returns to the dialog so that another name can be given, and
// Cancel closes it with nothing written.
TEST_P(BackupOverwrite, AnswersToTheOverwriteQuestion) {
    const fs::path archive = folder / "Backup.zip";
    // Plain text in place of an archive, so that isZipArchive alone shows whether the file was
    // replaced.
    SettingsSandbox::writeFile(archive, "older backup");
    TestBackupDlg dialog;
    dialog.show();
    type(&dialog, CBackupDlg::kFileName, archive.string());
    user->queueAnswer(GetParam().answer);
    click(&dialog, CBackupDlg::kBackupNow);

    ASSERT_EQ(user->shown().size(), 1u);
    EXPECT_EQ(user->shown()[0].caption, "Overwrite Backup File?");
    EXPECT_EQ(user->shown()[0].defaultButton, 1) << "Enter keeps the older backup";
    EXPECT_EQ(user->shown()[0].text,
              "The file\n\n" + archive.string() + "\n\nalready exists.  Do you want to overwrite this file?");
    EXPECT_EQ(dialog.isVisible(), GetParam().open);
    // The result means something only after closing: a QDialog that is still open already reports
    // Rejected.
    if (!GetParam().open) {
        EXPECT_EQ(dialog.result(), GetParam().code);
    }
    EXPECT_EQ(isZipArchive(archive), GetParam().replaced);
    if (!GetParam().replaced) {
        EXPECT_EQ(qv::test::readFileBytes(archive), "older backup");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, BackupOverwrite,
                         ::testing::Values(OverwriteCase{MessageAnswer::Yes, false, QDialog::Accepted, true},
                                           OverwriteCase{MessageAnswer::No, true, QDialog::Rejected, false},
                                           OverwriteCase{MessageAnswer::Cancel, false, QDialog::Rejected, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// With no database at the current path the backup fails: the dialog closes as rejected after one
// error message and leaves no partial archive, yet the typed name is kept for the next time.
TEST_F(BackupRestoreDlgTest, FailedBackupIsShownAndStillRemembersTheName) {
    SetDatabasePathInMemory((folder / "Missing.mdb").string());
    TestBackupDlg dialog;
    dialog.show();
    const std::string archive = (folder / "Backup.zip").string();
    type(&dialog, CBackupDlg::kFileName, archive);
    click(&dialog, CBackupDlg::kBackupNow);

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(user->shown().size(), 1u);
    EXPECT_EQ(user->shown()[0].icon, qv::MessageIcon::Error);
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(GetProfileString("Defaults", "BackupFile", ""), archive);
}

// A picked name has its extension replaced, so monday.bak becomes monday.zip; a typed name only
// gets ".zip" added. The picker starts in the folder of the name now in the field.
TEST_F(BackupRestoreDlgTest, BrowseGivesTheChosenFolderAndTitleWithZip) {
    TestBackupDlg dialog;
    type(&dialog, CBackupDlg::kFileName, "/srv/save/old.zip");
    dialog.savedName = "/media/stick/monday.bak";
    click(&dialog, CBackupDlg::kBrowse);
    EXPECT_EQ(dialog.startedIn, "/srv/save");
    EXPECT_EQ(textOf(&dialog, CBackupDlg::kFileName), "/media/stick/monday.zip");
    EXPECT_EQ(dialog.m_strBrowseName, "/media/stick/monday.zip");
    dialog.savedName.clear();   // cancelled: nothing changes
    click(&dialog, CBackupDlg::kBrowse);
    EXPECT_EQ(textOf(&dialog, CBackupDlg::kFileName), "/media/stick/monday.zip");
}

// The folder field proposes the current database's folder with a slash at its end, and it can be
// typed into.
TEST_F(BackupRestoreDlgTest, RestoreDialogOpensOnTheDatabaseFolderAndLastBackup) {
    ASSERT_TRUE(WriteProfileString("Defaults", "BackupFile", "/srv/save/Monday.zip"));
    TestRestoreDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Restore Data");
    for (int id : {CRestoreDlg::kProgress, CRestoreDlg::kFolderBrowse, CRestoreDlg::kFolder, CRestoreDlg::kHint,
                   CRestoreDlg::kFileBrowse, CRestoreDlg::kFileName, CRestoreDlg::kRestoreNow, CRestoreDlg::kCancel}) {
        EXPECT_NE(qv::ui::findControl(&dialog, id), nullptr) << id;
    }
    EXPECT_EQ(textOf(&dialog, CRestoreDlg::kFolder), folder.path().string() + "/");
    EXPECT_FALSE(qv::ui::findControl<QLineEdit>(&dialog, CRestoreDlg::kFolder)->isReadOnly());
    EXPECT_EQ(textOf(&dialog, CRestoreDlg::kFileName), "/srv/save/Monday.zip");
    EXPECT_TRUE(qv::ui::findControl<QLabel>(&dialog, CRestoreDlg::kHint)->text().isEmpty());
}

TEST_F(BackupRestoreDlgTest, RestoreBrowseButtonsFillFolderAndFile) {
    TestRestoreDlg dialog;
    dialog.chosenFolder = QString::fromStdString(folder.path().string());
    click(&dialog, CRestoreDlg::kFolderBrowse);
    EXPECT_EQ(textOf(&dialog, CRestoreDlg::kFolder), folder.path().string());
    // A folder the picker names that is not there yet is the one the restore will make.
    dialog.chosenFolder = QString::fromStdString((folder / "new").string());
    click(&dialog, CRestoreDlg::kFolderBrowse);
    EXPECT_EQ(textOf(&dialog, CRestoreDlg::kFolder), (folder / "new").string());
    dialog.chosenFolder.clear();   // cancelled: nothing changes
    click(&dialog, CRestoreDlg::kFolderBrowse);
    EXPECT_EQ(textOf(&dialog, CRestoreDlg::kFolder), (folder / "new").string());
    // A folder that does not exist yet brings no complaint at this point.
    EXPECT_TRUE(texts().empty());

    // The picked archive is taken as it is, with its capital extension; unlike a backup name, it
    // is not corrected.
    dialog.chosenFile = "/media/stick/Backup.ZIP";
    click(&dialog, CRestoreDlg::kFileBrowse);
    EXPECT_EQ(textOf(&dialog, CRestoreDlg::kFileName), "/media/stick/Backup.ZIP");
}

struct RefusedRestore {
    const char* folder;   // "*" stands for the test's folder
    const char* file;     // "*" stands for an archive in the test's folder
    const char* message;  // "*" stands for the missing-file message
};
class RestoreRefused : public BackupRestoreDlgTest, public ::testing::WithParamInterface<RefusedRestore> {};

// The replace question comes before the folder and file are checked, so each case first answers it
// with Yes and then gets its own message. The refusal comes before the safety backup, and none may
// be left behind.
TEST_P(RestoreRefused, MissingFolderOrFileKeepsTheDialogOpen) {
    const RefusedRestore& c = GetParam();
    const std::string missing = (folder / "absent.zip").string();
    TestRestoreDlg dialog;
    dialog.show();
    type(&dialog, CRestoreDlg::kFolder, std::string(c.folder) == "*" ? folder.path().string() : c.folder);
    type(&dialog, CRestoreDlg::kFileName, std::string(c.file) == "*" ? missing : c.file);
    user->queueAnswer(MessageAnswer::Yes);
    click(&dialog, CRestoreDlg::kRestoreNow);

    const std::string expected =
        std::string(c.message) == "*" ? "Could not find the file:\n\n" + missing : std::string(c.message);
    // An empty folder field gets the replace question too, not the one about a new folder.
    EXPECT_EQ(texts(), (std::vector<std::string>{ReplaceQuestion, expected}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(safetyBackups().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RestoreRefused,
    ::testing::Values(RefusedRestore{"", "*", "No folder selected for restore!"},
                      RefusedRestore{"*", "",
                                     "No filename selected for restore!  Please click the Browse button and select "
                                     "the backup file that contains the backup data."},
                      RefusedRestore{"*", "*", "*"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Each pass uses a new dialog but the same recorder, so the question is there twice at the end.
// The file named is no archive, which does not matter, as the restore stops at the question.
TEST_F(BackupRestoreDlgTest, AnythingButYesToTheReplaceQuestionDoesNothing) {
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        TestRestoreDlg dialog;
        dialog.show();
        type(&dialog, CRestoreDlg::kFileName, databasePath.string());
        user->queueAnswer(answer);
        click(&dialog, CRestoreDlg::kRestoreNow);
        EXPECT_TRUE(dialog.isVisible());
    }
    EXPECT_EQ(texts(), (std::vector<std::string>{ReplaceQuestion, ReplaceQuestion}));
    EXPECT_TRUE(safetyBackups().empty());
}

TEST_F(BackupRestoreDlgTest, RestoreMakesASafetyBackupThenSwitchesToTheRestoredDatabase) {
    const fs::path archive = folder / "Friday.zip";
    ASSERT_TRUE(BackupDatabaseTo(archive.string(), false, nullptr).ok());
    // Later work that the restore will undo, in a new place.
    const fs::path target = folder / "restored";
    fs::create_directory(target);
    // Making the archive above logged a line of its own. Without this the check below would find
    // two lines and not just that of the safety backup.
    logged.clear();

    TestRestoreDlg dialog;
    dialog.show();
    type(&dialog, CRestoreDlg::kFolder, target.string());
    type(&dialog, CRestoreDlg::kFileName, archive.string());
    user->queueAnswer(MessageAnswer::Yes);
    click(&dialog, CRestoreDlg::kRestoreNow);

    const std::string restored = target.string() + "/QvData.mdb";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strRestoredDatabase.toStdString(), restored);
    EXPECT_EQ(patientName(restored), "Ann");
    // One switch, to the restored file; the database used until then is remembered as
    // LastDifferentDatabase.
    EXPECT_EQ(switchedTo, std::vector<std::string>{restored});
    EXPECT_EQ(GetProfileString("Defaults", "LastDifferentDatabase", ""), databasePath.string());
    // The safety backup is written beside the old database and not into the folder restored into.
    ASSERT_EQ(safetyBackups().size(), 1u);
    EXPECT_EQ(logged, std::vector<std::string>{"DB Backup: " + safetyBackups()[0].string()});
    EXPECT_EQ(texts(), std::vector<std::string>{restoreIntoQuestion(target)});
}

// A backup whose database has another password: the dialog asks for it once the wrong one is
// refused, and the program keeps the password that opened the restored database.
TEST_F(BackupRestoreDlgTest, RestoreOfAProtectedBackupAsksForItsPassword) {
    const fs::path source = folder / "protected";
    fs::create_directory(source);
    makeDatabase(source / "QvData.mdb", "Dora");
    {
        qv::Database db;
        db.open(source / "QvData.mdb");
        db.setPassword("", "secret");
    }
    const fs::path archive = folder / "Locked.zip";
    // Archives this file directly, because BackupDatabaseTo works on the program's current
    // database, and that is Ann's.
    ASSERT_TRUE(WriteBackupArchive(source / "QvData.mdb", {}, archive, false, nullptr).ok());
    const fs::path target = folder / "restored";
    fs::create_directory(target);

    TestRestoreDlg dialog;
    dialog.show();
    type(&dialog, CRestoreDlg::kFolder, target.string());
    type(&dialog, CRestoreDlg::kFileName, archive.string());
    user->queueAnswer(MessageAnswer::Yes);
    // Answered once the question is up: the restore's progress lets events through before it.
    std::string prompt;
    // The password dialog runs its own event loop inside the click below, so the test cannot
    // answer it in the next line. A timer of interval 0 fires on each round of that loop and does
    // it from there.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* ask = qobject_cast<CPasswordDlg*>(QApplication::activeModalWidget());
        // Until the password dialog is the active modal window, the timer just tries again on the
        // next round.
        if (ask == nullptr) return;
        // Stopped before the answer is given, so that the handler cannot run a second time for the
        // same dialog.
        answer.stop();
        if (auto* label = qv::ui::findControl<QLabel>(ask, CPasswordDlg::kPrompt)) prompt = label->text().toStdString();
        type(ask, CPasswordDlg::kPassword, "secret");
        click(ask, CPasswordDlg::kOk);
    });
    answer.start();
    click(&dialog, CRestoreDlg::kRestoreNow);

    EXPECT_EQ(prompt, "The database in this backup file is password protected.\nPlease enter its database password.");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The program has to keep this password, or it could not open the database it now works on.
    EXPECT_EQ(Program().databasePassword, "secret");
    qv::Database restored;
    qv::OpenOptions withPassword;
    withPassword.password = "secret";
    restored.open(target / "QvData.mdb", withPassword);
    auto row = restored.prepare("SELECT \"Name\" FROM \"Patient Table\"");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.getText(0), "Dora");
}

// The clerk types a folder that is not there yet, key by key over the one proposed.
TEST_F(BackupRestoreDlgTest, RestoreIntoATypedNewFolderMakesItAndSwitchesThere) {
    const fs::path archive = folder / "Friday.zip";
    ASSERT_TRUE(BackupDatabaseTo(archive.string(), false, nullptr).ok());
    // Neither "office" nor "restored" exists, so the restore has to make two levels of folders.
    const fs::path target = folder / "office" / "restored";

    TestRestoreDlg dialog;
    dialog.show();
    auto* field = qv::ui::findControl<QLineEdit>(&dialog, CRestoreDlg::kFolder);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Selects the proposed folder, so that the typed path replaces it and is not added to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QString::fromStdString(target.string()));
    type(&dialog, CRestoreDlg::kFileName, archive.string());
    user->queueAnswer(MessageAnswer::Yes);
    click(&dialog, CRestoreDlg::kRestoreNow);

    const std::string restored = target.string() + "/QvData.mdb";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strRestoredDatabase.toStdString(), restored);
    EXPECT_EQ(patientName(restored), "Ann");
    EXPECT_EQ(switchedTo, std::vector<std::string>{restored});
    EXPECT_EQ(texts(), std::vector<std::string>{restoreIntoQuestion(target)});
}

// One kind of target folder and the question it must bring up.
struct RestoreQuestionCase {
    const char* folder;   // under the test's folder; "" is the database's own folder
    bool made;            // the folder is there before the restore
    const char* file;     // a file it holds; nullptr: none
    bool replaces;        // the question is the one about replacing the current data
};
class RestoreQuestion : public BackupRestoreDlgTest, public ::testing::WithParamInterface<RestoreQuestionCase> {};

// Only a folder that holds the archive's database is warned about replacing data; a new or empty
// folder, or one with other files, is asked about restoring there. No ends it with nothing done.
TEST_P(RestoreQuestion, SaysWhetherDataIsReplaced) {
    const RestoreQuestionCase& c = GetParam();
    const fs::path archive = folder / "Friday.zip";
    ASSERT_TRUE(BackupDatabaseTo(archive.string(), false, nullptr).ok());
    // An empty name means the folder of the program's own database, which already holds
    // QvData.mdb.
    const fs::path target = *c.folder == '\0' ? folder.path() : folder / c.folder;
    if (c.made) fs::create_directories(target);
    // Only the file name decides: QvData.mdb in "annex" brings the replace question, while Old.mdb
    // in "other" does not.
    if (c.file != nullptr) makeDatabase(target / c.file, "Zed");

    TestRestoreDlg dialog;
    dialog.show();
    type(&dialog, CRestoreDlg::kFolder, target.string());
    type(&dialog, CRestoreDlg::kFileName, archive.string());
    user->queueAnswer(MessageAnswer::No);
    click(&dialog, CRestoreDlg::kRestoreNow);

    EXPECT_EQ(texts(), std::vector<std::string>{c.replaces ? ReplaceQuestion : restoreIntoQuestion(target)});
    // Buttons count from 0. The replace question has its second button as default, the question
    // about a folder without a database its first.
    EXPECT_EQ(user->shown()[0].defaultButton, c.replaces ? 1 : 0) << "Enter replaces no data";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(safetyBackups().empty());
    EXPECT_TRUE(switchedTo.empty());
    // The replaces cases are just those where QvData.mdb was there beforehand, so one check covers
    // both sides: it is still there, or it was not made.
    EXPECT_EQ(fs::exists(target / "QvData.mdb"), c.replaces) << "nothing restored";
}

INSTANTIATE_TEST_SUITE_P(Folders, RestoreQuestion,
                         ::testing::Values(RestoreQuestionCase{"", true, nullptr, true},
                                           RestoreQuestionCase{"annex", true, "QvData.mdb", true},
                                           RestoreQuestionCase{"office/new", false, nullptr, false},
                                           RestoreQuestionCase{"empty", true, nullptr, false},
                                           RestoreQuestionCase{"other", true, "Old.mdb", false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct OverwriteDatabaseCase {
    MessageAnswer answer;
    bool open;                 // the dialog stays open
    QDialog::DialogCode code;  // its result when it closed
    const char* patient;       // who the database in the folder holds afterwards
};
class RestoreOverAnotherDatabase : public BackupRestoreDlgTest,
                                   public ::testing::WithParamInterface<OverwriteDatabaseCase> {};

// Another office's database in the folder the clerk restores into is replaced only when the
// clerk says so; the program's own database was the subject of the first question.
TEST_P(RestoreOverAnotherDatabase, AsksBeforeItIsReplaced) {
    const fs::path archive = folder / "Friday.zip";
    ASSERT_TRUE(BackupDatabaseTo(archive.string(), false, nullptr).ok());
    const fs::path other = folder / "annex";
    fs::create_directory(other);
    const fs::path existing = other / "QvData.mdb";
    makeDatabase(existing, "Zed");

    TestRestoreDlg dialog;
    dialog.show();
    type(&dialog, CRestoreDlg::kFolder, other.string());
    type(&dialog, CRestoreDlg::kFileName, archive.string());
    // The first answer is for the replace question, the second for the one about the file in the
    // way. The order matters, since answers are handed out as they were queued.
    user->queueAnswer(MessageAnswer::Yes);
    user->queueAnswer(GetParam().answer);
    click(&dialog, CRestoreDlg::kRestoreNow);

    const auto shown = user->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, ReplaceQuestion);
    EXPECT_EQ(shown[1].caption, "Overwrite Database File?");
    EXPECT_EQ(shown[1].text, "The file\n\n" + existing.string() + "\n\nalready exists.  Do you want to overwrite this file?");
    EXPECT_EQ(shown[1].buttons, qv::MessageButtons::YesNoCancel);
    EXPECT_EQ(shown[1].defaultButton, 1) << "Enter keeps the other database";
    EXPECT_EQ(dialog.isVisible(), GetParam().open);
    if (!GetParam().open) {
        EXPECT_EQ(dialog.result(), GetParam().code);
    }
    // Ann is the patient in the archive and Zed the one in the folder's database, so the name
    // shows whether the file was replaced.
    EXPECT_EQ(patientName(existing), GetParam().patient);
    // The safety backup waits for the second answer: with No or Cancel there is neither an archive
    // nor a switch.
    EXPECT_EQ(safetyBackups().size(), GetParam().answer == MessageAnswer::Yes ? 1u : 0u);
    EXPECT_EQ(switchedTo.size(), GetParam().answer == MessageAnswer::Yes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, RestoreOverAnotherDatabase,
                         ::testing::Values(OverwriteDatabaseCase{MessageAnswer::Yes, false, QDialog::Accepted, "Ann"},
                                           OverwriteDatabaseCase{MessageAnswer::No, true, QDialog::Rejected, "Zed"},
                                           OverwriteDatabaseCase{MessageAnswer::Cancel, false, QDialog::Rejected, "Zed"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Without a safety backup the restore goes on only if the user agrees. The first click ends in a
// No that leaves the dialog open and switches nothing; the second agrees and the restore goes
// through.
TEST_F(BackupRestoreDlgTest, RestoreWithoutASafetyBackupAsksFirst) {
    const fs::path archive = folder / "Friday.zip";
    ASSERT_TRUE(BackupDatabaseTo(archive.string(), false, nullptr).ok());
    SetDatabasePathInMemory((folder / "Missing.mdb").string());   // the safety backup cannot be made
    const fs::path target = folder / "restored";

    TestRestoreDlg dialog;
    dialog.show();
    type(&dialog, CRestoreDlg::kFolder, target.string());
    type(&dialog, CRestoreDlg::kFileName, archive.string());
    user->queueAnswer(MessageAnswer::Yes);
    // Answers the question about going on without a safety backup, which comes after the error
    // message.
    user->queueAnswer(MessageAnswer::No);
    click(&dialog, CRestoreDlg::kRestoreNow);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(switchedTo.empty());
    const auto shown = user->shown();
    ASSERT_EQ(shown.size(), 3u);   // the restore question, the failed backup, the question
    EXPECT_EQ(shown[1].icon, qv::MessageIcon::Error);
    EXPECT_EQ(shown[2].buttons, qv::MessageButtons::YesNo);
    // Of the two buttons, Yes and No, the second is the default, so Enter does not go on without a
    // backup.
    EXPECT_EQ(shown[2].defaultButton, 1);

    // The second click starts from the beginning, so both questions need an answer again.
    user->queueAnswer(MessageAnswer::Yes);
    user->queueAnswer(MessageAnswer::Yes);
    click(&dialog, CRestoreDlg::kRestoreNow);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(switchedTo, std::vector<std::string>{(target / "QvData.mdb").string()});
}

// An archive that cannot be restored closes the dialog as rejected, with an error after the
// replace question, no restored path, no switch, and the current database still holding Ann. The
// folder field is left as proposed, so the target is the program's own folder.
TEST_F(BackupRestoreDlgTest, FailedRestoreEndsWithCancelAndKeepsTheDatabase) {
    const fs::path archive = folder / "Crafted.zip";
    int error = 0;
    zip_t* crafted = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(crafted, nullptr);
    // Static because libzip does not copy the buffer and reads it only when the archive is closed;
    // the last argument of 0 tells it not to free the data.
    static const char payload[] = "payload";
    // The entry's name leads one level above the folder restored into. The length leaves out the
    // zero at the end of the literal.
    zip_file_add(crafted, "../QvData.mdb", zip_source_buffer(crafted, payload, sizeof payload - 1, 0), 0);
    // zip_close is what writes the archive to disk; until then the entry is only noted.
    ASSERT_EQ(zip_close(crafted), 0);

    TestRestoreDlg dialog;
    dialog.show();
    type(&dialog, CRestoreDlg::kFileName, archive.string());
    user->queueAnswer(MessageAnswer::Yes);
    click(&dialog, CRestoreDlg::kRestoreNow);

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.m_strRestoredDatabase.isEmpty());
    EXPECT_TRUE(switchedTo.empty());
    EXPECT_EQ(patientName(databasePath), "Ann");
    // Looks in the parent folder, where the entry's name points, to see that nothing was written
    // there.
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "QvData.mdb"));
    const auto shown = user->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].icon, qv::MessageIcon::Error);
}

// An archive that holds only another kind of file is no failure: the dialog ends as accepted, but
// the restored path stays empty and the program keeps its database. A caller therefore has to look
// at the path and not only at the result.
TEST_F(BackupRestoreDlgTest, ArchiveWithoutDatabaseEndsWithOkAndNoRestoredPath) {
    const fs::path archive = folder / "Templates.zip";
    int error = 0;
    zip_t* templates = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(templates, nullptr);
    static const char payload[] = "claim";
    zip_file_add(templates, "claim.qvc", zip_source_buffer(templates, payload, sizeof payload - 1, 0), 0);
    ASSERT_EQ(zip_close(templates), 0);

    TestRestoreDlg dialog;
    dialog.show();
    type(&dialog, CRestoreDlg::kFileName, archive.string());
    user->queueAnswer(MessageAnswer::Yes);
    click(&dialog, CRestoreDlg::kRestoreNow);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.m_strRestoredDatabase.isEmpty());
    EXPECT_TRUE(switchedTo.empty());
}

}  // namespace
