// Patient templates: the group's template patients to start a new patient from or fill one with.
#include "quorvia/mainview/PatientTemplatesDlg.h"

#include "platform/db/DbError.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/mainview/DialogButtons.h"
#include "quorvia/mainview/ViewMessages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using mainview::tell;

CPatientTemplatesDlg::CPatientTemplatesDlg(QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Patient Templates"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    qv::ui::setControlId(list_, IDC_LIST);
    layout->addWidget(list_, 1);
    overwriteBox_ = new QCheckBox(QStringLiteral("Overwrite Current Data When Applying Template"), this);
    qv::ui::setControlId(overwriteBox_, IDC_OVERWRITE);
    overwriteBox_->hide();
    layout->addWidget(overwriteBox_);
    auto* buttons = new QHBoxLayout();
    auto button = [&](int id, const char* text, auto handler) { return mainview::AddButton(this, buttons, id, text, handler); };
    button(IDC_OK, "OK", [this] { accept(); })->setDefault(true);
    button(IDC_CANCEL, "Cancel", [this] { reject(); });
    button(IDC_NEW, "&New", [this] { OnNew(); });
    button(IDC_EDIT, "&Edit", [this] { OnEdit(); });
    button(IDC_DELETE, "&Delete", [this] { OnDelete(); });
    layout->addLayout(buttons);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

bool CPatientTemplatesDlg::Prepare() {
    overwriteBox_->setVisible(offerOverwrite_);
    if (FillList() > 0) return true;
    chosen_ = NoTemplates;
    return false;
}

int CPatientTemplatesDlg::FillList() {
    list_->clear();
    try {
        CPatientSet templates(&SharedDatabase());
        templates.SetFilter("[ContractID] = ?1 AND [PatientLastName] = ?2",
                            {static_cast<std::int32_t>(LeadingDecimalNumber(Program().currentContract)), std::string(Marker)});
        templates.SetSort("[PatientFirstName]");
        templates.Open(RecordsetType::Dynaset, RecordsetBase::ReadOnly);
        for (; !templates.IsEOF(); templates.MoveNext()) {
            auto* item = new QListWidgetItem(QString::fromStdString(templates.m_PatientFirstName), list_);
            item->setData(Qt::UserRole, templates.m_PatientID);
        }
    } catch (const qv::DbError& error) {
        tell("FillList: " + error.description());
    }
    return list_->count();
}

void CPatientTemplatesDlg::accept() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) {
        chosen_ = NoneChosen;
        return;
    }
    chosen_ = item->data(Qt::UserRole).toInt();
    overwrite_ = overwriteBox_->isChecked();
    QDialog::accept();
}

void CPatientTemplatesDlg::OnNew() {
    chosen_ = NewChosen;
    QDialog::accept();
}

void CPatientTemplatesDlg::OnEdit() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) {
        chosen_ = NoneChosen;
        return;
    }
    chosen_ = item->data(Qt::UserRole).toInt();
    QDialog::reject();
}

void CPatientTemplatesDlg::OnDelete() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    const long id = item->data(Qt::UserRole).toInt();
    if (id == -1 || !ProgramConfirmDiscard("Are you sure you want to delete this template?")) return;
    if (id == shownPatient_) {
        tell("The template was not deleted because it is currently showing on the screen.");
        return;
    }
    try {
        qv::Database& db = SharedDatabase();
        db.prepare(R"(DELETE FROM "Patient Table" WHERE "PatientID" = ?1)").bind(1, static_cast<std::int64_t>(id)).exec();
        if (db.changes() == 0) tell("Could not find the Template.");
    } catch (const qv::DbError& error) {
        // A template that could not be deleted stays listed; the user is told why.
        tell("OnDelete: " + error.description());
    }
    FillList();
}

CTemplateNameDlg::CTemplateNameDlg(QWidget* parent) : CNameInputDlg(parent, IDD, IDC_NAME) {
    SetTitle(QStringLiteral("Make a new patient template"));
    SetLabel(QStringLiteral("Template &Name:"));
}
