// The Restore Data dialog: target folder (picked or typed; a new one is made), archive, and
// "Restore Now", which asks before data is replaced (or, into a folder without a database,
// whether to restore there), makes a safety backup of the current database and then restores
// the archive into the folder.
#include "quorvia/admin/RestoreDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/admin/BackupFileName.h"
#include "quorvia/admin/BarProgress.h"
#include "shared/ui/PasswordDlg.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/DatabaseBackup.h"
#include "shared/ui/BrowseForFolder.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <filesystem>

CRestoreDlg::CRestoreDlg(QWidget* parent)
    : QDialog(parent),
      m_progress(new QProgressBar(this)),
      m_folderEdit(new QLineEdit(this)),
      m_hintLabel(new QLabel(this)),
      m_fileEdit(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Restore Data"));

    auto* folderBrowse = new QPushButton(QStringLiteral("&Browse"), this);
    // Each Browse its own Alt letter.
    auto* fileBrowse = new QPushButton(QStringLiteral("B&rowse"), this);
    // As in Backup Data: a letter no control holds would be typed into the field.
    auto* restoreNow = new QPushButton(QStringLiteral("Restore &Now"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    qv::ui::setControlId(m_progress, kProgress);
    qv::ui::setControlId(folderBrowse, kFolderBrowse);
    qv::ui::setControlId(m_folderEdit, kFolder);
    qv::ui::setControlId(m_hintLabel, kHint);
    qv::ui::setControlId(fileBrowse, kFileBrowse);
    qv::ui::setControlId(m_fileEdit, kFileName);
    qv::ui::setControlId(restoreNow, kRestoreNow);
    qv::ui::setControlId(cancel, kCancel);
    restoreNow->setDefault(true);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    auto* fileLabel = new QLabel(QStringLiteral("Backup &file:"), this);
    fileLabel->setBuddy(m_fileEdit);
    auto* folderLabel = new QLabel(QStringLiteral("R&estore to folder:"), this);
    folderLabel->setBuddy(m_folderEdit);
    auto* layout = new QGridLayout(this);
    layout->addWidget(fileLabel, 0, 0);
    layout->addWidget(m_fileEdit, 0, 1);
    layout->addWidget(fileBrowse, 0, 2);
    layout->addWidget(folderLabel, 1, 0);
    layout->addWidget(m_folderEdit, 1, 1);
    layout->addWidget(folderBrowse, 1, 2);
    layout->addWidget(m_hintLabel, 2, 0, 1, 3);
    layout->addWidget(m_progress, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(restoreNow);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    GivePathRoom(m_fileEdit);
    GivePathRoom(m_folderEdit);
    // Tab in the order the rows read.
    for (auto [before, after] : {std::pair<QWidget*, QWidget*>{m_fileEdit, fileBrowse}, {fileBrowse, m_folderEdit},
                                 {m_folderEdit, folderBrowse}, {folderBrowse, restoreNow}, {restoreNow, cancel}}) {
        QWidget::setTabOrder(before, after);
    }

    connect(folderBrowse, &QPushButton::clicked, this, &CRestoreDlg::OnBrowseFolder);
    connect(fileBrowse, &QPushButton::clicked, this, &CRestoreDlg::OnBrowseFile);
    connect(restoreNow, &QPushButton::clicked, this, &CRestoreDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CRestoreDlg::reject);

    m_strHint.clear();
    m_strFileName = QString::fromStdString(GetProfileString("Defaults", "BackupFile", ""));
    m_strFolder = QString::fromStdString(Program().databaseFolder);
    m_hintLabel->setText(m_strHint);
    m_fileEdit->setText(m_strFileName);
    m_folderEdit->setText(m_strFolder);
}

QString CRestoreDlg::askFolder(const QString& startFolder) {
    return QString::fromStdString(BrowseForFolder(this, "Select Restore Directory", startFolder.toStdString()));
}

QString CRestoreDlg::askOpenFileName(const QString& startFolder) {
    QFileDialog dialog(this, QString(), startFolder, QString::fromLatin1(BackupFileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void CRestoreDlg::OnBrowseFolder() {
    const QString chosen = askFolder(m_folderEdit->text());
    if (chosen.isEmpty()) return;
    m_strFolder = chosen;
    m_folderEdit->setText(m_strFolder);
}

void CRestoreDlg::OnBrowseFile() {
    const QString current = m_fileEdit->text();
    const QString chosen = askOpenFileName(current.isEmpty() ? m_folderEdit->text() : QFileInfo(current).absolutePath());
    if (chosen.isEmpty()) return;
    m_strFileName = ZipFileNameOf(chosen);
    m_fileEdit->setText(m_strFileName);
}

namespace {

// The question before anything is done: Enter replaces nothing; restoring into a folder without a
// database keeps all there is. True when the user says Yes.
bool askToRestore(const std::string& folder, bool replacesData) {
    const std::string question =
        replacesData
            ? "You are about to REPLACE your current data, losing all changes made after this backup file was "
              "created.\n\nDo you still wish to replace your current data with the data contained in this backup file?"
            : "This restores the data of the backup file into the folder\n\n" + folder +
                  "\n\nwhich holds no database yet.  Quorvia then works on the restored data there; your current data "
                  "stays where it is.\n\nDo you wish to restore the backup file into this folder?";
    const qv::MessageAnswer restore = qv::messages().show(qv::Message{
        question, "Quorvia", qv::MessageButtons::YesNoCancel, qv::MessageIcon::Question, replacesData ? 1 : 0});
    return restore == qv::MessageAnswer::Yes;
}

// Says what is missing from the folder and archive the user gave; true when nothing is.
bool choicesAreComplete(const std::string& folder, const std::string& archive) {
    std::error_code ignored;
    if (folder.empty()) {
        ProgramBox("No folder selected for restore!");
        return false;
    }
    if (archive.empty()) {
        ProgramBox(
            "No filename selected for restore!  Please click the Browse button and select the backup file that "
            "contains the backup data.");
        return false;
    }
    if (!std::filesystem::is_regular_file(archive, ignored)) {
        ProgramBox("Could not find the file:\n\n" + archive);
        return false;
    }
    return true;
}

// Enter keeps the file.
qv::MessageAnswer askToOverwrite(const std::filesystem::path& target) {
    return qv::messages().show(qv::Message{
        "The file\n\n" + target.string() + "\n\nalready exists.  Do you want to overwrite this file?",
        "Overwrite Database File?", qv::MessageButtons::YesNoCancel, qv::MessageIcon::Question, 1});
}

// Without a safety backup the current data would be gone for good: the user decides. True when
// the restore goes on.
bool safetyBackupOrConsent(qv::Progress& progress) {
    std::string safetyArchive;
    bool safe;
    {
        qv::ui::WaitCursor wait;
        safe = BackupDatabaseToZip(safetyArchive, &progress);
    }
    if (!safe) {
        const qv::Message question{
            "Quorvia could not make a backup of your current data.\n\nDo you still wish to replace your current data "
            "with the data contained in this backup file?",
            "Quorvia", qv::MessageButtons::YesNo, qv::MessageIcon::Question, 1};
        return qv::messages().show(question) == qv::MessageAnswer::Yes;
    }
    return true;
}

// The backup's database may have another password than the database in use: the user is asked
// for it until it opens or the question is cancelled. `password` ends as the one last tried.
RestoreResult restoreAskingPassword(QWidget* parent, const std::string& archive, const std::string& folder,
                                    std::string& password, qv::Progress& progress) {
    RestoreResult restored;
    for (;;) {
        {
            qv::ui::WaitCursor wait;
            restored = RestoreDatabaseFromZip(archive, folder, password, &progress);
        }
        if (restored.status.code != kZipWrongPassword) break;
        CPasswordDlg ask(parent);
        ask.SetPrompt(QStringLiteral(
            "The database in this backup file is password protected.\nPlease enter its database password."));
        if (ask.exec() != QDialog::Accepted) break;
        password = ask.GetPassword().toStdString();
    }
    return restored;
}

}  // namespace

void CRestoreDlg::accept() {
    m_strFolder = m_folderEdit->text();
    m_strFileName = m_fileEdit->text();
    const std::string folder = m_strFolder.toStdString();
    const std::string archive = m_strFileName.toStdString();
    std::error_code ignored;
    // Empty when the archive cannot be read or named: the restore is then taken as one that
    // replaces data, and is refused below or reports its failure.
    const std::string name = archive.empty() ? std::string() : DatabaseNameInArchive(archive);
    const std::filesystem::path target = name.empty() ? std::filesystem::path() : std::filesystem::path(folder) / name;
    // Into a folder with no database the restore replaces nothing: the current data stays where it is.
    const bool replacesData = folder.empty() || name.empty() || std::filesystem::exists(target, ignored);
    if (!askToRestore(folder, replacesData)) return;

    if (!choicesAreComplete(folder, archive)) return;
    // The question above is about the current data; another database the restore would put
    // itself over is asked about on its own.
    if (!name.empty() && std::filesystem::exists(target, ignored) &&
        !std::filesystem::equivalent(target, Program().databasePath, ignored)) {
        const qv::MessageAnswer overwrite = askToOverwrite(target);
        if (overwrite == qv::MessageAnswer::Cancel) {
            QDialog::reject();
            return;
        }
        if (overwrite != qv::MessageAnswer::Yes) return;
    }

    BarProgress progress(m_progress);
    if (!safetyBackupOrConsent(progress)) return;

    std::string password = Program().databasePassword;
    const RestoreResult restored = restoreAskingPassword(this, archive, folder, password, progress);
    if (!restored.status.ok()) {
        ProgramBox(restored.status.description, qv::MessageButtons::Ok, qv::MessageIcon::Error);
        QDialog::reject();
        return;
    }
    if (!restored.databasePath.empty()) {
        if (!SwitchToRestoredDatabase(restored.databasePath)) {
            ProgramBox("The restored database " + restored.databasePath + " could not be made the program's database.",
                       qv::MessageButtons::Ok, qv::MessageIcon::Error);
            QDialog::reject();
            return;
        }
        m_strRestoredDatabase = QString::fromStdString(restored.databasePath);
        SetDatabasePassword(password);
    }
    QDialog::accept();
}
