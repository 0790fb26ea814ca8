// Reads QvImpExp's command line and leaves its choices in the per-user settings for the wizard.
#include "qvimpexp/core/CommandLine.h"

#include "qvimpexp/core/modString.h"

#include "platform/settings/DatabasePassword.h"
#include "platform/settings/SettingsStore.h"
#include "shared/CommandArgs.h"

namespace {

// Where the forms runtime kept a program's settings for the current user.
constexpr const char* kSettingsKey = "Software\\VB and VBA Program Settings\\QvImpExp\\Settings";

}  // namespace

ImpExpCommand ParseImpExpCommandLine(const std::vector<std::string>& arguments, std::istream& standardInput) {
    ImpExpCommand command;
    if (arguments.empty()) return command;
    // Checked before the password switch is dealt with, so asking for help this way does not read
    // standard input. It must be the sole argument.
    if (arguments.size() == 1 && arguments[0] == "--help") {
        command.What = ImpExpCommand::Action::Help;
        return command;
    }
    // A copy, because `arguments` is const; the parser below works on the list as the password
    // step leaves it.
    std::vector<std::string> switches = arguments;
    switch (qv::takeDatabasePasswordFromArguments(switches, standardInput)) {
    // Leaves before the other switches are parsed, so file, format and flags keep their defaults.
    case qv::PasswordArgument::OnCommandLine: command.What = ImpExpCommand::Action::PasswordOnCommandLine; return command;
    case qv::PasswordArgument::FromInput: command.PasswordFromInput = true; break;
    case qv::PasswordArgument::None:
    case qv::PasswordArgument::Written: break;
    }
    CCommandArgs args;
    args.Delim("/");
    args.KnownKeys({"File", "Format", "Import", "Silent", "ClickFinish", "?"});
    args.SetArguments(switches);
    args.Parse();
    if (args.Count() == 0) {
        // Nothing left to act on, as when the password switch stood alone: the action stays
        // Wizard, and PasswordFromInput may already be set.
        if (args.Leading().empty()) return command;
        std::string whole;
        // A path with blanks arrives as several arguments and is joined again with single blanks:
        // "C:\My" and "Docs\out.txt" become "C:\My Docs\out.txt".
        for (const std::string& argument : args.Leading()) whole += (whole.empty() ? "" : " ") + argument;
        command.What = ImpExpCommand::Action::Ready;
        command.FileName = modString::StripChars(whole, "\"");
        command.BareFileName = true;
        return command;
    }
    command.What = ImpExpCommand::Action::Ready;
    // Help wins over the other switches: it replaces the Ready set just above and returns before
    // they are read.
    if (args.Item(std::string("?")) == "?") {
        command.What = ImpExpCommand::Action::Help;
        return command;
    }
    command.FileName = modString::StripChars(args.Item(std::string("File")), "\"");
    command.FormatName = args.Item(std::string("Format"));
    command.Import = args.Item(std::string("Import")) == "Import";
    command.ClickFinish = args.Item(std::string("ClickFinish")) == "ClickFinish";
    command.Silent = args.Item(std::string("Silent")) == "Silent";
    return command;
}

std::string ImpExpHelpText() {
    return "/File 'C:\\filename' - Set the file to import from or export to.\r\n"
           "/Import - The utility will import data into Quorvia.\r\n"
           "/Export - The utility will export data from Quorvia.\r\n"
           "/Format 'formatname' - Sets the import or export format.  Must be a valid format name.\r\n"
           "/Silent - Will automatically perform the import or export unless there is an error.  No confirmation "
           "will be given if successful.\r\n"
           "/ClickFinish - Will automatically click the Finish button.  Will show all confirmations.  Has no affect "
           "if /Silent is used.";
}

std::string GetImpExpSetting(const std::string& name, const std::string& fallback) {
    const auto value = qv::SettingsStore(qv::SettingsRoot::CurrentUser).read(kSettingsKey, name);
    if (!value) return fallback;
    // A value stored as a 32-bit number comes back as decimal text, so callers deal with text
    // alone.
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    return std::to_string(std::get<std::int32_t>(*value));
}

bool SaveImpExpSetting(const std::string& name, const std::string& value) {
    return qv::SettingsStore(qv::SettingsRoot::CurrentUser).write(kSettingsKey, name, value);
}

void SaveCommandLineChoices(const ImpExpCommand& command) {
    // "0" stands for import and "1" for export. The direction also picks the two names below: an
    // import writes ImportFile and ImportFormat and leaves the saved export choices as they were.
    SaveImpExpSetting("Function", command.Import ? "0" : "1");
    SaveImpExpSetting(command.Import ? "ImportFile" : "ExportFile", command.FileName);
    SaveImpExpSetting(command.Import ? "ImportFormat" : "ExportFormat", command.BareFileName ? "" : command.FormatName);
}
