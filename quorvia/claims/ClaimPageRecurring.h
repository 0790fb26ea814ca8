// The recurring claims behind the main view's two commands and the claim page's claim label:
// review and enter the due copies under the recurring-claims lock, make the claim on screen a
// recurring claim, and edit its schedule.
#pragma once

#include "quorvia/claims/ClaimPage.h"
#include "quorvia/mainview/MainView.h"

void AddRecurringHooks(CMainView::Hooks& hooks, ClaimPageDialogs& dialogs, CMainView* view, CClaimPage* page,
                       qv::Database& database);
