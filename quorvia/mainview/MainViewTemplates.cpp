// The main view's template commands: making a template patient, starting a new patient from one,
// and filling the patient on screen from one.
#include "quorvia/mainview/MainView.h"

#include "platform/db/DbError.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/RowCopy.h"
#include "quorvia/mainview/PatientInfoPropPage.h"
#include "quorvia/mainview/PatientTemplatesDlg.h"
#include "quorvia/mainview/ViewMessages.h"

#include <QCheckBox>
#include <QLineEdit>

using mainview::askYesNoQuestion;
using mainview::notFound;
using mainview::tell;

// Creates template patients and copies their fields into other patients. The commands that use a
// template first save the screen, then ask chooseTemplate for a choice, and
// handleSpecialTemplateChoice takes the answers that mean building a template instead of using
// one. A new patient gets its template through templatePatientID_, which is set just before
// OnAddPatient and is "-1" at all other times here. Applying to the patient on screen merges the
// fields directly and stores them through writeTemplatedPatient, which leaves the record open for
// editing.
void CMainView::writeTemplatedPatient() {
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            // The second pass is needed only when account numbers are automatic; without the
            // option one write is enough.
            if (!DataEntryOptions::Current().AutoPatAcct) return;
            // Taken after the first write, when a newly added row has been stored and made
            // current: patient 57 gets account number "57".
            patients_->m_PatientAccountNo = std::to_string(patients_->m_PatientID);
        }
        patients_->Update();
        // The row just written becomes the current one before Edit, so the second pass and later
        // edits reach this same patient.
        patients_->SetBookmark(patients_->GetLastModifiedBookmark());
        patients_->Edit();
    }
}

// Returns the chosen id even when ok is false, because OnNewPatientFromTemplate reads a refused
// list with a real id as a request to edit that template. A patient not yet stored is passed as
// -1.
CMainView::TemplateChoice CMainView::chooseTemplate(bool offerOverwrite) {
    const long shown = newPatient_ ? -1 : patients_->m_PatientID;
    if (hooks_.chooseTemplate) return hooks_.chooseTemplate(shown, offerOverwrite);
    CPatientTemplatesDlg list(this);
    list.SetShownPatient(shown);
    list.SetOfferOverwrite(offerOverwrite);
    // A group without templates closes the list at once, as if OK.
    const bool ok = !list.Prepare() || list.exec() == QDialog::Accepted;
    return {ok, list.ChosenTemplate(), list.Overwrite()};
}

// True means the choice was not a template and has been dealt with, so the caller must stop.
// NoneChosen gives false, and callers test for it themselves.
bool CMainView::handleSpecialTemplateChoice(long chosen) {
    if (chosen == CPatientTemplatesDlg::NoTemplates) {
        // Cleared before OnMakePatientTemplate, whose OnAddPatient must start from a blank patient
        // and not from a template.
        templatePatientID_ = "-1";
        if (askYesNoQuestion("There are no templates defined.  Would you like to build one now?")) OnMakePatientTemplate();
        return true;
    }
    if (chosen == CPatientTemplatesDlg::NewChosen) {
        templatePatientID_ = "-1";
        OnMakePatientTemplate();
        return true;
    }
    return false;
}

void CMainView::OnMakePatientTemplate() {
    std::optional<std::string> name;
    if (hooks_.askTemplateName) {
        name = hooks_.askTemplateName();
    } else {
        CTemplateNameDlg prompt(this);
        if (prompt.exec() == QDialog::Accepted) name = prompt.GetName().toStdString();
    }
    // Cancel and an empty name both end here, while the patient on screen is still untouched.
    if (!name || name->empty()) return;
    OnAddPatient();
    // The marker in the last name is set after OnAddPatient, so it lands on the new blank record
    // and not on the patient shown before.
    qv::ui::findControl<QLineEdit>(patientPage_, CPatientInfoPropPage::IDC_LAST_NAME)->setText(CPatientTemplatesDlg::Marker);
    qv::ui::findControl<QLineEdit>(patientPage_, 1010)->setText(QString::fromStdString(*name));
    qv::ui::findControl<QCheckBox>(patientPage_, 1088)->setChecked(false);
    // Counts the page as changed even if the user types nothing more; the record is not written
    // here.
    patientPage_->SetModified(true);
    tell("Enter all the information you would like pre-filled.  Then click the 'New Patient Using a Template' button to "
         "use the new template.\n\nThis record will be saved as a standard patient but will be marked 'inactive' so it "
         "does not show up in the patient list.  If you need to edit this template at a later date, click the Find "
         "Patient button and uncheck the 'Active Only' check box then select this template from the list.",
         qv::MessageIcon::Information);
}

void CMainView::OnNewPatientFromTemplate() {
    if (!SaveCurrentView()) return;
    const TemplateChoice choice = chooseTemplate(false);
    if (choice.ok) {
        // OnAddPatient takes no argument, so the id travels in this member: choice 42 is held as
        // "42" during the call and is "-1" again afterwards, so the next plain new patient starts
        // blank.
        templatePatientID_ = std::to_string(choice.chosen);
        if (!handleSpecialTemplateChoice(choice.chosen) && choice.chosen != CPatientTemplatesDlg::NoneChosen) OnAddPatient();
        templatePatientID_ = "-1";
        return;
    }
    templatePatientID_ = "-1";
    // Edit: the template itself is loaded to be changed.
    if (choice.chosen != CPatientTemplatesDlg::NoneChosen) LoadPatient(std::to_string(choice.chosen), false);
}

void CMainView::OnPatientApplytemplate() {
    if (!SaveCurrentView()) return;
    const TemplateChoice choice = chooseTemplate(true);
    // The tests run left to right: a list not accepted stops before the special choices can open a
    // new template.
    if (!choice.ok || handleSpecialTemplateChoice(choice.chosen) || choice.chosen == CPatientTemplatesDlg::NoneChosen) return;
    CPatientSet templ(&patients_->GetDatabase());
    try {
        templ.SetFilter("[PatientID] = ?1", {static_cast<std::int32_t>(choice.chosen)});
        templ.Open(RecordsetType::Dynaset, RecordsetBase::ReadOnly);
        // The chosen id no longer finds a row; the patient on screen has not been changed yet.
        if (templ.IsEOF()) {
            notFound("patient", "OnAddPatient");
            return;
        }
    } catch (const qv::DbError& error) {
        tell("OnPatientApplytemplate1: " + error.description());
        return;
    }
    try {
        // A record already being added or edited keeps its pending state and values; Edit is
        // called only when neither is under way.
        if (patients_->GetEditMode() == EditMode::None) patients_->Edit();
        ApplyTemplateFields(templ, *patients_, choice.overwrite);
        writeTemplatedPatient();
    } catch (const qv::DbError& error) {
        tell("OnPatientApplytemplate2: " + error.description());
        return;
    }
    // The merge changed the record, not the controls, so the page is shown again.
    ShowPage(currentPage_);
}
