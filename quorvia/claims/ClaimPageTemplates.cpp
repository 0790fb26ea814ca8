// The claim page's template controls: the "Template:" combo, the template library's three buttons
// and the "Template:" label, over the claim engine's templates; also where the authorization
// pick's button is connected.
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/ClickWatcher.h"

#include "platform/db/DbError.h"
#include "quorvia/admin/ClaimTemplateList.h"
#include "quorvia/admin/SaveTemplateDlg.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/controls/VSFlexGrid.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace claims;

void CClaimPage::buildTemplateCommands() {
    // Qt sends activated only for the user's own choice, not for setCurrentIndex. Code that sets
    // the combo must therefore set templateName itself, as fillTemplateList and OnSaveAsTemplate
    // do.
    connect(combos_[ids::Template], qOverload<int>(&QComboBox::activated), this, [this] { OnTemplateChange(); });
    connect(buttons_[ids::TemplateSave], &QPushButton::clicked, this, &CClaimPage::OnSaveAsTemplate);
    connect(buttons_[ids::TemplateDelete], &QPushButton::clicked, this, &CClaimPage::OnDeleteTemplate);
    connect(buttons_[ids::TemplatePreview], &QPushButton::clicked, this, &CClaimPage::OnPrintTemplate);
    // A label has no clicked signal, so an event filter catches the click.
    labels_[1915]->installEventFilter(new ClickWatcher(labels_[1915], [this] { OnTemplateAgain(); }));
    connect(buttons_[ids::AuthPick], &QPushButton::clicked, this, &CClaimPage::OnAuthorizationPick);
}

// A patient without the default template column passes an empty name. The engine's choice always
// returns to the default values here, so a caller that wants another template chosen must set it
// afterwards.
void CClaimPage::fillTemplateList() {
    const auto found = entry_->patient.columns.find("DefaultClaimTemplate");
    FillClaimTemplateList(combos_[ids::Template], nullptr,
                          found == entry_->patient.columns.end() ? std::string() : found->second, &database_);
    entry_->templateName = ClaimEntry::UseDefaultValues;
}

void CClaimPage::selectTemplate(const std::string& name) {
    QComboBox* combo = combos_[ids::Template];
    // A name not in the list gives -1, which leaves the combo with no choice. Case counts, so
    // "Visit" does not select "VISIT".
    combo->setCurrentIndex(combo->findText(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CClaimPage::OnTemplateChange() {
    entry_->templateName = combos_[ids::Template]->currentText().toStdString();
    enableDefaultValuesRow();
}

void CClaimPage::enableDefaultValuesRow() {
    const bool defaults = entry_->DefaultValuesChosen();
    for (int id : {ids::DefaultPlace, ids::DefaultType, ids::DefaultCode, ids::DefaultModifiers, ids::DefaultCharge,
                   ids::DefaultApplied, ids::DefaultUnits, ids::DefaultEpsdt, ids::DefaultEmg}) {
        edits_[id]->setEnabled(defaults);
    }
    // Closed under either choice, unlike the fields above.
    edits_[ids::DefaultPointer]->setEnabled(false);
    // With provider ID columns in use these two fields are left in whatever state they have.
    if (!entry_->providerIdColumns) {
        for (int id : {ids::DefaultCob, ids::DefaultReserved}) edits_[id]->setEnabled(defaults);
    }
}

void CClaimPage::OnSaveAsTemplate() {
    CSaveTemplateDlg dialog(this);
    const std::string& chosen = entry_->templateName;
    // The two built-in choices are not template names, so for them the dialog opens without a
    // suggestion.
    if (chosen != ClaimEntry::UseDefaultValues && chosen != claims::UsePreviousClaim) dialog.SetTemplateName(QString::fromStdString(chosen));
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string name = dialog.m_strName.toStdString();
    // Cell edits end before the controls are read, so the template gets what was typed last; a
    // refused edit stops the save.
    if (!CommitGridEdits()) return;
    UpdateData(true);
    try {
        if (!entry_->SaveAsTemplate(name, dialog.m_nSaveDiags != 0, dialog.m_nSavePhy != 0)) return;
    } catch (const qv::DbError& error) {
        ProgramBox(error.description());
        return;
    }
    fillTemplateList();
    // Must follow fillTemplateList, which has just put the engine back on the default values.
    entry_->templateName = name;
    selectTemplate(name);
}

void CClaimPage::OnDeleteTemplate() {
    if (!entry_->DeleteTemplate()) return;
    fillTemplateList();
}

void CClaimPage::OnPrintTemplate() {
    const std::string& chosen = entry_->templateName;
    if (chosen == ClaimEntry::UseDefaultValues || chosen == claims::UsePreviousClaim) return;
    qv::ReportRequest request;
    request.reportFile = Program().databaseFolder + "ClaimTemplate.Special.rpt";
    // The name reaches the report as a value, never as formula text.
    request.values = {{"ClaimLibraryName", chosen}};
    if (!qv::ShowReport(request)) ProgramBox(qv::kReportsNotAvailable);
}

void CClaimPage::OnTemplateAgain() {
    // The default values are tested first, so with them chosen an open cell edit is not disturbed.
    if (entry_->DefaultValuesChosen() || !CommitGridEdits()) return;
    UpdateData(true);
    const std::optional<ClaimTemplate> chosen = entry_->BuildTemplate(entry_->templateName);
    if (!chosen) return;
    entry_->AddTemplate(*chosen, std::string(), false);
    refreshAfterChange();
    const long last = lineGrid_->GetRows() - 1;
    // Scrolls to the end only from six lines up; with five the grid stays where it is. The last
    // row is counted after the refresh, so it includes the added lines.
    if (entry_->lines.lineCount() > 5) lineGrid_->ShowCell(last, 0);
}
