// Puts the library dialogs behind the main view's commands and its payer page's choose-payer
// buttons.
#pragma once

#include "quorvia/mainview/MainView.h"

void AddLibraryHooks(CMainView::Hooks& hooks, CMainView* view);
