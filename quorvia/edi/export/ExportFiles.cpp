// The files and texts around a claim file: its name by format, its zip, the profile marks, the analyzer
// started on it.
#include "quorvia/edi/export/ExportFiles.h"

#include "platform/db/PrivateFile.h"
#include "platform/shell/ChildProcess.h"
#include "platform/types/DateValue.h"
#include "platform/types/TextScan.h"
#include "platform/zip/Zip.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/ClaimResponseSet.h"
#include "shared/PortavaFolders.h"

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

ZipClaimResult ZipClaimFile(const fs::path& source, const fs::path& archive) {
    const fs::path folder = archive.has_parent_path() ? archive.parent_path() : fs::path(".");
    qv::zip::PrivateFolder work(folder, ".qvzip-");
    if (!work.made()) {
        return {false, "The zip file " + archive.string() + " could not be written: " + std::strerror(work.error())};
    }
    const fs::path built = work.path() / "claims.zip";
    qv::zip::Writer writer;
    qv::zip::Status status = writer.create(built);
    if (status.ok()) status = writer.addFile(source, source.filename().string());
    if (status.ok()) status = writer.close();
    if (!status.ok()) {
        return {false, "The claim file " + source.string() + " could not be zipped into " + archive.string() + ": " +
                           status.text};
    }
    // The archive holds the claims: owner-only like the claim file, and never written through a link.
    if (const int error = qv::installPrivateFile(built, archive); error != 0) {
        const std::string why = error == ELOOP ? "it is a symbolic link" : std::strerror(error);
        return {false, "The zip file " + archive.string() + " could not be written: " + why};
    }
    return {true, {}};
}

bool IsPortavaFormat(const std::string& format) {
    return format == "Portava" || format == "Portava 837" || format == "Portava DMERC 837";
}

fs::path PortavaLastFile(const std::string& format) {
    const std::string stored = GetProfileString("Defaults", format, "");
    if (!stored.empty()) return stored;
    return PortavaClaimsFolder() / "claimdat.txt";
}

fs::path NextPortavaName(const fs::path& last, const qv::DateValue& today) {
    const std::string stamp = qv::twoDigits(today.month()) + qv::twoDigits(today.day()) + qv::twoDigits(today.year());
    const std::string old = last.filename().string().substr(0, 7);
    char letter = 'A';
    if (old.size() == 7 && old.compare(0, 6, stamp) == 0 && old[6] >= 'A' && old[6] <= 'Y') letter = old[6] + 1;
    return last.parent_path() / (stamp + letter + ".txt");
}

bool IsDatedClaimName(const fs::path& file) {
    const std::string name = file.filename().string();
    if (name.size() != 11 || name.compare(7, 4, ".txt") != 0 || name[6] < 'A' || name[6] > 'Z') return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (!qv::textscan::isDigit(name[i])) return false;
    return true;
}

fs::path NextFreeDatedName(const fs::path& last, const qv::DateValue& today) {
    fs::path name = NextPortavaName(last, today);
    // With every letter of the day taken, Save As asks before the last one is replaced.
    std::error_code error;
    for (int letter = 1; letter < 26 && fs::exists(fs::symlink_status(name, error)); ++letter) {
        name = NextPortavaName(name, today);
    }
    return name;
}

fs::path ProposedClaimFile(const fs::path& databaseFolder, const qv::DateValue& today) {
    const fs::path folder = databaseFolder / "Claims";
    // A folder that cannot be made shows in Save As, which opens where it can.
    qv::createPrivateFolders(folder);
    return NextFreeDatedName(folder / "claimdat.txt", today);
}

std::string StartPortava(const fs::path& programFolder, const std::string& argument) {
    std::vector<std::string> arguments{(programFolder / "portava").string()};
    if (!argument.empty()) arguments.push_back(argument);
    const qv::StartResult start = qv::startProcess(arguments, {}, {}, SuiteProgramEnvironment());
    if (start.started()) return {};
    return "Could not find Portava.exe program.  Make sure it exists in the Quorvia directory.";
}

PortavaChoice ChoosePortavaFile(const std::string& format, const qv::DateValue& today, const fs::path& programFolder,
                                const std::function<bool(const std::string&)>& ask) {
    PortavaChoice choice;
    const fs::path last = PortavaLastFile(format);
    std::error_code error;
    if (fs::exists(last, error)) {
        if (ask(kPortavaPendingQuestion)) {
            choice.message = StartPortava(programFolder, "/UploadClaims");
            return choice;
        }
        // The unsent batch is replaced only when the new file is whole: the run renames over it.
        choice.path = last;
    } else {
        choice.path = NextFreeDatedName(last, today);
    }
    // A folder that cannot be made shows when the claim file is written there. The claims wait
    // there for the transfer program of the same user: no other account needs to read them.
    if (const fs::path folder = PortavaClaimsFolder(); !folder.empty()) qv::createPrivateFolders(folder);
    return choice;
}

std::string BlankClaimMessage(const std::string& name) {
    return name +
           " has a claim with no service items.  The blank claim will be skipped.\n\nTo delete the blank claim, "
           "close the export box and click the 'Claim Archives' button.  Click on the second column heading to sort "
           "the claims by date and you will see the blank claim with no date at the top of the list.  Select the "
           "blank claim and click the 'Delete' button.";
}

std::string ExportedCountMessage(long count, const std::string& path) {
    if (count <= 0) return "No Claims were successfully exported.  An exported claims report will not print.";
    const std::string tail = " exported to:\n\n" + path +
                             "\n\nTHIS IS THE PATH AND FILENAME OF YOUR EXPORTED CLAIMS.\n\nWould you like to print "
                             "an exported claims report?";
    if (count == 1) return "1 Claim" + tail;
    return std::to_string(count) + " Claims" + tail;
}

void RememberExport(const std::string& format, const fs::path& path, bool zipWanted) {
    WriteProfileString("Defaults", format, path.string());
    WriteProfileString("Defaults", "EDIExportFormat", format);
    WriteProfileInt("Defaults", "ZipAfterExport", zipWanted ? 1 : 0);
}

FileModeChoice ExportFileMode(const std::string& format) {
    if (format != "Ohio MACSIS 837") return {false, {}};
    const std::string mode = GetProfileString(format, "OpenFileParams", "w");
    FileModeChoice choice;
    // Only writing modes: one that reads or appends would not give a fresh claim file.
    if (!mode.empty() && mode[0] == 'w') {
        bool plain = true;
        for (char c : mode.substr(1)) plain = plain && (c == 'b' || c == 't');
        if (plain) choice.textMode = mode.find('b') == std::string::npos;
    }
    if (!choice.textMode) {
        choice.message = "The file mode \"" + mode + "\" set as OpenFileParams for " + format +
                         " is not one a claim file can be written with (\"w\" or \"wb\").";
    }
    return choice;
}

std::vector<std::string> AnalyzerArguments(const fs::path& program, const fs::path& file, const std::string& format,
                                           bool fullReport) {
    std::vector<std::string> arguments{program.string(), "/File", file.string(), "/Spec", format};
    if (!fullReport) {
        arguments.push_back("/Detail");
        arguments.push_back("Database");
    }
    return arguments;
}

AnalyzerOutcome RunAnalyzer(qv::Database& db, const fs::path& programFolder, const fs::path& file,
                            const std::string& format, bool fullReport,
                            const std::function<bool(const std::string&)>& waitMore,
                            std::chrono::milliseconds interval) {
    AnalyzerOutcome outcome;
    const fs::path program = programFolder / "ediscope";
    qv::StartResult start =
        qv::startProcess(AnalyzerArguments(program, file, format, fullReport), {}, {}, SuiteProgramEnvironment());
    if (!start.started()) {
        outcome.message = "Error: Could not find '" + program.string() +
                          "'.  Normally found in the same directory as the Quorvia.exe file.";
        return outcome;
    }
    outcome.started = true;
    while (!start.process.waitForExit(interval)) {
        if (!waitMore(kAnalyzerWaitQuestion)) break;
    }
    // Ended, but its status went elsewhere: what it wrote cannot be trusted to be complete.
    if (!start.process.isRunning() && !start.process.exitCode()) {
        outcome.message = "GetExitCodeProcess() failed\n";
        return outcome;
    }
    if (fullReport) return outcome;
    // The analyzer's own messages go to its standard error: an unfinished check must be said here,
    // or it would read as a file without errors.
    // (No exit status: the user stopped waiting, and it still runs.)
    const std::optional<int> status = start.process.exitCode();
    const bool failed = status && *status != 0;
    if (failed) {
        outcome.message = "The check of " + file.string() + " did not finish: the analyzer ended with status " +
                          std::to_string(*status) + ", and its findings may be missing.  Open the file in the "
                          "analyzer to see why.";
    }
    CClaimResponseSet responses(&db);
    responses.Open();
    const bool empty = responses.IsEOF();
    responses.Close();
    outcome.findings = empty ? AnalyzerOutcome::Findings::None : AnalyzerOutcome::Findings::Some;
    if (empty && !failed) outcome.message = kAnalyzerNoErrors;
    return outcome;
}
