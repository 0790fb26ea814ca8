// Vaultry's Backup Data and Restore Data dialogs, each running its archive operation once.
#include "utilities/vaultry/ui/BackupRestoreDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WrappedText.h"
#include "shared/ui/BrowseForFolder.h"
#include "shared/ui/FileDialog.h"
#include "quorvia/db/DatabaseBackup.h"
#include "utilities/vaultry/core/VaultryBackup.h"
#include "utilities/vaultry/core/VaultryDatabase.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// The dialog's bar as the archive engine's progress; the run holds the user-interface thread,
// so each step is painted as it comes.
class BarProgress : public qv::Progress {
public:
    explicit BarProgress(QProgressBar* bar) : bar_(bar) {}
    void setStatus(const std::string&) override {}
    void setRange(std::int64_t) override { bar_->setRange(0, 100); }
    bool setPosition(std::int64_t done) override {
        bar_->setValue(static_cast<int>(std::clamp<std::int64_t>(done, 0, 100)));
        bar_->repaint();
        return true;
    }
    bool cancelled() const override { return false; }

private:
    QProgressBar* bar_;
};

QPushButton* addButton(QDialog* dialog, QBoxLayout* row, int id, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), dialog);
    qv::ui::setControlId(button, id);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QLineEdit* addEdit(QDialog* dialog, QBoxLayout* row, int id) {
    auto* edit = new QLineEdit(dialog);
    qv::ui::setControlId(edit, id);
    // Each holds a path: wide enough to read a usual one whole.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
    row->addWidget(edit, 1);
    return edit;
}

QProgressBar* addProgress(QDialog* dialog, QBoxLayout* layout) {
    auto* bar = new QProgressBar(dialog);
    qv::ui::setControlId(bar, 1004);
    bar->setRange(0, 100);
    bar->setValue(0);
    layout->addWidget(bar);
    return bar;
}

void addRunButtons(QDialog* dialog, QBoxLayout* layout, const char* runText, const std::function<void()>& run) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* go = addButton(dialog, row, 1, runText);
    go->setDefault(true);
    QObject::connect(go, &QPushButton::clicked, dialog, run);
    // Its letter too, or Alt+C would type a "c" into the field with the caret, as in the main window.
    QObject::connect(addButton(dialog, row, 2, "&Close"), &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addLayout(row);
}

QLabel* addText(QDialog* dialog, QBoxLayout* layout, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

void showError(const std::string& text) {
    qv::messages().show({text, vaultry::kProgramName, qv::MessageButtons::Ok, qv::MessageIcon::Error});
}

// The archive file dialog of both Browse buttons; empty on Cancel.
std::string pickArchive(QWidget* owner, bool open) {
    CFileDialog dialog;
    dialog.DefaultExt = "zip";
    dialog.Filter = "Backup Files (*.zip)|*.zip";
    dialog.Flags = open ? CFileDialog::FileMustExist : 0;
    dialog.hWndParent = owner;
    if (!dialog.Show(open)) return {};
    return vaultry::ArchiveNameFromPick(dialog.FileName);
}

}  // namespace

CBackupDataDlg::CBackupDataDlg(std::string databasePath, std::string autoFillFolder, QWidget* parent)
    : QDialog(parent), databasePath_(std::move(databasePath)), autoFillFolder_(std::move(autoFillFolder)) {
    setWindowTitle(QStringLiteral("Vaultry - Backup Data"));
    auto* layout = new QVBoxLayout(this);
    addText(this, layout,
            "This procedure will back up all your patient and claim data including your code libraries, autofill "
            "libraries, and any memorized claims you may have.");
    addText(this, layout,
            "Data can be backed up to any type of disk drive.  You may be asked to insert additional disks if all the "
            "data will not fit onto a single disk.");
    QLabel* archiveCaption = addText(this, layout, "Enter the &filename that will contain the backup data:");
    forbiddenWarning_ = addText(this, layout, "Do not use the following characters: \\ / : * ? \" < > |");
    auto* row = new QHBoxLayout;
    archive_ = addEdit(this, row, 1380);
    archiveCaption->setBuddy(archive_);
    connect(archive_, &QLineEdit::textChanged, this, &CBackupDataDlg::showForbiddenWarning);
    connect(addButton(this, row, 1381, "&Browse"), &QPushButton::clicked, this, &CBackupDataDlg::OnBrowse);
    layout->addLayout(row);
    progress_ = addProgress(this, layout);
    // Enter is not the only way: Alt+N, which reaches no control without its letter, would type
    // an "n" into the file name.
    addRunButtons(this, layout, "Backup &Now", [this] { OnBackupNow(); });

    archiveName_ = vaultry::ReadBackupFile(vaultry::DefaultBackupFile());
    fillControls();
    qv::ui::keepWrappedTextsWhole(this);
}

void CBackupDataDlg::fillControls() {
    archive_->setText(QString::fromStdString(archiveName_));
    showForbiddenWarning();
}

void CBackupDataDlg::showForbiddenWarning() {
    // The folders of a path are separated by "/": only the file's own name can break the rule.
    const std::string name = fs::path(archive_->text().toStdString()).filename().string();
    forbiddenWarning_->setVisible(name.find_first_of("\\:*?\"<>|") != std::string::npos);
}

void CBackupDataDlg::OnBrowse() {
    const std::string picked = pickArchive(this, false);
    if (picked.empty()) return;
    archiveName_ = picked;
    fillControls();
}

void CBackupDataDlg::OnBackupNow() {
    qv::ui::WaitCursor wait;
    archiveName_ = vaultry::WithZipExtension(archive_->text().toStdString());
    fillControls();
    if (vaultry::IsDatabaseUnavailable(databasePath_)) return;

    bool replace = false;
    std::error_code error;
    if (fs::exists(archiveName_, error)) {
        // Enter keeps the file.
        const qv::MessageAnswer answer = qv::messages().show(
            {"The file\n\n" + archiveName_ + "\n\nalready exists.  Do you want to overwrite this file?",
             "Overwrite Backup File?", qv::MessageButtons::YesNoCancel, qv::MessageIcon::Question, 1});
        if (answer == qv::MessageAnswer::Cancel) {
            reject();
            return;
        }
        if (answer != qv::MessageAnswer::Yes) return;
        // The old archive stays until the new one is complete: the engine puts it over then.
        replace = true;
    }

    BarProgress progress(progress_);
    const vaultry::RunResult run = vaultry::BackUpDatabase(databasePath_, autoFillFolder_, archiveName_, replace, &progress);
    if (!run.ok) showError(run.description);
    if (!vaultry::StoreBackupFile(archiveName_)) {
        showError("The name of the backup file could not be stored in the settings.");
    }
    if (run.ok) {
        accept();
        qv::messages().inform("Your data was backed up successfully.", vaultry::kProgramName, qv::MessageIcon::None);
    } else {
        reject();
        qv::messages().inform("There was an error during backup.  Your data has not been backed up.  Please try again.",
                              vaultry::kProgramName, qv::MessageIcon::None);
    }
}

CRestoreDataDlg::CRestoreDataDlg(const std::string& databasePath, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Vaultry - Restore Data"));
    auto* layout = new QVBoxLayout(this);
    addText(this, layout,
            "This procedure will restore all your patient and claim data including your code libraries, autofill "
            "libraries, and memorized claims.");
    // The main program's first-start folder stands where the Windows program folder stood.
    const std::string hint = "Unless you have moved your data files, you should restore the data to the folder\n" +
                             qv::defaultBillingDatabasePath().parent_path().string();
    qv::ui::setControlId(addText(this, layout, hint.c_str()), 1382);
    QLabel* folderCaption = addText(this, layout, "Restore data to the following &folder:");
    auto* folderRow = new QHBoxLayout;
    // The folder may be typed as well as picked: a folder the picker cannot reach is still one.
    folder_ = addEdit(this, folderRow, 1379);
    folderCaption->setBuddy(folder_);
    connect(addButton(this, folderRow, 1378, "&Browse"), &QPushButton::clicked, this, &CRestoreDataDlg::OnBrowseFolder);
    layout->addLayout(folderRow);
    QLabel* archiveCaption = addText(this, layout, "Enter the file&name that contains the backup data:");
    auto* archiveRow = new QHBoxLayout;
    archive_ = addEdit(this, archiveRow, 1384);
    archiveCaption->setBuddy(archive_);
    // Its own letter: Alt+B goes to the folder's Browse.
    connect(addButton(this, archiveRow, 1383, "B&rowse"), &QPushButton::clicked, this, &CRestoreDataDlg::OnBrowseFile);
    layout->addLayout(archiveRow);
    progress_ = addProgress(this, layout);
    // "n" is the file name's letter.
    addRunButtons(this, layout, "Restore N&ow", [this] { OnRestoreNow(); });

    archiveName_ = vaultry::ReadBackupFile("");
    // Without a database path there is no folder to propose; the root folder would be a poor guess.
    restoreFolder_ = FolderOfPath(databasePath);
    fillControls();
    qv::ui::keepWrappedTextsWhole(this);
}

void CRestoreDataDlg::fillControls() {
    folder_->setText(QString::fromStdString(restoreFolder_));
    archive_->setText(QString::fromStdString(archiveName_));
}

void CRestoreDataDlg::takeControls() {
    restoreFolder_ = folder_->text().toStdString();
    archiveName_ = archive_->text().toStdString();
}

void CRestoreDataDlg::OnBrowseFolder() {
    const std::string picked = BrowseForFolder(this, "Select Restore Directory", restoreFolder_);
    if (picked.empty()) return;
    restoreFolder_ = picked;
    fillControls();
}

void CRestoreDataDlg::OnBrowseFile() {
    const std::string picked = pickArchive(this, true);
    if (picked.empty()) return;
    archiveName_ = picked;
    fillControls();
}

void CRestoreDataDlg::OnRestoreNow() {
    takeControls();
    const auto tell = [](const std::string& text) { qv::messages().inform(text, vaultry::kProgramName, qv::MessageIcon::None); };
    if (restoreFolder_.empty()) return tell("No folder selected for restore!");
    if (archiveName_.empty()) {
        return tell("No filename selected for restore!  Please click the Browse button and select the backup file "
                    "that contains the backup data.");
    }
    std::error_code error;
    if (!fs::is_regular_file(archiveName_, error)) return tell("Could not find the file:\n\n" + archiveName_);

    // A database in use is never replaced under the program that has it open, and an existing
    // one only when the user says so.
    const std::string target = vaultry::RestoreTarget(archiveName_, restoreFolder_);
    if (!target.empty() && fs::exists(target, error)) {
        if (vaultry::IsDatabaseUnavailable(target)) return;
        // Enter keeps the file.
        const qv::MessageAnswer answer = qv::messages().show(
            {"The file\n\n" + target + "\n\nalready exists.  Do you want to overwrite this file?",
             "Overwrite Database File?", qv::MessageButtons::YesNoCancel, qv::MessageIcon::Question, 1});
        if (answer == qv::MessageAnswer::Cancel) {
            reject();
            return;
        }
        if (answer != qv::MessageAnswer::Yes) return;
    }

    qv::ui::WaitCursor wait;

    BarProgress progress(progress_);
    const vaultry::RunResult run = vaultry::RestoreDatabase(archiveName_, restoreFolder_, &progress);
    if (!run.ok) showError(run.description);
    if (run.ok) {
        accept();
        tell("Your data was restored successfully.");
    } else {
        reject();
        tell("There was an error restoring your data.  Please try again.");
    }
}
