// The command line of QvImpExp and the choices it leaves in the per-user settings, where the
// wizard reads them when it loads.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct ImpExpCommand {
    enum class Action {
        Wizard,   // no arguments: the wizard on its first step with the saved choices
        Help,     // "/?" or "--help": the help text, nothing saved
        Ready,    // the choices are saved and the wizard is walked to its Ready page
        PasswordOnCommandLine,   // "DBPassword" with a value other than "-": refused, nothing saved or read
    };
    Action What = Action::Wizard;
    bool Import = false;
    bool Silent = false;
    bool ClickFinish = false;
    std::string FileName;     // double quotes removed
    std::string FormatName;   // as typed
    bool BareFileName = false;   // no switch at all: the arguments are the export file
    bool PasswordFromInput = false;   // "DBPassword -": the first line of standard input is the held password
};

// Switches are whole arguments naming "File", "Format", "Import", "Silent", "ClickFinish" or "?"
// after "/" in any letter case; the flags hold only when their value is the key itself in its
// own letter case ("/Import", not "/import", nor "/Import yes"). The database password's switch
// is the suite's one (qv::takeDatabasePasswordFromArguments): "DBPassword -" reads the first line
// of `standardInput` into the held password. Arguments without any other switch are the export file.
ImpExpCommand ParseImpExpCommandLine(const std::vector<std::string>& arguments, std::istream& standardInput);

// The six lines of the help message, joined by CR LF.
std::string ImpExpHelpText();
inline constexpr const char* ImpExpHelpTitle = "Qv Import Export Command Line Parameters";

// The program's saved choices: application "QvImpExp", section "Settings" of the current user.
std::string GetImpExpSetting(const std::string& name, const std::string& fallback);
bool SaveImpExpSetting(const std::string& name, const std::string& value);

// Saves Function, and the file and format under the names of the chosen direction. A bare file
// name clears ExportFormat, so the wizard takes the first export format.
void SaveCommandLineChoices(const ImpExpCommand& command);
