// Puts the Options sheet and the Auto Fill Libraries dialog behind the main view's commands.
#pragma once

#include "quorvia/mainview/MainView.h"

class CPatientSet;

// The patient row is the view's: the claim tabs are rebuilt from it after the options changed.
void AddOptionsHooks(CMainView::Hooks& hooks, CMainView* view, const CPatientSet* patients);
