// Puts the data exchange with the outside programs behind the main view: the patient link files
// after a save, and the bulk export and the scheduler's imports at the view's first display.
#pragma once

#include "quorvia/mainview/MainView.h"

void AddExchangeHooks(CMainView::Hooks& hooks);

class CMainFrame;
class CPellimarDoc;

// The document's automation interface with the frame and the view behind it, and Exit hiding the
// window while a manager is connected. Start-up then calls ConnectToManager.
void AddDocumentAutomation(CMainView::Hooks& hooks, CPellimarDoc& document, CMainFrame* frame, CMainView* view);
