// Vaultry's Backup Data and Restore Data dialogs offscreen, driven by their control ids.
#include "utilities/vaultry/ui/BackupRestoreDlg.h"

#include "platform/db/Database.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/db/tests/HeldDatabase.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/db/tests/BillingDatabaseMark.h"
#include "utilities/vaultry/core/VaultryBackup.h"
#include "utilities/vaultry/ui/VaultryDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;
using qv::ui::findControl;
using qv::test::SettingsSandbox;

// Drives the backup and restore dialogs by filling fields and clicking buttons found by control
// id, then checks the result code, the messages, the files on disk and the remembered archive
// name. The fixture gives each test its own sandbox with a one-row database, and installs a
// recording message service that takes its answers from a queue, so no test waits for a user.
// Where a test must tell an open dialog from a cancelled one, it first sets the result to -1,
// because a fresh QDialog already reports 0, the value of Rejected.
class BackupRestoreDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data_);
        qvtest::createDatabase(database_, "CREATE TABLE \"Patient Table\" (\"PatientName\" TEXT);"
                                          "INSERT INTO \"Patient Table\" VALUES ('O''Brien');");
        qv::test::markAsBillingDatabase(database_);
        // The service installed before is kept so that TearDown can put it back.
        previous_ = qv::installMessageService(messages_);
    }
    // The message service and the held password outlive the fixture object; left in place they
    // would reach the tests that run next.
    void TearDown() override {
        qv::installMessageService(previous_);
        qv::holdDatabasePassword({});
    }

    // Messages pile up over the whole test, in the order shown. Tests that run several dialogs
    // therefore look at back() or compare with an earlier count.
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const qv::Message& message : messages_->shown()) result.push_back(message.text);
        return result;
    }
    static void setText(QDialog& dialog, int id, const fs::path& text) {
        findControl<QLineEdit>(&dialog, id)->setText(QString::fromStdString(text.string()));
    }
    static void click(QDialog& dialog, int id) { findControl<QPushButton>(&dialog, id)->click(); }
    // Calls the core function instead of the backup dialog, so the restore tests do not depend on
    // that dialog. The check is an EXPECT because a gtest ASSERT returns without a value and
    // cannot be used in a function that returns a path.
    fs::path makeArchive() {
        EXPECT_TRUE(vaultry::BackUpDatabase(database_.string(), "", archive_.string(), false, nullptr).ok);
        return archive_;
    }

    // Must stay the first member: data_ and archive_ are initialised from its folder, and members
    // are initialised in the order they are declared.
    SettingsSandbox sandbox_;
    std::shared_ptr<qv::RecordingMessageService> messages_ = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous_;
    fs::path data_ = sandbox_.folder() / "data";
    fs::path database_ = data_ / "QvData.mdb";
    fs::path archive_ = sandbox_.folder() / "Monday.zip";
};

// With no archive remembered the dialog proposes Backup.zip in the sandbox's home folder; once a
// name is stored, the next dialog opened proposes that one.
TEST_F(BackupRestoreDialogs, BackupShowsItsControlsAndProposesTheHomeFolderArchive) {
    CBackupDataDlg dialog(database_.string(), "");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vaultry - Backup Data"));
    EXPECT_EQ(findControl<QLineEdit>(&dialog, 1380)->text().toStdString(), (sandbox_.folder() / "home/Backup.zip").string());
    EXPECT_EQ(findControl<QPushButton>(&dialog, 1381)->text(), QStringLiteral("&Browse"));
    EXPECT_EQ(findControl<QPushButton>(&dialog, 1)->text(), QStringLiteral("Backup &Now"));
    EXPECT_TRUE(findControl<QPushButton>(&dialog, 1)->isDefault());
    EXPECT_EQ(findControl<QPushButton>(&dialog, 2)->text(), QStringLiteral("&Close"));
    ASSERT_NE(findControl<QProgressBar>(&dialog, 1004), nullptr);
    // The stored path is only a name here; nothing has to exist at it for the dialog to propose
    // it.
    ASSERT_TRUE(vaultry::StoreBackupFile("/media/usb/Friday.zip"));
    CBackupDataDlg again(database_.string(), "");
    EXPECT_EQ(findControl<QLineEdit>(&again, 1380)->text(), QStringLiteral("/media/usb/Friday.zip"));
}

// A path always has "/" between its folders: the warning shows only over a file name that
// holds one of the characters it lists.
TEST_F(BackupRestoreDialogs, BackupWarnsOfForbiddenCharactersOnlyInTheFileName) {
    CBackupDataDlg dialog(database_.string(), "");
    QLabel* warning = nullptr;
    // The warning is looked up by the start of its text, and the full wording is checked
    // afterwards.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().startsWith(QStringLiteral("Do not use the following characters: "))) warning = label;
    }
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text(), QStringLiteral("Do not use the following characters: \\ / : * ? \" < > |"));
    auto* name = findControl<QLineEdit>(&dialog, 1380);
    ASSERT_FALSE(name->text().isEmpty());
    // The dialog is not shown in this test, so isVisible() would be false whatever the text.
    // isVisibleTo() tells whether the label would appear if the dialog did.
    EXPECT_FALSE(warning->isVisibleTo(&dialog)) << name->text().toStdString();
    for (const char* typed : {"/media/usb/Mon:day.zip", "/home/ann/a?b.zip", "back\\up.zip", "x|y", "\"q\".zip"}) {
        name->setText(QString::fromUtf8(typed));
        EXPECT_TRUE(warning->isVisibleTo(&dialog)) << typed;
    }
    // In the second path the colon belongs to the folder a:b and the file name is plain
    // backup.zip, so nothing is shown. An empty field gives no warning either.
    for (const char* typed : {"/media/usb/Monday.zip", "/home/a:b/backup.zip", "Backup", ""}) {
        name->setText(QString::fromUtf8(typed));
        EXPECT_FALSE(warning->isVisibleTo(&dialog)) << typed;
    }
}

TEST_F(BackupRestoreDialogs, BackupNowWritesTheArchiveRemembersItAndCloses) {
    CBackupDataDlg dialog(database_.string(), "");
    // The name is typed without an extension; the dialog completes it to Monday.zip, which the
    // field then shows and which is the file written.
    setText(dialog, 1380, sandbox_.folder() / "Monday");
    click(dialog, 1);
    EXPECT_EQ(findControl<QLineEdit>(&dialog, 1380)->text().toStdString(), archive_.string());
    EXPECT_TRUE(fs::exists(archive_));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(findControl<QProgressBar>(&dialog, 1004)->value(), 100);
    EXPECT_EQ(texts(), std::vector<std::string>{"Your data was backed up successfully."});
    EXPECT_EQ(vaultry::ReadBackupFile(""), archive_.string());
}

// Typing into the archive name, the clerk runs the dialog by its letter (Backup Now: Alt+N;
// Restore Now: Alt+O, the file name holding "n"); the letter presses the button and is never
// typed into the name. A button's letter clicks it the way a mouse would, once the press has
// been shown: the click is waited for.
TEST_F(BackupRestoreDialogs, TheRunButtonsLetterPressesItAndTypesNothingIntoTheFileName) {
    const auto pressFromTheName = [](QDialog& dialog, int nameId, Qt::Key letter) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Qt delivers a shortcut only in the active window, so the key must wait until the dialog
        // has become active. A failed ASSERT leaves just this lambda, not the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* name = findControl<QLineEdit>(&dialog, nameId);
        name->setFocus();
        const std::string typed = name->text().toStdString();
        // The spy has to exist before the key is sent, or it could miss the click.
        QSignalSpy clicked(findControl<QPushButton>(&dialog, 1), &QPushButton::clicked);
        QTest::keyClick(name, letter, Qt::AltModifier);
        EXPECT_EQ(name->text().toStdString(), typed);
        // The count is looked at first because wait() waits for a further signal: if the click had
        // already come, it would run into its timeout and fail.
        EXPECT_TRUE(clicked.count() == 1 || clicked.wait());
    };
    CBackupDataDlg backup(database_.string(), "");
    setText(backup, 1380, archive_);
    pressFromTheName(backup, 1380, Qt::Key_N);
    EXPECT_TRUE(fs::exists(archive_));
    EXPECT_EQ(backup.result(), QDialog::Accepted);

    // An empty folder holds no database to overwrite, so this restore asks nothing and needs no
    // queued answer.
    const fs::path folder = sandbox_.folder() / "restored";
    fs::create_directories(folder);
    CRestoreDataDlg restore(database_.string());
    setText(restore, 1379, folder);
    setText(restore, 1384, archive_);
    pressFromTheName(restore, 1384, Qt::Key_O);
    EXPECT_TRUE(fs::exists(folder / "QvData.mdb"));
    EXPECT_EQ(restore.result(), QDialog::Accepted);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Your data was backed up successfully.", "Your data was restored successfully."}));
}

// Backup Now of a protected database: with none or a wrong password the refusal is the one message
// and no archive is written; with the password held (QUORVIA_DBPASSWORD or "DBPassword -") the
// archive is written and restores to the same rows.
TEST_F(BackupRestoreDialogs, BackupOfAProtectedDatabaseNeedsItsPassword) {
    {
        // The inner block closes the database before its bytes are read and before a backup needs
        // it.
        qv::Database db;
        db.open(database_);
        db.setPassword("", "Secret 1");
    }
    const std::string before = qv::test::readFileBytes(database_);
    // No password, one wrong only in the case of its first letter, then the right one. The right
    // one has to come last: it writes the archive, and the earlier rounds check that none exists.
    for (const char* held : {"", "secret 1", "Secret 1"}) {
        SCOPED_TRACE(held);
        qv::holdDatabasePassword(held);
        const std::size_t shown = texts().size();
        CBackupDataDlg dialog(database_.string(), "");
        // A refusal must leave this -1 untouched, which shows that the dialog stayed open.
        dialog.setResult(-1);
        setText(dialog, 1380, archive_);
        click(dialog, 1);
        if (std::string(held) == "Secret 1") {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(texts().back(), "Your data was backed up successfully.");
            break;
        }
        EXPECT_EQ(texts().size(), shown + 1);
        // The refusal differs by its second argument: false in the first round, where no password
        // was held, and true in the second, where the one held was wrong.
        EXPECT_EQ(texts().back(), qv::databasePasswordRefusal(database_, *held != '\0'));
        EXPECT_EQ(dialog.result(), -1);
        EXPECT_FALSE(fs::exists(archive_));
        EXPECT_EQ(qv::test::readFileBytes(database_), before);
    }
    const fs::path restored = sandbox_.folder() / "restored";
    fs::create_directories(restored);
    ASSERT_TRUE(vaultry::RestoreDatabase(archive_.string(), restored.string(), nullptr).ok);
    qv::Database copy;
    // The copy is opened with the password of the original database.
    copy.open(restored / "QvData.mdb", {.password = "Secret 1"});
    auto rows = copy.prepare("SELECT \"PatientName\" FROM \"Patient Table\"");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.getText(0), "O'Brien");
    // A second step without a row shows that O'Brien is the only patient restored.
    EXPECT_FALSE(rows.step());
}

// No leaves the dialog open so another name can be given, Cancel closes it, and Yes goes on with
// the backup. Yes stands last because it changes the remembered name, which the earlier rounds
// expect to be unset.
TEST_F(BackupRestoreDialogs, TheOverwriteQuestionDecidesAndTheOldArchiveStaysUntilReplaced) {
    const struct {
        qv::MessageAnswer answer;
        bool replaced;
        std::optional<int> result;   // nullopt: the dialog stays open
    } cases[] = {{qv::MessageAnswer::No, false, std::nullopt},
                 {qv::MessageAnswer::Cancel, false, QDialog::Rejected},
                 {qv::MessageAnswer::Yes, true, QDialog::Accepted}};
    for (const auto& c : cases) {
        // Known bytes are put back each round, so any replacement shows up as a difference from
        // this text.
        SettingsSandbox::writeFile(archive_, "the old archive");
        messages_->queueAnswer(c.answer);
        CBackupDataDlg dialog(database_.string(), "");
        dialog.setResult(-1);
        setText(dialog, 1380, archive_);
        click(dialog, 1);
        const auto shown = messages_->shown();
        ASSERT_FALSE(shown.empty());
        // The question is found by its caption because it need not be the last message: after Yes
        // the success message follows it.
        const auto question = std::find_if(shown.begin(), shown.end(), [](const qv::Message& m) { return m.caption == "Overwrite Backup File?"; });
        ASSERT_NE(question, shown.end());
        EXPECT_EQ(question->text, "The file\n\n" + archive_.string() + "\n\nalready exists.  Do you want to overwrite this file?");
        EXPECT_EQ(question->buttons, qv::MessageButtons::YesNoCancel);
        EXPECT_EQ(question->defaultButton, 1) << "Enter keeps the old archive";
        EXPECT_EQ(qv::test::readFileBytes(archive_) != "the old archive", c.replaced);
        // No expects the -1 set above, Cancel 0 and Yes 1.
        EXPECT_EQ(dialog.result(), c.result.value_or(-1));
        // Only a run that went past the question remembers its name.
        EXPECT_EQ(vaultry::ReadBackupFile("") == archive_.string(), c.replaced);
    }
}

TEST_F(BackupRestoreDialogs, BackupOfADatabaseHeldElsewhereWritesNothing) {
    // The exclusive hold lasts until the end of the test, so it covers the whole click.
    qv::Database holder = qvtest::holdExclusively(database_);
    CBackupDataDlg dialog(database_.string(), "");
    dialog.setResult(-1);
    setText(dialog, 1380, archive_);
    click(dialog, 1);
    EXPECT_FALSE(fs::exists(archive_));
    EXPECT_EQ(dialog.result(), -1);
    ASSERT_EQ(texts().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the details
    // after the heading are left open.
    EXPECT_EQ(texts()[0].rfind("Database File: " + database_.string() + "\n\nChecking for database availability:\n", 0), 0u);
    // The availability check comes before the name is remembered, so a database in use leaves no
    // stored name.
    EXPECT_EQ(vaultry::ReadBackupFile(""), "");
}

TEST_F(BackupRestoreDialogs, FailedBackupSaysWhyThenThatNothingWasBackedUp) {
    // The folder is never created, so the archive cannot be written.
    const fs::path unwritable = sandbox_.folder() / "no such folder" / "Monday.zip";
    CBackupDataDlg dialog(database_.string(), "");
    setText(dialog, 1380, unwritable);
    click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    const auto shown = messages_->shown();
    // Two messages in a fixed order: first the cause, which names the archive's path, then the
    // general statement that nothing was backed up.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].icon, qv::MessageIcon::Error);
    EXPECT_NE(shown[0].text.find(unwritable.string()), std::string::npos);
    EXPECT_EQ(shown[1].text, "There was an error during backup.  Your data has not been backed up.  Please try again.");
    // The name is remembered even though the writing failed, so the dialog proposes it again at
    // the next try.
    EXPECT_EQ(vaultry::ReadBackupFile(""), unwritable.string());
}

TEST_F(BackupRestoreDialogs, RestoreOpensOnTheDatabaseFolderAndTheLastArchive) {
    ASSERT_TRUE(vaultry::StoreBackupFile(archive_.string()));
    CRestoreDataDlg dialog(database_.string());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vaultry - Restore Data"));
    // The folder is derived from the database path and ends in "/": for data/QvData.mdb the field
    // shows data/.
    EXPECT_EQ(findControl<QLineEdit>(&dialog, 1379)->text().toStdString(), data_.string() + "/");
    EXPECT_FALSE(findControl<QLineEdit>(&dialog, 1379)->isReadOnly());
    EXPECT_EQ(findControl<QLineEdit>(&dialog, 1384)->text().toStdString(), archive_.string());
    // Only the start of the label is compared; what follows the line break is left open.
    EXPECT_EQ(findControl<QLabel>(&dialog, 1382)->text().toStdString().rfind(
                  "Unless you have moved your data files, you should restore the data to the folder\n", 0),
              0u);
    const std::pair<int, const char*> buttons[] = {{1378, "&Browse"}, {1383, "B&rowse"}, {1, "Restore N&ow"}, {2, "&Close"}};
    for (const auto& [id, text] : buttons) {
        EXPECT_EQ(findControl<QPushButton>(&dialog, id)->text(), QString::fromUtf8(text));
    }
}

// Each case gets one check further than the one before: no folder, then a folder but no archive,
// then both given but no file at the archive's path, since this test never creates one.
TEST_F(BackupRestoreDialogs, RestoreRefusesMissingInputAndKeepsTheDialogOpen) {
    const struct {
        std::string database;
        std::string archive;
        std::string message;
    } cases[] = {{"", archive_.string(), "No folder selected for restore!"},
                 {database_.string(), "",
                  "No filename selected for restore!  Please click the Browse button and select the backup file that "
                  "contains the backup data."},
                 {database_.string(), archive_.string(), "Could not find the file:\n\n" + archive_.string()}};
    for (const auto& c : cases) {
        // The dialog takes its archive name from the stored one, so storing it is how each case
        // fills the field.
        ASSERT_TRUE(vaultry::StoreBackupFile(c.archive));
        CRestoreDataDlg dialog(c.database);
        dialog.setResult(-1);
        click(dialog, 1);
        EXPECT_EQ(dialog.result(), -1) << c.message;
        EXPECT_EQ(texts().back(), c.message);
    }
}

TEST_F(BackupRestoreDialogs, RestoreBringsTheArchiveBackUnlessTheDatabaseIsInUse) {
    makeArchive();
    {
        // The database is replaced by one with an empty table, so the single row counted at the
        // end can only have come from the archive.
        qvtest::createDatabase(database_.string() + ".new", "CREATE TABLE \"Patient Table\" (\"PatientName\" TEXT)");
        qv::test::markAsBillingDatabase(database_.string() + ".new");
        fs::rename(database_.string() + ".new", database_);
    }
    ASSERT_TRUE(vaultry::StoreBackupFile(archive_.string()));
    {
        // The holder lives only in this block. The second attempt needs it gone, as a database in
        // use stops the restore and leaves the dialog open.
        qv::Database holder = qvtest::holdExclusively(database_);
        CRestoreDataDlg dialog(database_.string());
        dialog.setResult(-1);
        click(dialog, 1);
        EXPECT_EQ(dialog.result(), -1);
        EXPECT_NE(texts().back().find("Checking for database availability"), std::string::npos);
    }
    // The database file exists, so the restore asks before overwriting it.
    messages_->queueAnswer(qv::MessageAnswer::Yes);
    CRestoreDataDlg dialog(database_.string());
    click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(texts().back(), "Your data was restored successfully.");
    qv::Database restored;
    restored.open(database_);
    auto rows = restored.prepare("SELECT count(*) FROM \"Patient Table\"");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.getInt64(0), 1);
}

TEST_F(BackupRestoreDialogs, ADamagedArchiveRestoresNothing) {
    SettingsSandbox::writeFile(archive_, "not a zip archive");
    const std::string before = qv::test::readFileBytes(database_);
    ASSERT_TRUE(vaultry::StoreBackupFile(archive_.string()));
    CRestoreDataDlg dialog(database_.string());
    click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    const auto shown = messages_->shown();
    // Just the cause and the general statement: no overwrite question is among them although the
    // database exists, so the damage is found before the user is asked.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].icon, qv::MessageIcon::Error);
    EXPECT_EQ(shown[1].text, "There was an error restoring your data.  Please try again.");
    EXPECT_EQ(qv::test::readFileBytes(database_), before);
}

TEST_F(BackupRestoreDialogs, NextOpensTheChosenDialogAndASuccessComesBackForTheNextStep) {
    CVaultryDlg main({database_.string(), ""});
    for (int id : {1018, 1019}) {
        EXPECT_TRUE(findControl<QRadioButton>(&main, id)->isEnabled()) << id;
    }
    findControl<QRadioButton>(&main, 1018)->setChecked(true);
    bool opened = false;
    // Must be set before the click below, which does not return until the backup dialog closes.
    // The timer fires inside that dialog's own event loop, where it is the active modal widget,
    // and its click on Backup Now ends it.
    QTimer::singleShot(0, [&] {
        if (auto* backup = qobject_cast<CBackupDataDlg*>(QApplication::activeModalWidget())) {
            opened = true;
            setText(*backup, 1380, archive_);
            click(*backup, 1);
        }
    });
    main.show();
    click(main, 1);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(fs::exists(archive_));
    // OnNext returns without closing the main dialog, so the next operation can be chosen at once.
    EXPECT_TRUE(main.isVisible());
}

// One answer to the overwrite question and what must follow. The database holds two patients
// before the restore and the archive one, so rows stays 2 unless the answer is Yes.
struct OverwriteAnswer {
    qv::MessageAnswer answer;
    int result;          // the dialog's result afterwards; -1 while it stays open
    std::size_t rows;    // the patients the database then holds
};

TEST_F(BackupRestoreDialogs, RestoreOverAnExistingDatabaseAsksFirst) {
    makeArchive();
    {
        qv::Database db;
        db.open(database_);
        // Added after the archive was made, so the row count tells the present database (2) from
        // the restored one (1).
        db.execute("INSERT INTO \"Patient Table\" (\"PatientName\") VALUES ('Added after the backup')");
    }
    const std::string before = qv::test::readFileBytes(database_);
    const std::string question =
        "The file\n\n" + database_.string() + "\n\nalready exists.  Do you want to overwrite this file?";
    // Yes comes last: it replaces the database, while the other two rounds compare it byte for
    // byte with its state before the loop.
    const OverwriteAnswer cases[] = {{qv::MessageAnswer::No, -1, 2},
                                     {qv::MessageAnswer::Cancel, QDialog::Rejected, 2},
                                     {qv::MessageAnswer::Yes, QDialog::Accepted, 1}};
    for (const OverwriteAnswer& c : cases) {
        messages_->queueAnswer(c.answer);
        CRestoreDataDlg dialog(database_.string());
        setText(dialog, 1384, archive_);
        dialog.setResult(-1);
        click(dialog, 1);
        EXPECT_EQ(dialog.result(), c.result);
        const auto shown = messages_->shown();
        const auto asked = std::find_if(shown.begin(), shown.end(), [&](const qv::Message& m) { return m.text == question; });
        ASSERT_NE(asked, shown.end());
        EXPECT_EQ(asked->caption, "Overwrite Database File?");
        EXPECT_EQ(asked->defaultButton, 1) << "Enter keeps the database";
        if (c.answer != qv::MessageAnswer::Yes) {
            EXPECT_EQ(qv::test::readFileBytes(database_), before);
        }
        // Closed again at the end of each round, so that the next restore does not find the
        // database in use.
        qv::Database db;
        db.open(database_);
        auto rows = db.prepare("SELECT count(*) FROM \"Patient Table\"");
        ASSERT_TRUE(rows.step());
        EXPECT_EQ(rows.getInt64(0), static_cast<std::int64_t>(c.rows));
    }
    struct stat info {};
    ASSERT_EQ(::stat(database_.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits; 0600 means that only the owner
    // can read or write the restored patient data.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// The folder in the field decides where the data goes, not the database path the dialog was opened
// with: the copy appears in the typed folder and the original keeps its bytes.
TEST_F(BackupRestoreDialogs, ATypedRestoreFolderIsUsed) {
    makeArchive();
    const fs::path typed = sandbox_.folder() / "typed";
    fs::create_directories(typed);
    const std::string before = qv::test::readFileBytes(database_);
    CRestoreDataDlg dialog(database_.string());
    findControl<QLineEdit>(&dialog, 1379)->setText(QString::fromStdString(typed.string()));
    setText(dialog, 1384, archive_);
    click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(fs::exists(typed / "QvData.mdb"));
    EXPECT_EQ(qv::test::readFileBytes(database_), before);
}

}  // namespace
