// Whether start-up runs the database's full integrity check. The check reads every page and takes
// seconds on a large file, so it runs only when there is a reason to doubt the file: this
// workstation's previous run did not end cleanly, the file is not as that clean end left it, or
// the user asked. The marks are kept in this workstation's profile, never in the shared file.
#pragma once

#include <string>

// True when the file at path needs the full check at this open: asked is the user's request;
// otherwise a run that set its mark and never cleared it, or a file whose size, modification
// or change time differ from what the last clean end recorded (or that it never recorded).
bool FullCheckNeededAtOpen(const std::string& path, bool asked);

// Set as the program opens its database; only MarkCleanExit clears it.
void MarkDatabaseOpen();

// The program's clean end, after its last write: records the file as it is now and clears the
// mark of the open run.
void MarkCleanExit(const std::string& path);
