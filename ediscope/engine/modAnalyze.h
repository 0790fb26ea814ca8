// The analysis of one file: the program's options every analysis reads, the run state a run hands
// to each of its analyses, and Analyze, which reads the file, writes its report and log beside it,
// and runs the X12 envelope and its one transaction-set branch. What is process-wide: Options
// (the choices the program was started with or the main window made) and the results the result
// windows show of the latest analysis; everything an analysis writes as it goes is its run's.
#pragma once

#include "ediscope/engine/modUtilities.h"

#include <cstdint>
#include <memory>
#include <string>

class cls278;
class clsClaimPaymentCol;

namespace modAnalyze {

// What the program chose before it analyzes, read by every analysis: process-wide, set by what
// starts the program (Main from its command line, the main window from its choices) and kept
// from one analysis to the next. The X12 separators are not among them: each interchange names
// its own, so they are the run's (RunState).
struct Options {
    // A line of level n is written when this is n or more: 1 "Summary", 2 "Normal", 3 "All".
    std::int32_t OutputDetailLevel = 3;
    // Results go to the billing database (staging). Once on it stays on for the process: an 835
    // analysis turns it on when a writer is installed, a 278 analysis always.
    bool SaveResultsToDatabase = false;
    // The special report is printed after a database-mode analysis (window use).
    bool PrintSpecialReport = false;
    // Viewers (the log, a report) are started only in window use: never in batch runs or tests.
    bool ShowViewers = false;
    // The user asked for database mode ("/Detail Database"): results that cannot be staged then
    // fail the run. Without it a missing database leaves the report as the run's whole result.
    bool DatabaseModeRequested = false;
};

// Inline: every report line asks for the detail level.
inline Options& ProgramOptions() {
    static Options options;
    return options;
}

// What one run reads and writes as it goes: a value, made by what starts the run (the one file the
// user named: modMain::AnalyzeFile for the command line and the main window; a caller of Analyze
// for a file on its own) and handed down to every analysis of it, so that two runs in one process
// never see each other's. A zip's members are analyzed in the run of the zip and share it; the
// results the result windows show of the latest analysis (AnalyzedFilePath, Current278,
// ClaimPaymentCollection) are the program's, as there is one of each window.
struct RunState {
    // The file the user named for the run (a zip's members share it): the staging names it. Empty
    // until the run's first analysis, which then names its own file.
    std::string RunFilePath;
    // At least one line went to the log of the current analysis.
    bool LogWritten = false;
    // The X12 delimiters of the latest interchange of the run.
    char ElementSeparator = '*';
    char ComponentSeparator = ':';
    char SegmentTerminator = '~';
    // The latest analysis of the run ran to its trailer, its file did not end inside a
    // transaction, and its report and log were written whole.
    bool LastAnalysisCompleted = false;
    // The billing database of the run, tried the first time the run needs it, so that its staging
    // tables are emptied once a run.
    enum class RunDatabase { NotTried, Connected, Unavailable };
    RunDatabase Database = RunDatabase::NotTried;
    // The run's billing database is there but refused the run (its password, a newer release,
    // another program's hold), rather than missing.
    bool DatabaseRefused = false;
    // Results of this run that had to be staged were not: the database was refused in database
    // mode, or refused a remittance to stage, or the writer failed.
    bool StagingFailed = false;
};

// The largest file an analysis reads, in megabytes (of 1,048,576 bytes): a file is read whole and
// its records take several times its size, so a larger one is refused before anything is read.
// The setting of that name in the main program's Defaults raises or lowers it.
inline constexpr std::int64_t kDefaultMaxFileMegabytes = 256;
inline constexpr const char* kMaxFileSetting = "AnalyzeMaxFileMB";
// The limit in force: the setting when it holds a whole number of at least 1, else the default.
std::int64_t MaxFileMegabytes();

// The one program-wide claim payment collection that the 835 analysis fills; created on
// first use, emptied when an 835 analysis begins.
std::shared_ptr<clsClaimPaymentCol> ClaimPaymentCollection();

// The record tree of the latest 278 analysis, which the 278 window shows and imports; null
// before the first. Every 278 analysis replaces it with a tree of its own.
std::shared_ptr<cls278> Current278();
void Current278(std::shared_ptr<cls278> tree);

// The input path of the latest 835 or 278 analysis, whose results the result windows show.
const std::string& AnalyzedFilePath();
void AnalyzedFilePath(std::string path);

// Analyzes the file and returns: "" when nothing was analyzed or the analysis failed (its
// message shown); the input path itself for a file only to be viewed (a path ending
// "analyzed.txt", the formats "Notepad" and "WordPad"); "835" after an 835, "278" after a 278; otherwise the
// report path. The report is the input path + ".analyzed.txt", the log the input path +
// ".log.txt". run.LastAnalysisCompleted tells whether the analysis reached its trailer; the
// analysis belongs to `run` (a fresh RunState for a file analyzed on its own).
std::string Analyze(RunState& run, const std::string& inputPath, const std::string& fileFormat,
                    const std::string& ruleSetName);

// The same for a file whose bytes are read from sourcePath (an extracted zip member) while the
// report, the log and every line name it inputPath.
std::string AnalyzeFrom(RunState& run, const std::string& sourcePath, const std::string& inputPath,
                        const std::string& fileFormat, const std::string& ruleSetName);

// Reads up to `count` bytes from the open file descriptor at its current offset into `bytes`
// (resized to what was read); returns the number read. A failure is shown as
// "Error: <number>. <description>" titled "ReadFile" and gives 0.
std::int64_t ReadFile(int fileDescriptor, modUtilities::Bytes& bytes, std::int64_t count);

// The new value when it is not empty and the current one is empty or "-1"; else the current.
std::string ReplaceIfUnset(const std::string& currentValue, const std::string& newValue);

}  // namespace modAnalyze
