// QvLink's start-up without its windows: the two settings objects, the billing database found
// through the main program's settings and checked, and the texts of the caption and splash.
#pragma once

#include <optional>
#include <string>

namespace modMain {

// Sets up gQBSettings (QvQuickBooks/Settings) and gDefaultsSettings (Quorvia/Defaults).
void InitProgramSettingsReg();

// The digits of the value's text in their order; empty for a null value or one without digits.
std::string GetNumbers(const std::optional<std::string>& Value);

enum class DatabaseCheck {
    Ready,
    Missing,          // no file at the path: told, the program ends
    CannotOpen,       // told by UpdateDatabase, the program ends
    NoPaymentsTable,  // an edition too old: told, the program ends
};

// Reads the database path from the main program's "Database" value (its own default when none
// is stored), sets gDatabasePath and gDatabaseFolder, and checks the file and its schema.
DatabaseCheck FindBillingDatabase();

// "QvLink - Version 7.11": the main window's caption; "Version 7.11": the splash's version line.
std::string MainCaption();
std::string SplashVersion();

}  // namespace modMain
