// The report backup dialog: the whole reports folder into one zip, or a zip back into it.
#include "portava/ui/frmBackupRestore.h"

#include "platform/messages/MessageService.h"
#include "platform/types/DateValue.h"
#include "platform/ui/WindowLayout.h"
#include "portava/core/ReportBackup.h"
#include "portava/ui/UiUtilities.h"
#include "shared/ui/FileDialog.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Offers two commands that each ask for a zip file and hand it, with the reports folder from the
// shared options, to ReportBackup. Both handlers take the same path: file dialog, archive step,
// success message, accept(). A false from the file dialog or the archive step returns early and
// leaves this dialog open, so the user can try again or close it.
constexpr const char* BackupFilter = "Backup Files (*.zip)|*.zip|All Files (*.*)|*.*";


}  // namespace

frmBackupRestore::frmBackupRestore(CProgramOptions& options, QWidget* parent) : QDialog(parent), m_options(options) {
    setObjectName(QStringLiteral("frmBackupRestore"));
    setWindowTitle(QStringLiteral("Backup or Restore Reports"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    QPushButton* cmdBackupReports = portava::ui::NamedButton(this, "cmdBackupReports", "&Backup Reports");
    QPushButton* cmdRestoreReports = portava::ui::NamedButton(this, "cmdRestoreReports", "&Restore Reports from Backup");
    QPushButton* cmdClose = portava::ui::NamedButton(this, "cmdClose", "Close");
    // NamedButton turns auto-default off, so with this line Enter presses Close and does not start
    // a backup or a restore.
    cmdClose->setDefault(true);
    layout->addWidget(cmdBackupReports);
    layout->addWidget(cmdRestoreReports);
    layout->addWidget(cmdClose);
    connect(cmdBackupReports, &QPushButton::clicked, this, &frmBackupRestore::cmdBackupReports_Click);
    connect(cmdRestoreReports, &QPushButton::clicked, this, &frmBackupRestore::cmdRestoreReports_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    qv::ui::keepTitlesWhole(this, {windowTitle()});
}

void frmBackupRestore::cmdBackupReports_Click() {
    CFileDialog dialog;
    dialog.DefaultExt = ".zip";
    dialog.DialogTitle = "Report Backup";
    dialog.Filter = BackupFilter;
    // The name offered is built from today's date. The user may change it, so the steps below read
    // dialog.FileName again after Show.
    dialog.FileName = ReportBackup::DefaultBackupName(qv::DateValue::today());
    dialog.hWndParent = this;
    dialog.MaxFileSize = 255;
    if (!dialog.Show(true)) return;
    if (!ReportBackup::ZipReportsBackup(dialog.FileName, m_options.ReportsPath())) return;
    qv::messages().inform("Reports were successfully backed up to " + dialog.FileName, "Success",
                          qv::MessageIcon::None);
    accept();
}

void frmBackupRestore::cmdRestoreReports_Click() {
    CFileDialog dialog;
    dialog.DefaultExt = ".zip";
    dialog.DialogTitle = "Report Restore";
    dialog.Filter = BackupFilter;
    // A restore reads an existing archive, so the flag is set here; the backup leaves it out
    // because its zip is usually a new file.
    dialog.Flags = CFileDialog::FileMustExist;
    dialog.hWndParent = this;
    dialog.MaxFileSize = 255;
    if (!dialog.Show(true)) return;
    // The message and accept() are reached only on true, so a failed restore does not report
    // success.
    if (!ReportBackup::UnzipReportsBackup(dialog.FileName, m_options.ReportsPath())) return;
    qv::messages().inform("Reports were successfully restored to " + m_options.ReportsPath(), "Success",
                          qv::MessageIcon::None);
    accept();
}
