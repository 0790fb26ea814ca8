// Puts the claim page under the main view's tabs: the page replaces the view's placeholder, and
// the view's load and save of the claim page reach it through the view's hooks.
#pragma once

#include "quorvia/mainview/MainView.h"

class CClaimPage;
class CPatientSet;

namespace qv {
class Database;
}

// The page works on database; the patient on screen is the one patients is positioned on.
CClaimPage* AddClaimPageHooks(CMainView::Hooks& hooks, CMainView* view, CPatientSet& patients, qv::Database& database);
