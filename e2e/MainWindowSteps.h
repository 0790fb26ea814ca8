// Steps of a clerk at the main program's main window, for the drivers of the end-to-end tests
// that run it (see WindowScript.h): the main view, waiting for it, and a menu item chosen by keys.
#pragma once

#include "e2e/WindowScript.h"

class CMainView;

namespace e2e {

// The main view of the main window on the screen, or nullptr.
CMainView* mainView();
// Waits until the main window is in front with nothing modal over it.
WindowScript::Step mainWindowInFront();
// Chooses an item of a menu of the main window as a person does with the keyboard: Alt and the
// menu's letter, then down the menu until the item is the highlighted one, then Enter.
WindowScript::Step menuItem(const QString& menu, const QString& item);

}  // namespace e2e
