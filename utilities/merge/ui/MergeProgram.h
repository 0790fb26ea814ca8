// The whole run of Fennick or Brenlow: --help, the exclusive open of the database and the
// window until it is closed.
#pragma once

#include "utilities/merge/ui/frmMerge.h"

// what completes the help text's sentence "...held for its use alone while the window is open:
// it <what>". The exit status: 0, or 1 when the database could not be opened.
int MergeProgramMain(int argc, char* argv[], const MergeWindowSetup& setup, const char* what);
