// Vaultry's Repair and Compact dialog: the database, each step's status, and the sizes before and after.
#include "utilities/vaultry/ui/CompactRepairDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"
#include "shared/ui/FileDialog.h"
#include "utilities/vaultry/core/CompactRepair.h"
#include "utilities/vaultry/core/VaultryDatabase.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user pick or type a database, runs vaultry::CompactAndRepair on it and reports through
// one status label. The constructor lays out the controls and shows the size of the starting
// database; OnBrowse checks a picked file before keeping it, and OnRepairAndCompact works on
// whatever path the field holds. Both write through SetStatus, so each text replaces the last.
// activeDatabasePath_ is a reference to the caller's string, which must outlive the dialog.
CCompactRepairDlg::CCompactRepairDlg(std::string& activeDatabasePath, QWidget* parent)
    : QDialog(parent), activeDatabasePath_(activeDatabasePath) {
    setWindowTitle(QStringLiteral("Vaultry - Repair and Compact Data"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("This utility will repair (if needed) and compact your database."), this));
    repair_ = new QCheckBox(QStringLiteral("Repair database before compacting"), this);
    qv::ui::setControlId(repair_, 1005);
    repair_->setChecked(true);
    // Hidden yet checked, and nothing here unchecks it, so the closing text is given true;
    // CompactAndRepair itself is not passed the value.
    repair_->hide();
    layout->addWidget(repair_);
    auto* databaseCaption = new QLabel(QStringLiteral("&Database To Repair and Compact:"), this);
    layout->addWidget(databaseCaption);
    auto* row = new QHBoxLayout;
    database_ = new QLineEdit(QString::fromStdString(activeDatabasePath_), this);
    databaseCaption->setBuddy(database_);
    qv::ui::setControlId(database_, 1002);
    auto* browse = new QPushButton(QStringLiteral("&Browse"), this);
    qv::ui::setControlId(browse, 1003);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &CCompactRepairDlg::OnBrowse);
    row->addWidget(database_, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("Status:"), this));
    status_ = new QLabel(this);
    qv::ui::setControlId(status_, 1001);
    status_->setWordWrap(true);
    // Room for four lines from the start, for example 64 pixels at a font height of 16, so a
    // longer status need not push the buttons down.
    status_->setMinimumHeight(4 * status_->fontMetrics().height());
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* run = new QPushButton(QStringLiteral("Repair and Compact"), this);
    qv::ui::setControlId(run, 1);
    run->setDefault(true);
    connect(run, &QPushButton::clicked, this, &CCompactRepairDlg::OnRepairAndCompact);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    qv::ui::setControlId(close, 2);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(run);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    ShowFileSize(activeDatabasePath_);
}

// Overwrites the status with the size text, so a caller with something else to say must set it
// afterwards.
long CCompactRepairDlg::ShowFileSize(const std::string& path) {
    const long kilobytes = vaultry::FileSizeKB(path);
    SetStatus(vaultry::FileSizeText(kilobytes));
    return kilobytes;
}

void CCompactRepairDlg::SetStatus(const std::string& text) {
    status_->setText(QString::fromStdString(text));
    // Each step is seen while the run holds the user-interface thread.
    status_->repaint();
}

void CCompactRepairDlg::OnBrowse() {
    CFileDialog dialog;
    dialog.DefaultExt = "mdb";
    dialog.Filter = "Database Files (*.mdb)|*.mdb";
    dialog.hWndParent = this;
    if (!dialog.Show(false)) return;
    const std::string chosen = dialog.FileName;
    activeDatabasePath_ = chosen;
    // A refused password is said once, by its own message.
    if (!vaultry::ProveDatabasePassword(chosen)) {
        // Clears the caller's string and not just the field: after a refused pick the earlier path
        // is gone, and no database is active until another is chosen.
        activeDatabasePath_.clear();
    } else if (vaultry::IsDatabaseUnavailable(chosen)) {
        qv::messages().inform("The database could not be opened for exclusive use.  Make sure the database is valid "
                              "and all users have exited the system.",
                              vaultry::kProgramName, qv::MessageIcon::None);
        activeDatabasePath_.clear();
    }
    database_->setText(QString::fromStdString(activeDatabasePath_));
    // Uses chosen because activeDatabasePath_ may just have been cleared; a refused file still has
    // its size looked up.
    ShowFileSize(chosen);
}

// Takes the path from the field, so a typed one counts for this run alone; activeDatabasePath_
// changes only in OnBrowse.
void CCompactRepairDlg::OnRepairAndCompact() {
    qv::ui::WaitCursor wait;
    const std::string path = database_->text().toStdString();
    // Measured now: an earlier run, or a path typed since, changed what "before" is.
    const long before = vaultry::FileSizeKB(path);
    const auto after = vaultry::CompactAndRepair(path, [this](const std::string& text) { SetStatus(text); });
    // Without a result there is no second size to compare, so the last step's text stays in the
    // status.
    if (!after) return;
    ShowFileSize(path);
    SetStatus(vaultry::CompactedText(before, *after, repair_->isChecked()));
}
