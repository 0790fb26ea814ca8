// What the analyzer's windows share: their versioned captions, the report a handler gives of
// a failure it caught, and sizes given in twips.
#pragma once

#include <QString>
#include <Qt>

#include <exception>
#include <string>

class CProgramSettings;
class QDialog;
class QWidget;

namespace ediscope::ui {

// base + " - Version " + major + " Release " + revision.
QString releaseCaption(const std::string& base);

// prefix + the description, with an OK button, titled "EDI Ediscope - Version " and the
// major, minor and revision numbers joined by ".".
void showHandlerError(const std::string& prefix, const std::exception& error);
// The same titled "EDI Ediscope - Version <major> Release <revision>".
void showReleaseTitledError(const std::string& prefix, const std::exception& error);

// Runs a handler; a failure it throws is shown with the prefix and ends the handler.
template <class Handler>
void guarded(const std::string& prefix, Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        showHandlerError(prefix, error);
    }
}

// A check box's stored state: 0 clear, 1 checked, 2 greyed.
Qt::CheckState checkStateFromStored(char stored);
std::string storedCheckState(Qt::CheckState state);

// Twips (1/1440 inch) in pixels at the usual 96 dots an inch.
constexpr int twips(int value) { return value / 15; }

// The settings object of the process (the main program's Defaults), made on first use.
CProgramSettings& programSettings();

// The top-level window a modal dialog of the analyzer opens over, or null.
QWidget* dialogOwner();

// Shows the dialog modally under the normal pointer; a wait pointer shown before comes back after.
int execWithNormalCursor(QDialog& dialog);

// Writes the bytes to the file, replacing it, readable by its owner only (the files hold
// patient data). Throws std::system_error when it cannot.
void writeOwnerOnlyFile(const std::string& path, const std::string& bytes);

}  // namespace ediscope::ui
