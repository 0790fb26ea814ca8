// The export run's files and texts: the claim file's name by format, the zip of a claim file,
// the profile values a run leaves, the run's messages, and the analyzer started on the file.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ZipClaimResult {
    bool ok = false;
    std::string message;   // why the archive was not made
};

// Puts the claim file alone into a zip archive. The archive is built beside its place and moved
// there whole, so an archive it replaces is never left half written.
ZipClaimResult ZipClaimFile(const std::filesystem::path& source, const std::filesystem::path& archive);

// "Portava", "Portava 837" and "Portava DMERC 837".
bool IsPortavaFormat(const std::string& format);
// The last claim file made for Portava in this format: profile "Defaults" value format, the
// claims folder's "claimdat.txt" when unset or empty.
std::filesystem::path PortavaLastFile(const std::string& format);
// The next dated name beside last: MMDDYY and a letter, the letter after last's when last was
// made today with a letter from A to Y, else "A"; ".txt" ends it.
std::filesystem::path NextPortavaName(const std::filesystem::path& last, const qv::DateValue& today);

// MMDDYY, a letter and ".txt": a name NextPortavaName makes.
bool IsDatedClaimName(const std::filesystem::path& file);
// NextPortavaName, and the letters after it while a file of that name is there: the first of
// today's dated names beside last that no file takes (the last letter when every one is taken).
std::filesystem::path NextFreeDatedName(const std::filesystem::path& last, const qv::DateValue& today);

// What Save As proposes for a format that has made no claim file yet: in the "Claims" folder
// beside the database (made when missing), the first of today's dated names (MMDDYY and a
// letter, ".txt") not taken there. Never Portava's folder: Portava uploads every file in it.
std::filesystem::path ProposedClaimFile(const std::filesystem::path& databaseFolder, const qv::DateValue& today);

inline constexpr const char* kPortavaPendingQuestion =
    "The previous batch has not been sent, Do you want to send the previous batch now?\n\nYes - Send previous "
    "batch\n\nNo - Create a new batch and send";

// Starts the transfer program (programFolder/"portava") with one argument ("/UploadClaims",
// "/DownloadReports") or none, not waiting for it. Empty when started, else the message.
std::string StartPortava(const std::filesystem::path& programFolder, const std::string& argument);

// The claim file of a Portava run. When the last file is still there (not sent), ask decides:
// Yes starts Portava on it and the run makes no file (path empty); No writes the new batch at
// its place. Otherwise the next dated name. The claims folder is made either way.
struct PortavaChoice {
    std::filesystem::path path;   // empty: nothing to export
    std::string message;          // a failed start of Portava
};
PortavaChoice ChoosePortavaFile(const std::string& format, const qv::DateValue& today,
                                const std::filesystem::path& programFolder,
                                const std::function<bool(const std::string&)>& ask);

// The message for a selected claim with no service lines, by the row's Name.
std::string BlankClaimMessage(const std::string& name);
// After a run: how many claims went to the path, with the report question; the "none" text when
// nothing was exported.
std::string ExportedCountMessage(long count, const std::string& path);

// The profile values a run (not an analysis) leaves: the path per format, the format, the zip choice.
void RememberExport(const std::string& format, const std::filesystem::path& path, bool zipWanted);

// The file mode for a format: "wb" for every format but "Ohio MACSIS 837", which reads its
// section's "OpenFileParams" (default "w"). True for text mode (CR LF line ends); nullopt with
// a message naming the value when it is no file mode.
struct FileModeChoice {
    std::optional<bool> textMode;
    std::string message;
};
FileModeChoice ExportFileMode(const std::string& format);

// The analyzer's argument vector: the program, "/File" P, "/Spec" F and, in database mode,
// "/Detail" "Database".
std::vector<std::string> AnalyzerArguments(const std::filesystem::path& program, const std::filesystem::path& file,
                                           const std::string& format, bool fullReport);

inline constexpr const char* kAnalyzerWaitQuestion =
    "The analyzer has been running for more than 20 seconds.  Do you want to wait another 20 seconds?\n\nIf you "
    "click No, the analyzed results will may not be complete.";
inline constexpr const char* kAnalyzerNoErrors =
    "No errors found by Quorvia's Analyzer program.\n\nPlease note that Quorvia's analyzer program checks only for "
    "missing data from available segments and does not catch invalid structure errors, missing segment errors or "
    "other data that may be required by the insurance company.\n\nIf you would like to see the full analyzed "
    "results, hold the Ctrl key while clicking the Analyze button.";

struct AnalyzerOutcome {
    enum class Findings { NotRead, None, Some };
    bool started = false;
    Findings findings = Findings::NotRead;
    std::string message;   // a start failure, an unfinished check, or the no-errors text
};

// Starts the analyzer (programFolder/"ediscope") on the file and waits for it, asking
// waitMore each time an interval passes with it still running; No stops waiting. Unless the
// full report was asked for, the findings in [Claim Response Table] are then looked at.
AnalyzerOutcome RunAnalyzer(qv::Database& db, const std::filesystem::path& programFolder,
                            const std::filesystem::path& file, const std::string& format, bool fullReport,
                            const std::function<bool(const std::string&)>& waitMore,
                            std::chrono::milliseconds interval = std::chrono::seconds(20));
