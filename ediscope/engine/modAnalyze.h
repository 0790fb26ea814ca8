// The analysis of one file: the run state every analysis shares, and Analyze, which reads the
// file, writes its report and log beside it, and runs the X12 envelope and its one
// transaction-set branch.
#pragma once

#include "ediscope/engine/modUtilities.h"

#include <cstdint>
#include <memory>
#include <string>

class cls278;
class clsClaimPaymentCol;

namespace modAnalyze {

// Process-wide; it outlives one analysis.
struct RunState {
    // A line of level n is written when this is n or more: 1 "Summary", 2 "Normal", 3 "All".
    std::int32_t OutputDetailLevel = 3;
    // Results go to the billing database (staging); once on, it stays on for the process.
    bool SaveResultsToDatabase = false;
    // The special report is printed after a database-mode analysis (window use).
    bool PrintSpecialReport = false;
    // At least one line went to the log of the current analysis.
    bool LogWritten = false;
    // The X12 delimiters of the latest interchange.
    char ElementSeparator = '*';
    char ComponentSeparator = ':';
    char SegmentTerminator = '~';
    // The input path of the latest 835 or 278 analysis, for the result windows.
    std::string AnalyzedFilePath;
    // Viewers (the log, a report) are started only in window use: never in batch runs or tests.
    bool ShowViewers = false;
    // The latest analysis ran to its trailer, its file did not end inside a transaction, and its
    // report and log were written whole.
    bool LastAnalysisCompleted = false;

    // The user asked for database mode ("/Detail Database"): results that cannot be staged then
    // fail the run. Without it a missing database leaves the report as the run's whole result.
    bool DatabaseModeRequested = false;
    // A run is open (see RunScope).
    bool RunOpen = false;
    // The file the user named for the current run (a zip's members share it): the staging names it.
    std::string RunFilePath;
    // The billing database of the current run (one file the user named; a zip's members share
    // it). Tried the first time the run needs it, so its staging tables are emptied once a run.
    enum class RunDatabase { NotTried, Connected, Unavailable };
    RunDatabase Database = RunDatabase::NotTried;
    // The run's billing database is there but refused the run (its password, a newer release,
    // another program's hold), rather than missing.
    bool DatabaseRefused = false;
    // Results of this run that had to be staged were not: the database was refused in database
    // mode, or refused a remittance to stage, or the writer failed.
    bool StagingFailed = false;
};

// Inline: every report line asks for the detail level.
inline RunState& State() {
    static RunState state;
    return state;
}

// The largest file an analysis reads, in megabytes (of 1,048,576 bytes): a file is read whole and
// its records take several times its size, so a larger one is refused before anything is read.
// The setting of that name in the main program's Defaults raises or lowers it.
inline constexpr std::int64_t kDefaultMaxFileMegabytes = 256;
inline constexpr const char* kMaxFileSetting = "AnalyzeMaxFileMB";
// The limit in force: the setting when it holds a whole number of at least 1, else the default.
std::int64_t MaxFileMegabytes();

// A run: one file the user named, with every member of it when it is a zip. Its analyses share
// the billing database, whose staging tables are emptied once a run. A scope made while a run is
// open joins that run; otherwise it begins a run and ends it when it goes. Every analysis is made
// inside one, so an analysis started on its own is a run of its own and stages only its file.
class RunScope {
public:
    // filePath: the file the user named; a scope that joins an open run keeps that run's.
    explicit RunScope(const std::string& filePath);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    bool began_ = false;
};

// The one program-wide claim payment collection that the 835 analysis fills; created on
// first use, emptied when an 835 analysis begins.
std::shared_ptr<clsClaimPaymentCol> ClaimPaymentCollection();

// The record tree of the latest 278 analysis, which the 278 window shows and imports; null
// before the first. Every 278 analysis replaces it with a tree of its own.
std::shared_ptr<cls278> Current278();
void Current278(std::shared_ptr<cls278> tree);

// Analyzes the file and returns: "" when nothing was analyzed or the analysis failed (its
// message shown); the input path itself for a file only to be viewed (a path ending
// "analyzed.txt", the formats "Notepad" and "WordPad"); "835" after an 835, "278" after a 278; otherwise the
// report path. The report is the input path + ".analyzed.txt", the log the input path +
// ".log.txt". State().LastAnalysisCompleted tells whether the run reached its trailer.
std::string Analyze(const std::string& inputPath, const std::string& fileFormat, const std::string& ruleSetName);

// The same for a file whose bytes are read from sourcePath (an extracted zip member) while the
// report, the log and every line name it inputPath.
std::string AnalyzeFrom(const std::string& sourcePath, const std::string& inputPath, const std::string& fileFormat,
                        const std::string& ruleSetName);

// Reads up to `count` bytes from the open file descriptor at its current offset into `bytes`
// (resized to what was read); returns the number read. A failure is shown as
// "Error: <number>. <description>" titled "ReadFile" and gives 0.
std::int64_t ReadFile(int fileDescriptor, modUtilities::Bytes& bytes, std::int64_t count);

// The new value when it is not empty and the current one is empty or "-1"; else the current.
std::string ReplaceIfUnset(const std::string& currentValue, const std::string& newValue);

}  // namespace modAnalyze
