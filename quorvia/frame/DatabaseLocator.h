// Finding the billing database at start-up: the profile's path, a first run's default database
// made in the user's data folder, and the "Could not access" question with its file dialog.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

// The questions GetDatabasePath asks, replaceable so tests never block on a window.
struct DatabaseLocatorUi {
    // The "Could not access" box: true when "Change the database location" was ticked.
    std::function<bool(const std::string& text)> askChangeLocation;
    // The file dialog: the chosen file, or nullopt on Cancel.
    std::function<std::optional<std::string>()> chooseFile;
};
// The windows of the program (ExtMessageBox, QFileDialog). The database password is asked at the
// program's installed prompt (InstallDatabasePasswordPrompt).
DatabaseLocatorUi DefaultDatabaseLocatorUi();
// Replaces the questions; returns the ones replaced.
DatabaseLocatorUi SetDatabaseLocatorUi(DatabaseLocatorUi ui);

// The path of an existing database file, or empty when the user gave up; sets the path in memory.
std::string GetDatabasePath();
// The trial open and verification with the questions above.
bool OpenAndVerifyDatabase();
// The same on the program's path as it stands in memory (a file chosen or restored, which the
// "Database" setting names only once this workstation is registered there).
bool OpenAndVerifyProgramDatabase();
// Opens DBLocationLog.txt in the desktop's viewer.
void ShowDBLocationLog();

// Restores the printer last used (Defaults/"Last Printer") into the program's printer selection.
class QPrinter;
class QPrinterInfo;
void RestoreLastPrinter(const std::string& name, QPrinter& printer);
bool GetPrinterDevice(const std::string& name, QPrinterInfo& device);
