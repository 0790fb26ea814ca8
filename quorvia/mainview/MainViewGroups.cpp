// The main view's group commands: opening and creating a group, and moving or copying the
// patient on screen to another group. Each ends with a patient of the right group on screen.
#include "quorvia/mainview/MainView.h"

#include "platform/db/DbError.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/PatientGroups.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/PatientTransfer.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/mainview/NameInputDlg.h"
#include "quorvia/mainview/OtherMisc.h"
#include "quorvia/mainview/PatientPayerPropPage.h"
#include "quorvia/mainview/SelectGroupDlg.h"
#include "quorvia/mainview/ViewMessages.h"

using mainview::LockedByOtherText;
using mainview::notFound;
using mainview::tell;

std::optional<long> CMainView::chooseGroup(const std::string& title) {
    if (hooks_.chooseGroup) return hooks_.chooseGroup(title);
    CSelectGroupDlg chooser(this);
    chooser.SetCaption(QString::fromStdString(title));
    chooser.Prepare();
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return LeadingDecimalNumber(chooser.GetSelectedContractID());
}

// The page on screen is saved and a blank patient of the new group replaces it.
void CMainView::switchToGroup(const std::string& group) {
    OnAddPatient();
    SetCurrentContract(group);
    payersPage_->MiscPage()->LoadLibraryNames();
    OnAddPatient();
}

void CMainView::OnOpenGroup() {
    const std::optional<long> group = chooseGroup("Open Group");
    if (group) switchToGroup(std::to_string(*group));
}

void CMainView::OnFileNewcontract() {
    for (;;) {
        std::optional<std::string> name;
        if (hooks_.askGroupName) {
            name = hooks_.askGroupName();
        } else {
            CNameInputDlg prompt(this);
            if (prompt.exec() == QDialog::Accepted) name = prompt.GetName().toStdString();
        }
        if (!name) return;
        if (name->empty()) continue;
        try {
            if (PatientGroupNameExists(patients_->GetDatabase(), *name)) {
                tell("That patient group name already exists, please enter a different name.");
                continue;
            }
        } catch (const qv::DbError& error) {
            // The name counts as free: the group can still be made.
            tell("OnFileNewcontract::" + error.description());
        }
        OnAddPatient();
        const std::string group = AddNewContractInfo(*name);
        // "0" is the answer of a group that could not be added (already shown): stay where we are.
        if (group != "0") switchToGroup(group);
        return;
    }
}

void CMainView::OnMovePatient() {
    if (!SaveCurrentView()) return;
    if (newPatient_) {
        tell("Please load a patient first.  You can also move patients from the Patient list dialog box.");
        return;
    }
    const long patient = patients_->m_PatientID;
    // The patient leaves the screen before anything is written.
    OnAddPatient();
    const std::optional<long> group = chooseGroup("Select New Group");
    if (!group) return;
    // Once off this screen the patient may have been opened by another workstation.
    PatientLockHold lock(patient);
    if (!lock.held()) {
        tell(LockedByOtherText(patient));
        return;
    }
    try {
        MovePatientToGroup(patients_->GetDatabase(), patient, *group);
    } catch (const qv::DbError& error) {
        tell("Move Patient to Group Update Contract ID's: " + error.description());
        return;
    }
    tell("The patient has been moved to the group selected.", qv::MessageIcon::Information);
}

void CMainView::OnCopyPatient() {
    if (!SaveCurrentView()) return;
    if (newPatient_) {
        tell("Please load a patient first.  You can also copy patients from the Patient list dialog box.");
        return;
    }
    const long patient = patients_->m_PatientID;
    qv::ui::WaitCursor wait;
    const std::optional<long> group = chooseGroup("Select New Group");
    if (!group) return;
    CopyFormats formats;
    formats.currencyFormat = GetProfileString("Defaults", "CurrencyFormat", "DD CC");
    formats.dateFormat = GetProfileString("Defaults", "DateFormat", "MMDDYYYY");
    try {
        CopyPatientToGroup(patients_->GetDatabase(), patient, *group, formats);
    } catch (const qv::DbError& error) {
        if (error.code() == qv::DbError::NoCurrentRecord) {
            notFound("patient", "OnCopyPatient");
        } else {
            tell("OnCopyPatient: " + error.description());
        }
        return;
    }
    tell("The patient data has been copied successfully.", qv::MessageIcon::Information);
}
