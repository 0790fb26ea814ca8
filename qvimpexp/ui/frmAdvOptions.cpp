// The advanced options: database location, the group new patients join, and the three run options.
#include "qvimpexp/ui/frmAdvOptions.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/PasswordOpen.h"
#include "platform/db/Statement.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>

namespace {

void ShowError(const std::string& text) {
    qv::messages().show({text, "", qv::MessageButtons::Ok, qv::MessageIcon::None});
}

}  // namespace

frmAdvOptions::frmAdvOptions(WizardOptions& options, QWidget* parent) : QDialog(parent), options_(options) {
    setWindowTitle(QStringLiteral("Advanced Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* grid = new QGridLayout(this);
    auto* databaseCaption = new QLabel(QStringLiteral("Quorvia &Database:"));
    grid->addWidget(databaseCaption, 0, 0);
    txtOptionDBFile_ = new QLineEdit;
    databaseCaption->setBuddy(txtOptionDBFile_);
    txtOptionDBFile_->setReadOnly(true);
    // It holds a path: wide enough to read a usual one whole.
    txtOptionDBFile_->setMinimumWidth(txtOptionDBFile_->fontMetrics().averageCharWidth() * 40);
    qv::ui::setControlId(txtOptionDBFile_, 1701);
    grid->addWidget(txtOptionDBFile_, 0, 1);
    // The location comes from the main program's settings; the button stays hidden, as it was.
    auto* browse = new QPushButton(QStringLiteral("Browse..."));
    qv::ui::setControlId(browse, 1702);
    browse->hide();
    grid->addWidget(browse, 0, 2);
    auto* groupCaption = new QLabel(QStringLiteral("Add patients to the following Patient &Group:"));
    grid->addWidget(groupCaption, 1, 0, 1, 3);
    cmbGroupList_ = new QComboBox;
    groupCaption->setBuddy(cmbGroupList_);
    qv::ui::setControlId(cmbGroupList_, 1703);
    grid->addWidget(cmbGroupList_, 2, 0, 1, 3);
    chkSearchAllGroupsOption_ = new QCheckBox(QStringLiteral("&Search All Groups for Existing Patients"));
    qv::ui::setControlId(chkSearchAllGroupsOption_, 1704);
    chkOptionShowFieldHeadings_ = new QCheckBox(QStringLiteral("&Export Columns Headings"));
    qv::ui::setControlId(chkOptionShowFieldHeadings_, 1705);
    chkOptionRenameImportFile_ = new QCheckBox(QStringLiteral("&Rename Import File After Import"));
    qv::ui::setControlId(chkOptionRenameImportFile_, 1706);
    grid->addWidget(chkSearchAllGroupsOption_, 3, 0, 1, 3);
    grid->addWidget(chkOptionShowFieldHeadings_, 4, 0, 1, 3);
    grid->addWidget(chkOptionRenameImportFile_, 5, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    qv::ui::setControlId(cancel, 1707);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    qv::ui::setControlId(ok, 1708);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    grid->addLayout(buttons, 6, 0, 1, 3);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &frmAdvOptions::OKButton_Click);

    txtOptionDBFile_->setText(QString::fromStdString(options_.DBLocation));
    chkSearchAllGroupsOption_->setChecked(options_.SearchAllGroups);
    chkOptionShowFieldHeadings_->setChecked(options_.ShowFieldHeadings);
    chkOptionRenameImportFile_->setChecked(options_.RenameImportFile);
    LoadGroupListBox();
}

void frmAdvOptions::LoadGroupListBox() {
    try {
        qv::Database database;
        qv::openAskingPassword(database, txtOptionDBFile_->text().toStdString(), {.readOnly = true});
        qv::Statement groups =
            database.prepare("SELECT \"CompanyName\", \"ContractID\" FROM \"Contract Table\" ORDER BY rowid");
        std::int64_t current = 0;
        const std::string& text = options_.ContractID;
        std::from_chars(text.data(), text.data() + text.size(), current);
        cmbGroupList_->clear();
        int chosen = 0;
        while (groups.step()) {
            const QString name = groups.isNull(0) ? QStringLiteral("<No Name Entered>")
                                                  : QString::fromStdString(groups.getText(0));
            const std::int64_t id = groups.getInt64(1);
            if (id == current) chosen = cmbGroupList_->count();
            cmbGroupList_->addItem(name, QVariant::fromValue<qlonglong>(id));
        }
        if (cmbGroupList_->count() > 0) cmbGroupList_->setCurrentIndex(chosen);
    } catch (const qv::DbError& error) {
        ShowError(error.description());
    } catch (const std::exception& error) {
        ShowError(error.what());
    }
}

void frmAdvOptions::OKButton_Click() {
    if (cmbGroupList_->currentIndex() < 0) {
        ShowError("frmAdvOptions: OKButton_Click: No patient group is selected.");
        return;
    }
    options_.DBLocation = txtOptionDBFile_->text().toStdString();
    options_.SearchAllGroups = chkSearchAllGroupsOption_->isChecked();
    options_.ShowFieldHeadings = chkOptionShowFieldHeadings_->isChecked();
    options_.RenameImportFile = chkOptionRenameImportFile_->isChecked();
    options_.ContractID = std::to_string(cmbGroupList_->currentData().toLongLong());
    accept();
}
