// Puts the data exchange with the outside programs behind the main view: the patient link files
// after a save, and the bulk export and the scheduler's imports at the view's first display.
#pragma once

#include "quorvia/mainview/MainView.h"

void AddExchangeHooks(CMainView::Hooks& hooks);
