// QvLink's start-up: the splash, the settings, the billing database found and checked, then the
// main window shown with the stored company file. Where start-up ends the program, nothing of
// the main window is made and nothing is saved.
#pragma once

#include "qvlink/core/modUtilities.h"
#include "qvlink/ui/frmMain.h"

#include <memory>

// The main window, shown; nullptr when the program must end (the user has been told why).
// The splash stays for two seconds by `clock`.
std::unique_ptr<frmMain> StartQvLink(const modUtilities::WaitClock& clock);
