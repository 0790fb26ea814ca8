// Start-up from the command line and the intake of one file: recent-file list, gzip and zip
// containers, format detection, the analysis and what follows it.
#include "ediscope/engine/modMain.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/GzipFile.h"
#include "ediscope/engine/ProgramMessage.h"
#include "ediscope/engine/ReportRunner.h"
#include "ediscope/engine/Zip.h"
#include "ediscope/engine/modAPIFilesAndPaths.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modOptions.h"
#include "platform/messages/MessageService.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/types/TextScan.h"
#include "shared/CommandArgs.h"
#include "shared/MRU.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace modMain {

namespace {

// Used by the outer catch blocks of Main and AnalyzeFile; the prefix tells which of the two caught
// the error.
void showVersionedError(const std::string& prefix, const std::string& description) {
    qv::Message message;
    message.text = prefix + description;
    message.caption = ediscope::ProgramVersionTitle();
    qv::messages().show(message);
}

// Runs when RecentFiles first builds the list, and again on that same list each time Main starts.
void configureRecentFiles(CMRU& list) {
    list.RootKey(0x80000002);  // kept per user by CMRU: a user cannot write the machine's settings
    list.RegistryPath("SOFTWARE\\Orvel Consulting\\Ediscope");
    list.SubKey("MRU Entries");
    list.Prefix("MRU");
    list.TagPrefix("MRUTag");
    list.MaxMRUItems(20);
}

// The function object is made on first use, so SetMainWindow does not depend on the order in which
// static objects are set up. It is empty until then, which Main tests before calling it.
std::function<int()>& mainWindow() {
    static std::function<int()> run;
    return run;
}

// "0" followed by the /Detail value read as a whole number of 16 bits, a fraction rounded to
// the even neighbour. Throws for anything else.
std::int32_t detailLevelOf(const std::string& value) {
    // The leading zero lets an empty value read as 0, which Main turns into the default of 3. It
    // also rules out a sign: "-1" becomes "0-1" and is refused.
    const std::string text = "0" + value;
    std::size_t digitsEnd = 0;
    while (digitsEnd < text.size() && text[digitsEnd] >= '0' && text[digitsEnd] <= '9') ++digitsEnd;
    std::size_t end = digitsEnd;
    // The point needs no digits after it, so "2." is accepted as 2.
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    }
    std::size_t trailing = end;
    while (trailing < text.size() && text[trailing] == ' ') ++trailing;
    // Blanks may follow the number but not precede it: " 2" becomes "0 2", where the scan stops at
    // the second digit and throws.
    if (trailing != text.size()) {
        throw std::invalid_argument("Type mismatch: the /Detail value \"" + value +
                                    "\" is neither a whole number nor \"Database\"");
    }
    double parsed = 0;
    // from_chars reads the point as the decimal sign whatever the locale. The fixed format has no
    // exponent, which matches the characters the scan above lets through.
    std::from_chars(text.data(), text.data() + end, parsed, std::chars_format::fixed);
    // In the default rounding mode a half goes to the even neighbour: "1.5" and "2.5" both give 2,
    // and "0.5" gives 0.
    const double number = std::nearbyint(parsed);
    // Tested after rounding and before the cast: "32767.4" passes, while "32767.5" has become
    // 32768 and is refused. No lower bound is needed, as a negative value cannot get this far.
    if (number > std::numeric_limits<std::int16_t>::max()) {
        throw std::out_of_range("Overflow: the /Detail value \"" + value + "\" is too large");
    }
    return static_cast<std::int32_t>(number);
}

// Puts back together a path with blanks that arrived as several arguments: "my" and "remit.835"
// become "my remit.835". The parts are joined by one blank, however many were typed.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text.push_back(' ');
        text.append(part);
    }
    return text;
}

}  // namespace

// The one recent-file list of the process, configured once.
CMRU& RecentFiles() {
    // The lambda runs once, on the first call, so no caller can get a list that is not configured.
    // The reference stays valid until the process ends.
    static CMRU list = [] {
        CMRU configured;
        configureRecentFiles(configured);
        return configured;
    }();
    return list;
}

// Holds only when the switch stands alone: "/?" beside another argument is left to Main. The
// comparison is exact.
bool AsksForUsage(const std::vector<std::string>& arguments) {
    return arguments.size() == 1 && (arguments[0] == "/?" || arguments[0] == "--help" || arguments[0] == "-h");
}

// The password variable, the size limit and the setting's name come from their constants and
// follow them. The switches, the default detail level and the exit statuses are plain text and
// must be changed here by hand.
std::string UsageText() {
    return "Usage: ediscope\n"
           "       ediscope /File <path> [/Detail 1|2|3|Database] [/Spec <rule set>] [/DBPassword -]\n"
           "       ediscope <path>\n"
           "       ediscope /?   (or --help)\n"
           "\n"
           "Without arguments the analyzer opens its window, where a file is chosen and\n"
           "analyzed, and a remittance is posted into the billing database.\n"
           "\n"
           "With a file it analyzes an X12 file (plain, gzip or zip) and writes its report\n"
           "beside it as <path>.analyzed.txt, and its log as <path>.log.txt when something\n"
           "was logged. When a display is available, an 835 or 278 result opens its window.\n"
           "\n"
           "  /File    the file to analyze; one argument that is no switch names it too\n"
           "  /Detail  1 Summary, 2 Normal, 3 All (the default); Database stages the results\n"
           "  /Spec    the rule set of an 837 validation\n"
           "  /DBPassword -  the database password is the first line of standard input\n"
           "                 (also DBPassword, in any letter case)\n"
           "\n"
           "An 835 remittance is staged in the billing database (the \"Database\" setting\n"
           "of Quorvia, else the database Quorvia makes on its first start). Without a\n"
           "usable database the report is written all the same and nothing is staged.\n"
           "A protected database takes its password from " + std::string(qv::kDatabasePasswordVariable) +
           " (Quorvia sets\nit for the analyzer it starts), from \"DBPassword -\", or, in the window, from\n"
           "the password question.\n"
           "\n"
           "A file larger than " + std::to_string(modAnalyze::kDefaultMaxFileMegabytes) +
           " MB is not analyzed, since it takes several times its size in\n"
           "memory; the setting \"" + std::string(modAnalyze::kMaxFileSetting) +
           "\" in Quorvia's Defaults raises that limit.\n"
           "\n"
           "Exit status: 0 when every analysis ran to its end; 1 when an analysis failed,\n"
           "nothing was analyzed, a file ends inside a transaction, staging failed, or\n"
           "/Detail Database was asked and nothing could be staged; 2 for a command line\n"
           "that cannot be used.\n"
           "\n" +
           ediscope::ProgramVersionTitle() + "\n";
}

// Has to run before Main is called without arguments. A later call replaces the window, and an
// empty function brings back Main's message about the display.
void SetMainWindow(std::function<int()> run) {
    mainWindow() = std::move(run);
}

namespace {

// The status of a command line that analyzed nothing or not to its end, with the line on the
// error stream that tells a scheduled run which.
int notAnalyzed(bool stagingFailed) {
    // The flag chooses only the wording; the status is the same for both.
    std::cerr << (stagingFailed ? "ediscope: the results were not staged in the billing database.\n"
                                : "ediscope: not every analysis ran to its end.\n");
    return ExitNotAnalyzed;
}

}  // namespace

// The order matters: options are reset and settings loaded before the window or an analysis can
// use them, and the password is dealt with before the switches are parsed. The status comes from
// the window, the password refusal or the analysis.
int Main(const std::vector<std::string>& arguments, std::istream& standardInput) {
    modAnalyze::Options& options = modAnalyze::ProgramOptions();
    try {
        // The options belong to the process, so values from earlier use are cleared before the
        // command line sets them.
        options.SaveResultsToDatabase = false;
        options.DatabaseModeRequested = false;
        options.PrintSpecialReport = false;
        std::string ruleSetName;
        // The pointer is empty until CreateProgramSettings has succeeded. If that fails it shows
        // its own message, and start-up goes on without settings.
        if (!modOptions::ProgramSettings()) {
            modOptions::CreateProgramSettings();
        }
        configureRecentFiles(RecentFiles());
        // Set before the branch for no arguments, so the main window starts with this level too.
        options.OutputDetailLevel = 3;

        if (arguments.empty()) {
            if (mainWindow()) return mainWindow()();
            ediscope::ShowProgramMessage("The analyzer's windows need a display.  Please start it with a file "
                               "to analyze, for example: ediscope /File remit.835 /Detail 1",
                               qv::MessageIcon::Error);
            return ExitUsage;
        }

        // A password written on the command line is refused without being repeated.
        std::vector<std::string> switches = arguments;
        // Comes before parsing because args is filled from the same copy of the arguments. A
        // refusal returns its own status, not ExitUsage.
        if (qv::takeDatabasePasswordFromArguments(switches, standardInput) == qv::PasswordArgument::OnCommandLine) {
            ediscope::ShowProgramMessage(qv::passwordOnCommandLineRefusal(), qv::MessageIcon::Error);
            return qv::kPasswordOnCommandLineStatus;
        }
        CCommandArgs args;
        args.Delim("/");
        // The delimiter is also the first character of an absolute Unix path. These are the three
        // switch names read through Item below.
        args.KnownKeys({"File", "Spec", "Detail"});
        args.SetArguments(switches);
        args.Parse();
        std::string file;
        if (args.Count() > 0) {
            file = args.Item("File");
            ruleSetName = modUtilities::StripChars(args.Item("Spec"), "\"");
            const std::string detail = args.Item("Detail");
            // Matched exactly: "database" in small letters goes to detailLevelOf, which throws,
            // and Main ends with ExitUsage. The exact word leaves the detail level at 3.
            if (detail == "Database") {
                options.SaveResultsToDatabase = true;
                options.DatabaseModeRequested = true;
            } else {
                options.OutputDetailLevel = detailLevelOf(detail);
            }
            // Zero stands for no choice, whether the value was empty, "0" or rounded down to it,
            // such as "0.4".
            if (options.OutputDetailLevel == 0) options.OutputDetailLevel = 3;
        }
        // One argument that is not a switch names the file, with or without switches after it.
        if (file.empty()) file = joined(args.Leading());
        file = modUtilities::StripChars(file, "\"");

        // A missing file counts as nothing analyzed, status 1, and not as a bad command line,
        // status 2.
        if (!modUtilities::FileExists(file)) {
            ediscope::ShowProgramMessage("Could not find the file '" + file + "' given on the command line.  Please try again.");
            return notAnalyzed(false);
        }
        modAnalyze::RunState run;
        // The run is declared here so that StagingFailed can still be read after AnalyzeFile
        // returns, to choose the line for the error stream.
        return AnalyzeFile(run, file, ruleSetName, true) ? ExitAnalyzed : notAnalyzed(run.StagingFailed);
    } catch (const std::exception& error) {
        // AnalyzeFile catches its own standard exceptions, so those that arrive here come from
        // start-up or the command line, such as a bad /Detail value.
        showVersionedError("modMain: Main: ", error.what());
        return ExitUsage;
    }
}

namespace {

// The analysis of the file AnalyzeFile was given, within one run.
bool analyzeContents(modAnalyze::RunState& run, std::string& path, const std::string& ruleSetName, bool quiet) {
    const modAnalyze::Options& options = modAnalyze::ProgramOptions();
    // Recorded before a gzip file is inflated, so the list keeps the file the user named and not
    // the inflated copy.
    RecentFiles().SetMRUList(path, "");

    if (qv::textscan::endsWithIgnoringCase(path, ".gz")) {
        // The ending is added, not exchanged: "remit.835.gz" gives "remit.835.gz.txt" in the same
        // folder.
        const std::string inflated = path + ".txt";
        try {
            ediscope::InflateGzipFile(path, inflated);
        } catch (const std::exception& error) {
            ediscope::ShowProgramMessage(error.what());
            return false;
        }
        // path is the caller's own string, so the caller sees the new name as well. The zip test
        // below then looks at the inflated file, which lets a zip inside a gzip file be opened.
        path = inflated;
    }

    clsZip zip;
    if (zip.IsZipFile(path)) {
        // A "No" returns false, so on a command line it ends with status 1.
        if (!qv::messages().askYesNo("The file being analyzed is a compressed (zipped) file.\n\nDo you want to "
                                     "analyze the file's contents?",
                                     ediscope::ProgramTitle())) {
            return false;
        }
        bool analyzed = false;
        const std::int32_t count = zip.GetFileCount();
        // Up to three files are analyzed without a further question; from four on the user is
        // asked again, and a "No" leaves analyzed false.
        if (count < 4) {
            analyzed = zip.AnalyzeFiles(run);
        } else if (qv::messages().askYesNo(
                       "There are more than 3 files to analyze.  Are you sure you want to analyze the zip files "
                       "contents?",
                       ediscope::ProgramTitle())) {
            analyzed = zip.AnalyzeFiles(run);
        }
        if (!quiet && !run.StagingFailed) ediscope::ShowProgramMessage("Analyze complete!");
        return analyzed;
    }

    const std::string format = modUtilities::GetFileFormat(path);
    if (format.empty()) {
        // No format was chosen: nothing is analyzed.
        return false;
    }
    const std::string result = modAnalyze::Analyze(run, path, format, ruleSetName);
    // Copied before ShowResultWindow is handed the run, so the return value is that of the
    // analysis itself.
    const bool completed = run.LastAnalysisCompleted;
    // The test for an empty result comes first, so no window is asked for when there is nothing to
    // show. A window that was shown replaces the messages and viewers below.
    if (result.empty() || ediscope::ShowResultWindow(result, run)) {
        // Nothing was analyzed, or the result window has shown the outcome.
    } else if (options.SaveResultsToDatabase) {
        // The special report takes the place of the completion message, which is also held back
        // when staging failed.
        if (options.PrintSpecialReport) {
            ediscope::PrintReport("analyzer.special.rpt", "", false, "", "", "");
        } else if (!quiet && !run.StagingFailed) {
            ediscope::ShowProgramMessage("Analyze complete!  The results have been saved to the database.");
        }
    } else {
        // The quiet flag does not hold back the viewer, only the message after it.
        if (options.ShowViewers) modAPIFilesAndPaths::StartDoc(result, ediscope::VersionText());
        if (!quiet) ediscope::ShowProgramMessage("Analyze complete!");
    }
    return completed;
}

}  // namespace

// RunFilePath is filled by the first call of a run and kept by later calls with the same run. A
// standard exception is shown and becomes false.
bool AnalyzeFile(modAnalyze::RunState& run, std::string& path, const std::string& ruleSetName, bool quiet) {
    // One run: a zip's members share its billing database, whose staging tables are emptied once.
    if (run.RunFilePath.empty()) run.RunFilePath = path;
    try {
        const bool analyzed = analyzeContents(run, path, ruleSetName, quiet);
        // A staging failure makes the result false even when the analysis reached its end.
        return analyzed && !run.StagingFailed;
    } catch (const std::exception& error) {
        showVersionedError("modMain: AnalyzeFile: ", error.what());
        return false;
    }
}

}  // namespace modMain
