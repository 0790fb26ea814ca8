// The Backup Data dialog: archive name, Browse, and "Backup Now", which writes the database
// and its template files into the archive while the dialog's bar shows the progress.
#include "quorvia/admin/BackupDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/admin/BackupFileName.h"
#include "quorvia/admin/BarProgress.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/DatabaseBackup.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <filesystem>

// Asks for an archive name and writes the database backup into it. The name starts from the
// profile, may be replaced through OnBrowse, and is taken from the edit again when "Backup Now"
// runs accept. That method completes the extension, asks before replacing a file, runs the backup
// with the dialog's bar as its progress, and remembers the name in the profile for the next time.
// The dialog ends accepted when the backup reported no error and the file is found on disk.
CBackupDlg::CBackupDlg(QWidget* parent)
    : QDialog(parent), m_progress(new QProgressBar(this)), m_fileEdit(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Backup Data"));

    auto* browse = new QPushButton(QStringLiteral("&Browse"), this);
    // Enter is not the only way: Alt and a letter no control holds types that letter into the
    // file name.
    auto* backupNow = new QPushButton(QStringLiteral("Backup &Now"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    qv::ui::setControlId(m_progress, kProgress);
    qv::ui::setControlId(m_fileEdit, kFileName);
    qv::ui::setControlId(browse, kBrowse);
    qv::ui::setControlId(backupNow, kBackupNow);
    qv::ui::setControlId(cancel, kCancel);
    backupNow->setDefault(true);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    auto* fileLabel = new QLabel(QStringLiteral("Backup &file:"), this);
    fileLabel->setBuddy(m_fileEdit);
    auto* layout = new QGridLayout(this);
    layout->addWidget(fileLabel, 0, 0);
    layout->addWidget(m_fileEdit, 0, 1);
    layout->addWidget(browse, 0, 2);
    layout->addWidget(m_progress, 1, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(backupNow);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    GivePathRoom(m_fileEdit);

    connect(browse, &QPushButton::clicked, this, &CBackupDlg::OnBrowse);
    connect(backupNow, &QPushButton::clicked, this, &CBackupDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CBackupDlg::reject);

    // The user's home folder stands where the drive's root was proposed.
    const QString proposed = QDir::homePath() + QStringLiteral("/Backup.zip");
    m_strFileName = QString::fromStdString(GetProfileString("Defaults", "BackupFile", proposed.toStdString()));
    m_fileEdit->setText(m_strFileName);
}

// Returns the chosen path as the file dialog gives it, or an empty text after a cancel; OnBrowse
// makes the ".zip" name of it.
QString CBackupDlg::askSaveFileName(const QString& startFolder) {
    QFileDialog dialog(this, QString(), startFolder, QString::fromLatin1(BackupFileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    // Replacing is asked by "Backup Now" itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void CBackupDlg::OnBrowse() {
    // The question opens in the folder of the name now in the edit: "/home/ann/Backup.zip" starts
    // it in "/home/ann".
    const QString chosen = askSaveFileName(QFileInfo(m_fileEdit->text()).absolutePath());
    if (chosen.isEmpty()) return;
    // Here another extension is replaced: "/data/old.bak" becomes "/data/old.zip". A name typed
    // into the edit is treated differently, see accept.
    m_strFileName = ZipFileNameOf(chosen);
    m_strBrowseName = m_strFileName;
    m_fileEdit->setText(m_strFileName);
}

void CBackupDlg::accept() {
    QString name = m_fileEdit->text();
    // A typed name keeps what it has and gets ".zip" added, so "old.bak" becomes "old.bak.zip".
    // The edit is updated too, so the user sees the name that is used.
    if (!HasZipExtension(name)) {
        name += QStringLiteral(".zip");
        m_fileEdit->setText(name);
    }
    m_strFileName = name;
    const std::string archive = name.toStdString();
    if (Program().databasePath.empty()) return;

    bool replace = false;
    // With an error code, exists answers false instead of throwing when the path cannot be
    // examined; the backup then runs with replace still false.
    std::error_code ignored;
    if (std::filesystem::exists(archive, ignored)) {
        // Enter keeps the file.
        const qv::MessageAnswer answer = qv::messages().show(qv::Message{
            "The file\n\n" + archive + "\n\nalready exists.  Do you want to overwrite this file?",
            "Overwrite Backup File?", qv::MessageButtons::YesNoCancel, qv::MessageIcon::Question, 1});
        // "No" returns to the dialog so that another name can be given; Cancel, or closing the
        // question, ends the dialog as rejected.
        if (answer == qv::MessageAnswer::No) return;
        if (answer != qv::MessageAnswer::Yes) {
            QDialog::reject();
            return;
        }
        // The older archive stays until the new one is complete.
        replace = true;
    }

    ZipResult result;
    {
        // The block ends the wait cursor and the progress before a message box can appear below.
        qv::ui::WaitCursor wait;
        BarProgress progress(m_progress);
        result = BackupDatabaseTo(archive, replace, &progress);
    }
    // Remembered before the result is looked at, so a failed backup proposes the same name next
    // time.
    WriteProfileString("Defaults", "BackupFile", archive);
    if (!result.ok()) {
        qv::messages().show(qv::Message{result.description, "Quorvia", qv::MessageButtons::Ok, qv::MessageIcon::Error});
        QDialog::reject();
        return;
    }
    // A success report is not enough: the file is looked for again. If it is not there, the dialog
    // stays open for another name.
    if (!std::filesystem::exists(archive, ignored)) {
        qv::messages().show(qv::Message{
            "The backup file was not found.  If you were trying to backup the file to a CD, you must backup to your "
            "hard drive then burn the file to the CD.",
            "Quorvia"});
        return;
    }
    // The base class is named because accept is overridden here; a plain call would start the
    // backup again.
    QDialog::accept();
}
