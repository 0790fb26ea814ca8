// Puts the analyzer's windows into its engine: the two result windows, the report runner and, for
// a start without arguments, the file-format and rule-set choosers and the main window.
#pragma once

namespace ediscope::ui {

// Needs a QApplication. `withMainWindow`: Main without arguments runs the main window; false
// for a command line, whose messages go to the service the program installed (the console)
// except while a result window is open.
void InstallAnalyzerWindows(bool withMainWindow);

}  // namespace ediscope::ui
