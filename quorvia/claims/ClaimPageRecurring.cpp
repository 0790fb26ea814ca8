// The recurring claims behind the main view's commands and the claim page's label, under the recurring-
// claims lock.
#include "quorvia/claims/ClaimPageRecurring.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/engine/Recurring.h"
#include "quorvia/claims/recurring/RecurringClaims.h"
#include "quorvia/claims/recurring/RecurringCreateDlg.h"
#include "quorvia/claims/recurring/RecurringEdit.h"

namespace {

// Both commands that read a schedule end here on a database error, so the exception does not
// travel out through the caller of the hook.
void tell(const qv::DbError& error) {
    qv::messages().inform(error.description(), "Quorvia", qv::MessageIcon::Warning);
}

}  // namespace

void AddRecurringHooks(CMainView::Hooks& hooks, ClaimPageDialogs& dialogs, CMainView* view, CClaimPage* page,
                       qv::Database& database) {
    hooks.commands[CMainView::ID_RECURRING_REVIEW] = [view, &database] {
        if (!view->SaveCurrentView()) return;
        // The dialog runs inside the callback, so the lock covers the whole time it is open; the
        // view's save is done before, outside it.
        claims::WithRecurringClaimsLock([&] {
            CRecurringClaims dialog(database, view);
            dialog.exec();
        });
    };
    hooks.commands[CMainView::ID_RECURRING_MAKE] = [view, page, &database] {
        if (!view->SaveCurrentView()) return;
        // A claim not saved yet has no number: the dialog then saves nothing.
        const long claimId = std::max(0L, page->Entry().claimId);
        CRecurringCreateDlg dialog(database, view);
        try {
            const claims::ClaimSchedule claim =
                claimId > 0 ? claims::ReadClaimSchedule(database, claimId) : claims::ClaimSchedule{};
            dialog.SetStartDate(claimId, claim.firstDate, claim.timeFrame);
        } catch (const qv::DbError& error) {
            tell(error);
            return;
        }
        // The dialog's save stores the schedule text with the dates.
        if (dialog.exec() != QDialog::Accepted) return;
        // Reached only after OK; the label takes the dialog's text without another read.
        page->SetClaimIDText(dialog.GetScheduleText());
    };
    dialogs.recurringSchedule = [view, page, &database] {
        const long claimId = page->Entry().claimId;
        if (claimId <= 0) return;
        try {
            // Read before the save, so a click on the label of a claim without a schedule ends
            // here and saves nothing.
            const std::string current = claims::ReadClaimSchedule(database, claimId).timeFrame;
            if (current.empty()) return;
            if (!view->SaveCurrentView()) return;
            CRecurringEdit dialog(database, view);
            dialog.SetScheduleText(claimId, current);
            dialog.exec();
            // Read back whatever way the dialog was closed: after Cancel the label simply gets the
            // stored text again.
            page->SetClaimIDText(claims::ReadClaimSchedule(database, claimId).timeFrame);
        } catch (const qv::DbError& error) {
            tell(error);
        }
    };
}
