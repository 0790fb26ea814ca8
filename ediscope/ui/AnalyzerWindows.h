// Puts the analyzer's windows into its engine: the file-format chooser, the two result windows,
// the report runner and, for a start without arguments, the main window.
#pragma once

namespace ediscope::ui {

// Needs a QApplication. `withMainWindow`: Main without arguments runs the main window.
void InstallAnalyzerWindows(bool withMainWindow);

}  // namespace ediscope::ui
