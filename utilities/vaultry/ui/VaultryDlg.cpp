// Vaultry's main dialog: the active database, the choice of operation, and Next.
#include "utilities/vaultry/ui/VaultryDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/RadioRow.h"
#include "platform/ui/WaitCursor.h"
#include "shared/ui/FileDialog.h"
#include "utilities/vaultry/ui/AboutDlg.h"
#include "utilities/vaultry/ui/BackupRestoreDlg.h"
#include "utilities/vaultry/ui/CompactRepairDlg.h"
#include "utilities/vaultry/ui/DatabasePasswordDlg.h"
#include "utilities/vaultry/core/DatabasePasswordChange.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace {

// Offers the database operations as radio buttons and turns Next into a modal dialog or a direct
// call for the one checked. The enum values double as button group ids, so the table in the
// constructor and the switch in OnNext meet through checkedId(). All handlers share paths_:
// OnChangeDatabase replaces its databasePath, and OnNext hands the current value to the operation
// it starts. No operation closes this dialog; Close does.
enum Operation { Backup = 0, Restore = 1, CompactAndRepair = 2, ClearLocks = 3, DatabasePassword = 4 };

}  // namespace

CVaultryDlg::CVaultryDlg(vaultry::StartPaths paths, QWidget* parent) : QDialog(parent), paths_(std::move(paths)) {
    setWindowTitle(QStringLiteral("Quorvia Database Utilities"));
    setWindowIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Welcome to the Quorvia Backup/Restore/Repair Utility!"), this));
    auto* databaseCaption = new QLabel(QStringLiteral("&Active Database:"), this);
    layout->addWidget(databaseCaption);
    auto* databaseRow = new QHBoxLayout;
    database_ = new QLineEdit(QString::fromStdString(paths_.databasePath), this);
    // The buddy makes the caption's Alt+A move the focus to the path, although the field is
    // read-only.
    databaseCaption->setBuddy(database_);
    database_->setReadOnly(true);
    qv::ui::setControlId(database_, 1022);
    auto* change = new QPushButton(QStringLiteral("C&hange"), this);
    qv::ui::setControlId(change, 1023);
    // Push buttons in a QDialog are auto-default unless told otherwise; left so, Change would take
    // Enter from Next whenever it had the focus.
    change->setAutoDefault(false);
    connect(change, &QPushButton::clicked, this, &CVaultryDlg::OnChangeDatabase);
    databaseRow->addWidget(database_, 1);
    databaseRow->addWidget(change);
    layout->addLayout(databaseRow);

    auto* group = new QGroupBox(QStringLiteral("Please select an operation you would like to perform."), this);
    auto* choices = new QVBoxLayout(group);
    operations_ = new QButtonGroup(this);
    // id is the control number that tests look a button up by; operation is its id in the group.
    // With control 1020 checked, checkedId() gives 2, CompactAndRepair.
    const struct {
        int id;
        const char* text;
        Operation operation;
    } radios[] = {{1018, "&Backup", Backup},
                  {1019, "&Restore", Restore},
                  {1020, "Compact and R&epair database", CompactAndRepair},
                  {1021, "C&lear record locks in database", ClearLocks},
                  {1024, "Set, change or remove the database &password", DatabasePassword}};
    for (const auto& radio : radios) {
        auto* button = new QRadioButton(QString::fromUtf8(radio.text), group);
        qv::ui::setControlId(button, radio.id);
        // The explicit id matters: without one QButtonGroup hands out negative ids of its own, and
        // no case in OnNext would match.
        operations_->addButton(button, radio.operation);
        choices->addWidget(button);
    }
    qv::ui::makeRadioRow(operations_);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    qv::ui::setControlId(close, 2);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* next = new QPushButton(QStringLiteral("&Next"), this);
    qv::ui::setControlId(next, 1);
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, &CVaultryDlg::OnNext);
    buttons->addWidget(close);
    buttons->addWidget(next);
    layout->addLayout(buttons);
}

// Each step ends back here: a clerk backs up, clears locks and compacts in one sitting.
void CVaultryDlg::OnNext() {
    switch (operations_->checkedId()) {
    case Backup: {
        CBackupDataDlg dialog(paths_.databasePath, paths_.autoFillFolder, this);
        dialog.exec();
        return;
    }
    case Restore: {
        CRestoreDataDlg dialog(paths_.databasePath, this);
        dialog.exec();
        return;
    }
    case CompactAndRepair: {
        // This dialog may write to the path it is given: browsing there to another database makes
        // that one active, and browsing to one in use empties the path.
        CCompactRepairDlg dialog(paths_.databasePath, this);
        dialog.exec();
        return;
    }
    case ClearLocks: {
        // Lives to the end of this block, so it spans the whole call below.
        qv::ui::WaitCursor wait;
        vaultry::ClearRecordLocks(paths_.databasePath);
        return;
    }
    case DatabasePassword: {
        // Three outcomes: no value means the question could not be answered, and the step ends
        // without a dialog; true or false decides whether the old password is asked for.
        const std::optional<bool> hasPassword = vaultry::DatabaseHasPassword(paths_.databasePath);
        if (!hasPassword) return;
        CDatabasePasswordDlg dialog(paths_.databasePath, *hasPassword, this);
        dialog.exec();
        return;
    }
    // checkedId() is -1 while no radio button is checked.
    case -1:
        qv::messages().inform("You must choose one of the options above before continuing.", "Hold on....",
                              qv::MessageIcon::None);
        return;
    default:
        return;
    }
}

void CVaultryDlg::OnChangeDatabase() {
    CFileDialog dialog;
    dialog.DefaultExt = "mdb";
    dialog.Filter = "Database Files (*.mdb)|*.mdb";
    dialog.FileName = paths_.databasePath;
    dialog.hWndParent = this;
    // A cancelled file dialog leaves the active path and the stored one as they were.
    if (!dialog.Show(false)) return;
    paths_.databasePath = dialog.FileName;
    // The path is held as text only; the padding of the old fixed-size value has no use here.
    if (vaultry::StoreDatabasePath(paths_.databasePath)) database_->setText(QString::fromStdString(paths_.databasePath));
}

void CVaultryDlg::OnAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CVaultryDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("&About Vaultry...")), &QAction::triggered, this, &CVaultryDlg::OnAbout);
    // exec() blocks until the menu closes, so a menu on the stack lives long enough; it wants
    // screen coordinates, hence globalPos().
    menu.exec(event->globalPos());
}
