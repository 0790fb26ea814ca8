// The group chooser: the patient groups by name, with adding a group and deleting one with its patients.
#include "quorvia/mainview/SelectGroupDlg.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/ContractSet.h"
#include "quorvia/db/PatientGroups.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/mainview/DialogButtons.h"
#include "quorvia/mainview/NameInputDlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Before a group goes with its patients and claims: a plain Enter answers No.
bool askWarning(const std::string& text) {
    return qv::messages().show({text, ProgramCaption, qv::MessageButtons::YesNoCancel, qv::MessageIcon::Warning, 1}) ==
           qv::MessageAnswer::Yes;
}

}  // namespace

CSelectGroupDlg::CSelectGroupDlg(QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, IDD);
    auto* layout = new QHBoxLayout(this);
    list_ = new QListWidget(this);
    qv::ui::setControlId(list_, IDC_LIST);
    layout->addWidget(list_, 1);
    auto* buttons = new QVBoxLayout();
    auto button = [&](int id, const char* text, auto handler) { return mainview::AddButton(this, buttons, id, text, handler); };
    button(1, "OK", [this] { accept(); })->setDefault(true);
    cancel_ = button(2, "Cancel", [this] { reject(); });
    button(IDC_NEW, "&New", [this] { OnNew(); });
    button(IDC_DELETE, "&Delete", [this] { OnDelete(); });
    // The program's help pages are opened by the frame; this dialog has no topic of its own yet.
    button(IDC_HELP, "&Help", [] {})->setEnabled(false);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

void CSelectGroupDlg::Prepare() {
    setWindowTitle(caption_.isEmpty() ? QStringLiteral("Group List") : caption_);
    // Deleting a group deletes patients: it needs the right to change patient data.
    qv::ui::findControl(this, IDC_DELETE)->setEnabled(UserSecurity().Allows(UserPermission::PatientData));
    LoadListBox();
}

void CSelectGroupDlg::LoadListBox() {
    qv::ui::WaitCursor wait;
    list_->clear();
    try {
        CContractSet contracts(&SharedDatabase());
        contracts.SetSort("[CompanyName]");
        contracts.Open(RecordsetType::Snapshot, RecordsetBase::ReadOnly);
        for (; !contracts.IsEOF(); contracts.MoveNext()) {
            std::string text = contracts.m_CompanyName;
            if (text == Program().currentContractName) text += " (Current Group)";
            auto* item = new QListWidgetItem(QString::fromStdString(text), list_);
            item->setData(Qt::UserRole, contracts.m_ContractID);
        }
    } catch (const qv::DbError& error) {
        ProgramWarning("LoadListBox: " + error.description());
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
}

void CSelectGroupDlg::accept() {
    QListWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected()) return;
    chosen_ = item->data(Qt::UserRole).toInt();
    QDialog::accept();
}

void CSelectGroupDlg::reject() {
    if (cancel_->isEnabled()) QDialog::reject();
}

void CSelectGroupDlg::OnNew() {
    std::optional<std::string> name;
    if (askName_) {
        name = askName_();
    } else {
        CNameInputDlg prompt(this);
        if (prompt.exec() == QDialog::Accepted) name = prompt.GetName().toStdString();
    }
    if (!name || name->empty()) return;
    AddNewContractInfo(*name);
    LoadListBox();
}

void CSelectGroupDlg::OnDelete() {
    if (!UserSecurity().Allows(UserPermission::PatientData)) return;
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    const std::string text = item->text().toStdString();
    const int group = item->data(Qt::UserRole).toInt();
    if (group == 0) {
        ProgramWarning("You can not delete the original patient group (ID=0).");
        return;
    }
    if (text.empty()) return LoadListBox();
    const std::string number = std::to_string(group);
    if (!askWarning("Are you sure you want to delete the patient group '" + text + "' (ID=" + number + ")?") ||
        !askWarning("WARNING: This will delete all patients and claims within this group.  Are you sure you want to "
                    "delete the patient group '" + text + "'?")) {
        return LoadListBox();
    }
    try {
        DeletePatientGroup(SharedDatabase(), group);
    } catch (const qv::DbError& error) {
        ProgramWarning("DeleteGroup: " + error.description());
        return;
    }
    // The deleted group may have been the current one: a group must be chosen now.
    cancel_->setEnabled(false);
    LoadListBox();
}
