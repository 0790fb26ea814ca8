// The claim page installed into the main view, with the view's own commands behind its buttons.
#include "quorvia/claims/ClaimPageHooks.h"

#include "platform/types/PersonDisplayName.h"

#include "quorvia/claims/AmbulanceCertDlg.h"
#include "quorvia/claims/ChiroCertDlg.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/ClaimPageRecurring.h"
#include "quorvia/claims/engine/ChargeLookup.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/engine/LinePayments.h"
#include "quorvia/claims/claimpage/AttachCmnDlg.h"
#include "quorvia/claims/claimpage/ClearTimeStampDlg.h"
#include "quorvia/claims/claimpage/NotesDlg.h"
#include "quorvia/claims/payments/LineItemPaymentsDlg.h"
#include "quorvia/claims/payments/PaymentRef.h"
#include "quorvia/claims/payments/ZeroClaimDlg.h"
#include "quorvia/claims/AuthorizationsDlg.h"
#include "quorvia/claims/AuthsSelect.h"
#include "quorvia/claims/pages/PhysicianInfoPropPage.h"
#include "quorvia/claims/pages/UB92Dlg.h"
#include "quorvia/cmn/ui/CmnDialogs.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/libraries/CodeLibAdv.h"
#include "quorvia/mainview/PatientListDlg.h"

#include "quorvia/base/ProgramBox.h"

#include <QAction>

namespace {

// A supplement dialog on the page's claim and patient; it loads and stores its own row.
template <class Dialog>
std::function<void()> supplementDialog(CClaimPage* page, qv::Database& database) {
    // Page and database are captured by address, so both must outlive the stored function. The
    // claim and patient numbers are read inside it, at each run, so one function serves whichever
    // claim is on the page at the click.
    return [page, &database] {
        Dialog dialog(database, page);
        dialog.m_nClaimID = page->Entry().claimId;
        dialog.m_nPatientID = page->Entry().patient.patientId;
        dialog.exec();
    };
}

// The main view's Find Payments by Reference: the lookup, then the payment's claim and its line.
void FindPaymentsByReference(CMainView* view, CClaimPage* page, qv::Database& database) {
    // Saved first, because the steps below can move the view to another claim; a save that returns
    // false ends the command before the lookup opens.
    if (!view->SaveCurrentView()) return;
    PaymentRef lookup(database, view);
    if (lookup.exec() != QDialog::Accepted) return;
    // The claim number stays text while the patient number is converted; toLong gives 0 for text
    // that is not a number.
    if (!view->ShowClaim(lookup.m_strClaimID.toStdString(), lookup.m_strPatientID.toLong(), true)) return;
    // By now the payment's claim is already on screen, and it stays there when the payment names
    // no line. A GUID of blanks counts as empty.
    if (lookup.m_strLineGuid.trimmed().isEmpty()) {
        ProgramBox("Could not determine the line item to show payments for.");
        return;
    }
    // Has to follow ShowClaim: the GUID is looked for among the lines the page holds at that
    // moment.
    page->SelectPaymentLine(lookup.m_strLineGuid);
}

// The claim defaults page under the physician tab, opening the same code lookup, payer and
// authorization windows as the other pages.
void AddPhysicianPage(CMainView::Hooks& hooks, CMainView* view, CPatientSet& patients, qv::Database& database) {
    // Built with the view as its parent, so Qt deletes it with the view. The functions below keep
    // its bare pointer and the addresses of patients and database, so they may run only while all
    // three live.
    auto* defaults = new CPhysicianInfoPropPage(database, &patients, view->Payers(), view);
    view->InstallPhysicianPage(defaults);
    ClaimDefaultsDialogs dialogs;
    // Each call builds a fresh lookup. Field, library and keyword are set before OnInitDialog, and
    // an empty search sets no keyword at all. Cancel gives nullopt, which the caller can tell from
    // a chosen entry with empty texts.
    dialogs.codeLookup = [defaults](const QString& kind, const QString& library,
                                    const QString& search) -> std::optional<CodeLookupChoice> {
        CCodeLibAdv lookup(defaults);
        lookup.SetField(kind.toStdString());
        lookup.SetLibraryName(library.toStdString());
        if (!search.isEmpty()) lookup.SetKeyword(search.toStdString());
        lookup.OnInitDialog();
        if (lookup.exec() != QDialog::Accepted) return std::nullopt;
        return CodeLookupChoice{QString::fromStdString(lookup.GetCode()), QString::fromStdString(lookup.GetModifier()),
                                QString::fromStdString(lookup.GetCharge())};
    };
    // Copied as it stands now: hooks.selectPayer must be filled before AddClaimPageHooks is
    // called, since a later assignment to the hook does not reach this page.
    dialogs.selectPayer = hooks.selectPayer;
    // The number comes from the caller but the name from the row patients is on, so the two agree
    // only while patients is positioned on that patient. The second argument is not used.
    dialogs.pickAuthorization = [defaults, &database, &patients](long patientId, const std::string&)
        -> std::optional<claims::AuthorizationChoice> {
        AuthsSelect select(database, defaults);
        select.SetPatient(patientId, qv::DisplayPersonName(patients.m_PatientLastName, patients.m_PatientFirstName));
        if (select.exec() != QDialog::Accepted) return std::nullopt;
        return select.Chosen();
    };
    defaults->SetDialogs(std::move(dialogs));
}

// The view's load, provider reload and save of the claim, reaching the page.
void AddClaimLoadAndSave(CMainView::Hooks& hooks, CClaimPage* page, CPatientSet& patients) {
    // A claimId of zero or less asks for a blank claim: 0 becomes LoadClaim(patient, -1, true),
    // while 57 becomes LoadClaim(patient, 57, false). The patient is read from patients at each
    // call, so it has to be positioned before the hook runs.
    hooks.loadClaim = [page, &patients](long claimId) {
        page->LoadClaim(patients.m_PatientID, claimId > 0 ? claimId : -1, claimId <= 0);
    };
    hooks.reloadClaimProviders = [page] { page->ReloadProviderPickers(); };
    hooks.saveClaim = [page] {
        const claims::SaveOutcome outcome = page->SaveClaim();
        CMainView::ClaimPageSave result;
        // Translates the engine's outcome into the view's own result type, which keeps the view
        // free of the engine's types.
        result.saved = outcome.saved;
        result.claimDeleted = outcome.claimDeleted;
        // Read after SaveClaim, when the entry carries the new claim's number; for a claim that
        // was not added the field keeps its default.
        if (outcome.claimAdded) result.addedClaim = page->Entry().claimId;
        return result;
    };
}

// The page's buttons that run the main view's own commands.
void AddViewCommandButtons(ClaimPageDialogs& dialogs, CMainView* view, CClaimPage* page, CPatientSet& patients,
                           qv::Database& database) {
    // The page's pay-off and the view's own commands share this one save, so a refusal there stops
    // both alike.
    dialogs.saveView = [view] { return view->SaveCurrentView(); };
    dialogs.nextPatient = [view] { view->NextPatientsBlankClaim(); };
    dialogs.previousPatient = [view] { view->PreviousPatientsBlankClaim(); };
    dialogs.deleteClaim = [view] { view->OnDeleteClaim(); };
    dialogs.reports = [view, page] { view->OnReports(page->Entry().patient.patientId, page->Entry().claimId, true); };
    dialogs.print1500 = [view] {
        // Goes through the view's print action instead of printing directly, so the button does
        // nothing while that action is missing or disabled.
        if (QAction* action = view->commandAction(CMainView::ID_FILE_PRINT); action && action->isEnabled())
            action->trigger();
    };
    // UB-92: only for a claim saved with the view's save first.
    dialogs.ub92 = [view, page, &patients, &database] {
        if (!view->SaveCurrentView()) return;
        // Checked after the save, not before: the save is what gives a new claim its number. A
        // claim still at zero or below opens no dialog.
        if (page->Entry().claimId <= 0) return;
        CUB92Dlg dialog(database, view);
        dialog.m_lClaimID = page->Entry().claimId;
        dialog.m_lPatientID = patients.m_PatientID;
        dialog.OnInitDialog();
        dialog.exec();
    };
}

// The dialogs the page opens on its own claim: code lookup, supplements, line payments, notes,
// certificates and the time stamp.
void AddClaimDialogs(ClaimPageDialogs& dialogs, CClaimPage* page, qv::Database& database) {
    dialogs.codeLookup = [page](const QString& kind, const QString& library,
                                const QString& search) -> std::optional<claims::CodeLookupResult> {
        CCodeLibAdv lookup(page);
        lookup.SetField(kind.toStdString());
        lookup.SetLibraryName(library.toStdString());
        if (!search.isEmpty()) lookup.SetKeyword(search.toStdString());
        lookup.OnInitDialog();
        if (lookup.exec() != QDialog::Accepted) return std::nullopt;
        // Filled by position, with the charge before the modifier; CodeLookupChoice above takes
        // the modifier before the charge. Swapping two of these texts would still compile, so
        // check the order against the struct when either changes.
        return claims::CodeLookupResult{lookup.GetCode(), lookup.GetCharge(), lookup.GetModifier(), lookup.GetProductCode()};
    };
    dialogs.ambulance = supplementDialog<CAmbulanceCertDlg>(page, database);
    dialogs.chiropractic = supplementDialog<CChiroCertDlg>(page, database);
    // The results are copied out before the dialog goes out of scope; nullopt tells the page that
    // nothing was entered.
    dialogs.lineItemPayments = [page, &database](const claims::LinePaymentInputs& inputs)
        -> std::optional<claims::LinePaymentResults> {
        CLineItemPaymentsDlg dialog(database, inputs, page);
        dialog.OnInitDialog();
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Results();
    };
    // The note is both input and output: it is overwritten only when true is returned, so a false
    // leaves the page's text as it was.
    dialogs.notes = [page, &database](std::string& note) {
        CNotesDlg notes(database, page);
        notes.SetNoteText(QString::fromStdString(note));
        notes.m_nClaimID = page->Entry().claimId;
        notes.m_strName = QString::fromStdString(page->Entry().patient.displayName);
        // Read-only needs both flags off. A claim whose fields are closed but whose amounts can
        // still be edited keeps an editable note.
        notes.m_bReadOnly = !page->Entry().states.claimEditable && !page->Entry().states.amountsEditable;
        notes.OnInitDialog();
        // A note Print Preview stored is kept even when the dialog is closed without saving.
        if (notes.exec() != QDialog::Accepted && !notes.m_bStored) return false;
        note = notes.m_strNoteText.toStdString();
        return true;
    };
    dialogs.certificatePicker = [page](long claimId) -> std::string {
        CAttachCmnDlg picker(page);
        picker.m_nClaimID = claimId;
        if (picker.exec() != QDialog::Accepted) return {};
        return picker.m_strFormCode.toStdString();
    };
    // The form's dialog opens with no parent window, as the claim page always opened it.
    dialogs.certificateForm = &cmn::ui::RunCmnDialog;
    // The dialog's closing code is itself the answer, so it is passed on without the test for
    // Accepted that the other dialogs have.
    dialogs.clearTimeStamp = [page] {
        CClearTimeStampDlg dialog(page);
        return dialog.exec();
    };
}

// The view's patient notes, Find Payments by Reference and authorization library.
void AddViewWindows(CMainView::Hooks& hooks, CMainView* view, CClaimPage* page, qv::Database& database) {
    // The counterpart of the page's notes for a patient: it sets the patient number in place of
    // the claim number, leaves the read-only flag alone, and answers with a new text instead of
    // changing the caller's.
    hooks.editPatientNotes = [view, &database](const std::string& note, long patientId) -> std::optional<std::string> {
        CNotesDlg notes(database, view);
        notes.SetNoteText(QString::fromStdString(note));
        notes.m_strCaption = QStringLiteral("Patient Notes");
        notes.m_nPatientID = patientId;
        notes.OnInitDialog();
        // Nullopt needs both conditions: not accepted and nothing stored. A text stored while the
        // dialog was open goes back to the caller even after Cancel, so that its copy matches the
        // stored one.
        if (notes.exec() != QDialog::Accepted && !notes.m_bStored) return std::nullopt;
        return notes.m_strNoteText.toStdString();
    };
    hooks.commands[CMainView::ID_FIND_PAYMENTS] = [view, page, &database] { FindPaymentsByReference(view, page, database); };
    hooks.commands[CMainView::ID_AUTHORIZATION_LIBRARY] = [view, &database] {
        CAuthorizationsDlg library(database, view);
        // An unprepared list and a cancelled one both answer -1. The lambda names no return type,
        // so both returns must have the same type; that is why the literal is written -1L.
        library.SetPatientChooser([view] {
            CPatientSelectDlg list(view);
            if (!list.Prepare() || list.exec() != QDialog::Accepted) return -1L;
            return list.ChosenPatient();
        });
        library.OnInitDialog();
        library.exec();
    };
}

}  // namespace

// Wires page and view in a fixed order: the page is set up before the view gets it, the three Add
// functions that take dialogs fill it, and only then does the page receive it. Hooks, by contrast,
// belongs to the caller and can be added to up to the end. The stored functions keep references to
// patients and database, so both must outlive the view and the page.
CClaimPage* AddClaimPageHooks(CMainView::Hooks& hooks, CMainView* view, CPatientSet& patients, qv::Database& database) {
    auto* page = new CClaimPage(database, view);
    page->OnInitDialog();
    view->InstallClaimPage(page);
    AddPhysicianPage(hooks, view, patients, database);
    AddClaimLoadAndSave(hooks, page, patients);
    ClaimPageDialogs dialogs;
    AddViewCommandButtons(dialogs, view, page, patients, database);
    AddClaimDialogs(dialogs, page, database);
    // Writes to both hooks and dialogs, so it has to come before the move below.
    AddRecurringHooks(hooks, dialogs, view, page, database);
    // Moves the whole set into the page; a function assigned to dialogs after this line would
    // never reach it.
    page->SetDialogs(std::move(dialogs));
    AddViewWindows(hooks, view, page, database);
    InstallZeroClaimDialog(database);
    return page;
}
