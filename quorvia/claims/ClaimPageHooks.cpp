// The claim page installed into the main view, with the view's own commands behind its buttons.
#include "quorvia/claims/ClaimPageHooks.h"

#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/AuthorizationsDlg.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/libraries/CodeLibAdv.h"
#include "quorvia/mainview/PatientListDlg.h"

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
    page->SetDialogs(std::move(dialogs));
    hooks.commands[CMainView::ID_AUTHORIZATION_LIBRARY] = [view, &database] {
        CAuthorizationsDlg library(database, view);
        library.SetPatientChooser([view] {
            CPatientListDlg list(view);
            list.SetTitle(QStringLiteral("Select Patient"));
            if (!list.Prepare() || list.exec() != QDialog::Accepted) return -1L;
            return list.ChosenPatient();
        });
        library.OnInitDialog();
        library.exec();
    };
    return page;
}
