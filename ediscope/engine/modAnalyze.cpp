// One analysis run: checks, reading the file whole, the report's header and trailer, the log's
// fate, and the handler that ends a run on any run-time error of the format readers.
#include "ediscope/engine/modAnalyze.h"

#include "ediscope/engine/AnalysisRun.h"
#include "ediscope/engine/AppVersion.h"
#include "platform/types/Cp1252.h"
#include "ediscope/engine/ProgramMessage.h"
#include "ediscope/engine/RemittanceStaging.h"
#include "ediscope/engine/modAPIFilesAndPaths.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "platform/messages/MessageService.h"
#include "platform/settings/SettingsStore.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace modAnalyze {

using detail::AnalysisRun;
using detail::kSeparatorLine;

namespace {

void showAnalyzeError(const std::string& description) {
    qv::Message message;
    message.text = "modAnalyze: Analyze: " + description;
    message.caption = ediscope::ProgramVersionTitle();
    qv::messages().show(message);
}

std::string megabytes(std::int64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

// The claims of the analysis before, let go of before the next file is read.
void releaseEarlierClaims() {
    const std::shared_ptr<clsClaimPaymentCol> claims = ClaimPaymentCollection();
    if (claims->Count() == 0) return;
    for (std::int32_t count = claims->Count(); count > 0; --count) claims->Remove(1);
    // Their memory goes back to the system now rather than waiting in the allocator's free lists
    // while the next file is read.
    ::malloc_trim(0);
}

// Reads the whole file; false after the size message.
bool readInput(const std::string& sourcePath, const std::string& inputPath, modUtilities::Bytes& bytes) {
    const std::int64_t size = modAPIFilesAndPaths::GetFileSize(sourcePath);
    if (size < 0) {
        ediscope::ShowProgramMessage("Could not obtain file size for file: " + inputPath + ".  Could not analyze.");
        return false;
    }
    const std::int64_t limit = MaxFileMegabytes();
    if (size > (limit << 20)) {
        const qv::SettingsStore user(qv::SettingsRoot::CurrentUser);
        ediscope::ShowProgramMessage("The file " + inputPath + " is " + megabytes(size) + ", larger than the " +
                           std::to_string(limit) + " MB the analyzer reads.  Nothing was analyzed.\r\n\r\n"
                           "A file takes several times its size in memory while it is analyzed.  To analyze larger "
                           "files on a computer with the memory for them, set \"" + kMaxFileSetting +
                           "\" under [SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults] in " + user.file().string() +
                           " to the largest size in MB.");
        return false;
    }
    const int fd = modAPIFilesAndPaths::GetFileHandle(sourcePath);
    if (fd < 0) {
        ediscope::ShowProgramMessage("Could not obtain file size for file: " + inputPath + ".  Could not analyze.");
        return false;
    }
    ReadFile(fd, bytes, size);
    ::close(fd);
    return true;
}

}  // namespace

std::int64_t MaxFileMegabytes() {
    const std::shared_ptr<CProgramSettings> settings = modOptions::ProgramSettings();
    if (!settings) return kDefaultMaxFileMegabytes;
    const std::string text = settings->ReadEntry(kMaxFileSetting, "");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Up to a petabyte: the limit in bytes must stay a number.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 || value > (1 << 30))
        return kDefaultMaxFileMegabytes;
    return value;
}

namespace detail {

std::shared_ptr<ediscope::RemittanceStaging> StagingForRun(RunState& state) {
    std::shared_ptr<ediscope::RemittanceStaging> staging = ediscope::remittanceStaging();
    // A connection closed since the run connected is opened again, and the staging emptied anew.
    if (state.Database == RunState::RunDatabase::Connected && staging && staging->IsConnected()) return staging;
    if (state.Database == RunState::RunDatabase::Unavailable) return nullptr;
    std::string problem;
    if (!staging) {
        // Nothing to write to and nothing asked of it: the records stay in memory.
        if (!ProgramOptions().SaveResultsToDatabase) return nullptr;
        problem = "The billing database is not available in this release.";
    } else if (!staging->ConnectToDB(false)) {
        problem = staging->ConnectionProblem();
        if (problem.empty()) problem = "The billing database could not be opened.";
    } else if (!staging->ConnectToTables(state.RunFilePath)) {
        problem = "The staging tables of the billing database could not be emptied.";
    }
    if (problem.empty()) {
        state.Database = RunState::RunDatabase::Connected;
        return staging;
    }
    state.Database = RunState::RunDatabase::Unavailable;
    state.DatabaseRefused = staging && staging->DatabaseExists();
    if (ProgramOptions().DatabaseModeRequested) state.StagingFailed = true;
    ediscope::ShowProgramMessage("Nothing was staged for Quorvia in this run.\r\n\r\n" + problem +
                       "\r\n\r\nThe report and the log are written all the same.");
    return nullptr;
}

}  // namespace detail

std::shared_ptr<clsClaimPaymentCol> ClaimPaymentCollection() {
    static const std::shared_ptr<clsClaimPaymentCol> collection = std::make_shared<clsClaimPaymentCol>();
    return collection;
}

namespace {

std::string& analyzedFilePath() {
    static std::string path;
    return path;
}

}  // namespace

const std::string& AnalyzedFilePath() { return analyzedFilePath(); }
void AnalyzedFilePath(std::string path) { analyzedFilePath() = std::move(path); }

std::string ReplaceIfUnset(const std::string& currentValue, const std::string& newValue) {
    if (!newValue.empty() && (currentValue.empty() || currentValue == "-1")) {
        return newValue;
    }
    return currentValue;
}

std::int64_t ReadFile(int fileDescriptor, modUtilities::Bytes& bytes, std::int64_t count) {
    try {
        if (count <= 0) {
            bytes.clear();
            return 0;
        }
        // The room is made before anything touches it, so that it can be advised into huge pages.
        bytes.clear();
        bytes.reserve(static_cast<std::size_t>(count));
        modUtilities::AdviseHugePages(bytes.data(), static_cast<std::size_t>(count));
        bytes.resize(static_cast<std::size_t>(count));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fileDescriptor, bytes.data() + done, bytes.size() - done);
            if (got < 0) {
                if (errno == EINTR) continue;
                throw std::system_error(errno, std::generic_category(), "cannot read the file");
            }
            if (got == 0) break;  // the file shrank since its size was taken
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
        return static_cast<std::int64_t>(done);
    } catch (const std::exception& error) {
        bytes.clear();
        qv::showMemberError("ReadFile", error);
        return 0;
    }
}

std::string Analyze(RunState& run, const std::string& inputPath, const std::string& fileFormat,
                    const std::string& ruleSetName) {
    return AnalyzeFrom(run, inputPath, inputPath, fileFormat, ruleSetName);
}

std::string AnalyzeFrom(RunState& state, const std::string& sourcePath, const std::string& inputPath,
                        const std::string& fileFormat, const std::string& ruleSetName) {
    const Options& options = ProgramOptions();
    state.LastAnalysisCompleted = false;
    // Cleared for every analysis, so that one zip member's log does not make the next one's
    // kept and shown.
    state.LogWritten = false;

    if (inputPath.ends_with("analyzed.txt") || fileFormat == "WordPad" || fileFormat == "Notepad") {
        // An earlier report is only viewed: showing it is all it asks for, not an analysis cut
        // short. Another file shown as text was not analyzed.
        state.LastAnalysisCompleted = inputPath.ends_with("analyzed.txt");
        return inputPath;
    }

    // The run's first analysis names the run's file.
    if (state.RunFilePath.empty()) state.RunFilePath = inputPath;
    AnalysisRun run(state);
    run.inputPath = inputPath;
    run.ruleSetName = ruleSetName;
    try {
        // Without a usable database the analysis still goes on: the report is what the user
        // came for, and StagingForRun has said why nothing is staged.
        if (options.SaveResultsToDatabase) detail::StagingForRun(state);

        // Before the file is read, so that a large remittance is never held together with the
        // last one's claims.
        releaseEarlierClaims();
        if (!readInput(sourcePath, inputPath, run.bytes)) {
            return {};
        }

        run.reportPath = inputPath + ".analyzed.txt";
        const std::string logPath = inputPath + ".log.txt";
        run.report.Create(run.reportPath);
        run.log.Create(logPath);

        using modMain::OutputLine;
        OutputLine(run.report, "Quorvia EDI Ediscope " + std::to_string(ediscope::VersionMajor) + "." +
                                   std::to_string(ediscope::VersionRevision), 1);
        OutputLine(run.report, "Date and Time Analyzed: ", qv::locale::formatDateTime(qv::DateValue::now()), 1);

        if (fileFormat == "ANSI") {
            detail::RunEnvelope(run);
        } else {
            // Any other format ("NSF" among them) has no reader: the report holds its opening
            // lines and the trailer.
            detail::RunPayerReport(run, fileFormat);
        }
        // The adjustments' notice below is about what the branch logged, not about this note.
        const bool adjustmentsLogged = state.LogWritten;
        if (!run.cutShort.empty()) {
            OutputLine(run.report, "", 1);
            OutputLine(run.report, run.cutShort, 1);
            modMain::OutputLogLine(state, run.log, run.cutShort);
        }

        OutputLine(run.report, "", 1);
        OutputLine(run.report, kSeparatorLine, 1);
        OutputLine(run.report, "End of Output", 1);
        OutputLine(run.report, ediscope::ProgramVersionTitle(), 1);

        run.report.Close();
        run.log.Close();
        for (ediscope::ReportFile* file : {&run.report, &run.log}) {
            if (std::optional<std::string> error = file->TakeError()) {
                qv::Message message;
                message.text = "modMain: OutputLine: " + *error;
                message.caption = ediscope::ProgramVersionTitle();
                qv::messages().show(message);
            }
        }
        const bool writtenWhole = !run.report.Failed() && !run.log.Failed();

        if (state.LogWritten) {
            if (adjustmentsLogged && fileFormat == "ANSI" && run.transactionSet == "835") {
                ediscope::ShowProgramMessage(
                    "There were claim level or provider adjustments that Quorvia does not process.  Please review the "
                    "following log file for more information.");
            }
            if (options.ShowViewers) {
                modAPIFilesAndPaths::StartDoc(logPath, ediscope::VersionText());
            }
        } else if (modAPIFilesAndPaths::GetFileSize(logPath) == 0) {
            std::error_code ignored;
            std::filesystem::remove(logPath, ignored);
        }

        // Said last: it is what the user must not miss.
        if (!run.cutShort.empty()) ediscope::ShowProgramMessage(inputPath + ":\r\n" + run.cutShort);
        state.LastAnalysisCompleted = writtenWhole && run.cutShort.empty();
        return run.result.empty() ? run.reportPath : run.result;
    } catch (const detail::AnalysisStopped&) {
        return {};
    } catch (const std::exception& error) {
        // The report and the log keep what was written, without trailer.
        showAnalyzeError(error.what());
        return {};
    }
}

}  // namespace modAnalyze
