// The claim page installed into the main view, with the view's own commands behind its buttons.
#include "quorvia/claims/ClaimPageHooks.h"

#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/ClaimPageRecurring.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/pages/UB92Dlg.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/libraries/CodeLibAdv.h"

#include <QAction>

CClaimPage* AddClaimPageHooks(CMainView::Hooks& hooks, CMainView* view, CPatientSet& patients, qv::Database& database) {
    auto* page = new CClaimPage(database, view);
    page->OnInitDialog();
    view->InstallClaimPage(page);
    hooks.loadClaim = [page, &patients](long claimId) {
        page->LoadClaim(patients.m_PatientID, claimId > 0 ? claimId : -1, claimId <= 0);
    };
    hooks.saveClaim = [page] {
        const claims::SaveOutcome outcome = page->SaveClaim();
        CMainView::ClaimPageSave result;
        result.saved = outcome.saved;
        result.claimDeleted = outcome.claimDeleted;
        if (outcome.claimAdded) result.addedClaim = page->Entry().claimId;
        return result;
    };
    ClaimPageDialogs dialogs;
    dialogs.saveView = [view] { return view->SaveCurrentView(); };
    dialogs.nextPatient = [view] { view->NextPatientsBlankClaim(); };
    dialogs.previousPatient = [view] { view->PreviousPatientsBlankClaim(); };
    dialogs.deleteClaim = [view] { view->OnDeleteClaim(); };
    auto command = [view](int id) -> std::function<void()> {
        return [view, id] {
            if (QAction* action = view->commandAction(id); action && action->isEnabled()) action->trigger();
        };
    };
    dialogs.reports = command(CMainView::ID_REPORTS);
    dialogs.print1500 = command(CMainView::ID_FILE_PRINT);
    dialogs.codeLookup = [page](const QString& kind, const QString& library) {
        CCodeLibAdv lookup(page);
        lookup.SetField(kind.toStdString());
        lookup.SetLibraryName(library.toStdString());
        lookup.OnInitDialog();
        if (lookup.exec() != QDialog::Accepted) return QString();
        return QString::fromStdString(lookup.GetCode());
    };
    AddRecurringHooks(hooks, dialogs, view, page, database);
    // UB-92: only for a claim saved with the view's save first.
    dialogs.ub92 = [view, page, &patients, &database] {
        if (!view->SaveCurrentView()) return;
        if (page->Entry().claimId <= 0) return;
        CUB92Dlg dialog(database, view);
        dialog.m_lClaimID = page->Entry().claimId;
        dialog.m_lPatientID = patients.m_PatientID;
        dialog.OnInitDialog();
        dialog.exec();
    };
    page->SetDialogs(std::move(dialogs));
    return page;
}
