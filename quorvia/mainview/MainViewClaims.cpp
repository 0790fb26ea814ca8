// The main view's claim commands on saved claims: showing one, finding one by its number, the
// Claim Archives list, deleting and copying the claim of the selected tab.
#include "quorvia/mainview/MainView.h"

#include "platform/db/DbError.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/ClaimCopy.h"
#include "quorvia/db/ClaimSet.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/PatientFind.h"
#include "quorvia/db/PatientGroups.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/mainview/ClaimListDlg.h"
#include "quorvia/mainview/FindDlg.h"
#include "quorvia/mainview/OtherMisc.h"
#include "quorvia/mainview/PatientPayerPropPage.h"
#include "quorvia/mainview/ViewMessages.h"

#include <QTabBar>

using mainview::LockedByOtherText;
using mainview::notFound;
using mainview::tell;

namespace {

// Finds the row, reading the rows again once when it is not among those the recordset holds.
bool findWithRequery(RecordsetBase& set, const char* condition, long id) {
    // The number is bound as a 32-bit value, so both callers depend on claim and patient IDs
    // staying within that range.
    const SqlValues key{static_cast<std::int32_t>(id)};
    if (set.FindFirst(condition, key)) return true;
    // A row added since the recordset was read, by another workstation for instance, is missing
    // from it until this Requery; a second miss means the table has no such row.
    set.Requery();
    return set.FindFirst(condition, key);
}

}  // namespace

// Returns true only when the claim is on screen. A false return has been told to the user here,
// apart from an empty claimId and a refused save. The lock is taken before either recordset moves,
// so a patient open elsewhere leaves the current claim and patient rows where they were.
bool CMainView::ShowClaim(const std::string& claimId, long patientId, bool includeArchived) {
    qv::ui::WaitCursor wait;
    if (claimId.empty()) return false;
    // The page on screen is saved before the lock moves: a refused save keeps both as they are.
    if (!LeaveCurrentPage(PageClaim)) return false;
    // CheckAndLockPatient answers true when somebody else holds the patient. A patientId of -1
    // skips the lock altogether, so a caller passing it must have the patient locked already.
    if (patientId != -1 && CheckAndLockPatient(patientId)) {
        tell(LockedByOtherText(patientId));
        return false;
    }
    newPatient_ = false;
    const long id = LeadingDecimalNumber(claimId);
    try {
        if (!findWithRequery(*claims_, "[ClaimID] = ?1", id)) {
            notFound("claim", "ShowClaim 3");
            return false;
        }
        // The patient comes from the claim's own row, not from the patientId argument, so the tabs
        // and the group below belong to the claim even if the two differ.
        if (!findWithRequery(*patients_, "[PatientID] = ?1", claims_->m_PatientID)) {
            notFound("patient", "ShowClaim 4");
            return false;
        }
        // currentContract is kept as text, hence the conversion before comparing. The library
        // names are read again only when the group really changes.
        if (std::to_string(patients_->m_ContractID) != Program().currentContract) {
            SetCurrentContract(std::to_string(patients_->m_ContractID));
            payersPage_->MiscPage()->LoadLibraryNames();
        }
    } catch (const qv::DbError& error) {
        tell("ShowClaim: " + error.description());
        return false;
    }
    SetTabs(std::to_string(claims_->m_PatientID), id, includeArchived);
    ShowPage(PageClaim);
    // The page is filled last, when the rows, the group and the tabs already agree on the claim.
    if (hooks_.loadClaim) hooks_.loadClaim(id);
    return true;
}

void CMainView::OnFindClaimByID() {
    qv::ui::WaitCursor wait;
    if (!SaveCurrentView()) return;
    // Stays without a value when the dialog is cancelled; that and an empty entry both end the
    // command without a message.
    std::optional<std::string> typed;
    if (hooks_.askFindText) {
        typed = hooks_.askFindText("Find Claim by ID", "Enter the claim ID and press Enter");
    } else {
        CFindDlg find(this);
        if (find.exec() == QDialog::Accepted) typed = find.GetText().toStdString();
    }
    if (!typed || typed->empty()) return;
    std::optional<FoundClaim> found;
    try {
        found = FindClaimById(patients_->GetDatabase(), *typed);
    } catch (const qv::DbError& error) {
        tell("OnFindClaimByID: " + error.description());
        return;
    }
    // Text that is not a claim number finds nothing, like a number no claim has.
    if (!found) {
        tell("Could not find a claim with ID: '" + *typed + "'\n\nPlease try again.");
        return;
    }
    // The number of the row found is passed on, not the text typed, together with the patient to
    // lock and whether the claim is archived.
    ShowClaim(std::to_string(found->claimId), found->patientId, found->archived);
}

void CMainView::OnClaimArchives() {
    qv::ui::WaitCursor wait;
    if (!SaveCurrentView()) return;
    // 0 stands for no current claim: on any other page the selected tab does not count as one.
    const long current = currentPage_ == PageClaim ? SelectedClaimID() : 0;
    ClaimListChoice choice;
    if (hooks_.claimArchives) {
        choice = hooks_.claimArchives(current);
    } else {
        CClaimListDlg list(this);
        list.SetCurrentClaim(current);
        list.Prepare();
        choice.chosen = list.exec() == QDialog::Accepted;
        choice.claimId = list.ChosenClaimID();
        choice.patientId = list.ChosenPatientID();
        choice.archived = list.ChosenArchived();
        choice.claimsDeleted = list.ClaimsDeleted();
    }
    // A chosen claim comes first because ShowClaim builds the tabs afresh anyway. Only when
    // nothing was chosen must tabs of deleted claims be cleared here, and a new patient has no
    // saved row to build them from.
    if (choice.chosen) {
        ShowClaim(choice.claimId, choice.patientId, choice.archived);
    } else if (choice.claimsDeleted && !newPatient_) {
        // The claim on the claim page is never among the deleted: its tab stays selected.
        if (current > 0) {
            SetTabs(std::to_string(patients_->m_PatientID), current, false);
        } else {
            SetTabs(std::to_string(patients_->m_PatientID));
        }
    }
}

void CMainView::OnDeleteClaim() {
    // Tab and claim are read together before any question is asked, so the tab removed at the end
    // is the one whose claim was deleted.
    const int tab = tabs_->currentIndex();
    const long claim = SelectedClaimID();
    if (UserSecurity().bSecurityEnabled) {
        if (!UserSecurity().Allows(UserPermission::ChargesEntry)) {
            tell("You do not have permissions delete this claim.");
            return;
        }
        if (claim > 0) {
            // The claim's own row says whether it is permanent or paid.
            try {
                qv::Statement row = patients_->GetDatabase().prepare(
                    R"(SELECT "ChargesLocked", "Paid" FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
                row.bind(1, static_cast<std::int64_t>(claim));
                if (row.step()) {
                    if (row.getInt64(0) != 0) {
                        tell("You can not delete a claim that is marked permanent.");
                        return;
                    }
                    // An empty Paid field reads as "" and does not stop the deletion; only the
                    // exact text "Paid" does.
                    if (row.getOptionalText(1).value_or("") == "Paid") {
                        tell("You can not delete a claim that is marked paid.");
                        return;
                    }
                }
            } catch (const qv::DbError& error) {
                tell("OnDeleteClaim1: " + error.description());
                return;
            }
        }
    }
    if (tab < NewChargesTab) return;
    if (!ProgramConfirmDiscard("Are you sure you want to delete this claim?")) return;
    if (claim <= 0) {
        // Nothing of the new claim is in the database yet: the page starts again.
        if (hooks_.loadClaim) hooks_.loadClaim(0);
        return;
    }
    try {
        DeletedLineAudit audit{Program().options.saveDeletedLineItems, Program().workstationName, Program().programUserName};
        // A false answer ends the command with the tab still in place; the tab goes only after the
        // claim has gone.
        if (!DeleteSavedClaim(patients_->GetDatabase(), audit, claim)) return;
    } catch (const qv::DbError& error) {
        tell("OnDeleteClaim1: " + error.description());
        return;
    }
    // Removing the selected tab makes QTabBar pick a neighbour and emit currentChanged at once.
    // The flag is up for just that signal; the tab to show is chosen explicitly below.
    switchingTabs_ = true;
    tabs_->removeTab(tab);
    switchingTabs_ = false;
    selectTab(tab - 1);
    long shown = 0;
    // The tab to the left is shown next. If that is the new charges tab, shown stays 0 and
    // loadClaim(0) starts an empty claim; otherwise claims_ must first be moved off the deleted
    // row to the neighbour's claim.
    if (tab - 1 != NewChargesTab) {
        shown = SelectedClaimID();
        bool found = false;
        try {
            found = findWithRequery(*claims_, "[ClaimID] = ?1", shown);
        } catch (const qv::DbError& error) {
            tell("OnDeleteClaim1: " + error.description());
        }
        if (!found) {
            // The tabs no longer match the database.
            tell("Could not find Claim ID.\n\nOnDeleteClaim\n\nClose and reopen Quorvia and try again.");
            if (window() != this) window()->close();
            return;
        }
    }
    if (hooks_.loadClaim) hooks_.loadClaim(shown);
    ShowPage(PageClaim);
}

void CMainView::OnCopyClaim() {
    if (!SaveCurrentView()) return;
    const long source = SelectedClaimID();
    if (source <= 0) return;
    // A new patient has no ID yet; -1 equals no target, so the lock test below then applies to
    // whichever patient is picked.
    const long loaded = newPatient_ ? -1 : patients_->m_PatientID;
    // The target is only picked: the list offers no command that changes patients.
    const long target = choosePatient("Copy Claim to Another Patient", loaded, {}, {}, false);
    if (target < 0) return;
    // The loaded patient's lock is this workstation's already.
    PatientLockHold lock(target);
    if (!lock.held() && target != loaded) {
        tell(LockedByOtherText(
            target, "The patient you are copying the claim to is currently locked by another user.  Please try again later."));
        return;
    }
    qv::ui::WaitCursor wait;
    try {
        CopyClaimToPatient(patients_->GetDatabase(), source, target);
        // Leaves claims_ on the source claim, the one still on screen. The result is not needed,
        // since nothing below reads the row.
        findWithRequery(*claims_, "[ClaimID] = ?1", source);
    } catch (const qv::DbError& error) {
        tell("Copy Claim: " + error.description());
        return;
    }
    tell("The claim was copied successfully.", qv::MessageIcon::Information);
    // The tabs are not rebuilt here, so a copy made for the patient on screen shows only after a
    // reload.
    if (target == loaded) tell("You will need to reload the patient to view the new claim tab.", qv::MessageIcon::Information);
}
