// The analyzer's entry and its report writers: start-up from the command line, the intake of
// one file (plain, gzip or zip), and the four procedures every report and log line goes through.
#pragma once

#include "ediscope/engine/ReportFile.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modUtilities.h"

#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

class CMRU;

namespace modMain {

// Exit status of Main.
inline constexpr int ExitAnalyzed = 0;     // every analysis ran to its trailer, or an earlier report was shown
inline constexpr int ExitNotAnalyzed = 1;  // an analysis failed or nothing was analyzed
inline constexpr int ExitUsage = 2;        // bad command line, or no window available

// Runs the analyzer on its arguments (without the program's own name): "/File", "/Spec" and
// "/Detail" (a number, or exactly "Database"), or one argument that is not a switch as the
// file; "DBPassword -" holds the first line of standardInput as the database password (the
// suite's one switch: qv::takeDatabasePasswordFromArguments; a password written there is refused,
// as a command line is no place for it). Analyzes the file with
// the quiet flag set and returns the exit status. Without arguments it runs the installed main
// window until it closes (its value is the exit status), or, with none installed (no display),
// says that the windows need one. A command line that analyzed nothing or not to its end says so
// on the error stream: that the results were not staged, or that not every analysis ran to its end.
int Main(const std::vector<std::string>& arguments, std::istream& standardInput = std::cin);

// The command line asks for the usage only: one argument, "/?" (these programs' own help switch),
// "--help" or "-h".
bool AsksForUsage(const std::vector<std::string>& arguments);
// The usage text the program prints for it.
std::string UsageText();

// The main window of the windowed program: shows it and returns when it has closed.
void SetMainWindow(std::function<int()> run);

// The recent-file list of the process, configured by Main.
CMRU& RecentFiles();

// One run (its state is `run`, fresh for each file the user names): records the path in the
// recent-file list, inflates a gzip file into path + ".txt" (the path then names that file),
// offers the members of a zip file, finds the format, analyzes and shows the outcome. Quiet (batch use) suppresses the completion messages.
// Returns true when at least one analysis ran, every analysis it ran reached its trailer at a
// proper end of its file, and nothing that had to be staged failed to be.
bool AnalyzeFile(modAnalyze::RunState& run, std::string& path, const std::string& ruleSetName, bool quiet);

// A line of the report at the level: written when the detail level is the level or more.
void OutputLine(ediscope::ReportFile& file, std::string_view value, std::int32_t lineLevel);
// label + value as one line, under the same rule.
void OutputLine(ediscope::ReportFile& file, std::string_view label, std::string_view value, std::int32_t lineLevel);
// label + the element in the format ("General", "Date", "Currency"), unless the
// element is absent or empty; written under the same rule.
void OutputElement(ediscope::ReportFile& file, std::string_view label, const modUtilities::ElementArray& elements,
                   std::size_t index, std::string_view formatName, std::int32_t lineLevel);
// A line of the log of the run's current analysis, always; marks that log used.
void OutputLogLine(modAnalyze::RunState& run, ediscope::ReportFile& file, std::string_view text);
// label + value as one line of that log, under the same rule.
void OutputLogLine(modAnalyze::RunState& run, ediscope::ReportFile& file, std::string_view label,
                   std::string_view value);
// As OutputElement for that log, without a level test; marks the log used when it writes.
void OutputLogElement(modAnalyze::RunState& run, ediscope::ReportFile& file, std::string_view label,
                      const modUtilities::ElementArray& elements, std::size_t index, std::string_view formatName);

// The text of a PLB adjustment identifier (reason code, component separator, reference): the
// reason's text (empty when unknown), a line break and "Reference Identifier: " + the reference.
std::string GetProviderAdjustmentDesc(std::string_view identifier, char componentSeparator);

}  // namespace modMain
