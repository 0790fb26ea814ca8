// Steps of a clerk at the main program's main window, for the drivers of the end-to-end tests
// that run it (see WindowScript.h): the main view, waiting for it, a menu item chosen by keys, and
// the program run with the script.
#pragma once

#include "e2e/WindowScript.h"

class CMainView;

namespace e2e {

// The main view of the main window on the screen, or nullptr.
CMainView* mainView();
// Waits until the main window is in front with nothing modal over it.
WindowScript::Step mainWindowInFront();
// Chooses an item of a menu of the main window, as chooseMenuItem does.
WindowScript::Step menuItem(const QString& menu, const QString& item);
// Runs the main program with the script's steps, which end at the main window closed by F10,
// as a person ends the day; its exit status is the run's.
int runMainProgram(WindowScript& script);

}  // namespace e2e
