// The claim and report lists read from their folders, the unpacking of downloaded zips, and opening a
// report.
#include "portava/core/FileLists.h"

#include "platform/messages/MessageService.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/shell/ChildProcess.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/shell/ProgramFolder.h"
#include "portava/core/SafeUnzip.h"
#include "portava/core/Utilities.h"
#include "platform/types/TextScan.h"

#include <algorithm>
#include <cctype>
#include <fstream>

using qv::textscan::asciiUppered;

namespace fs = std::filesystem;

namespace FileLists {

namespace {

// The name is put in capitals but the ending is not, so callers must pass the ending in capitals.
bool endsWithUpper(const std::string& name, const char* ending) {
    return asciiUppered(name).ends_with(ending);
}

// The regular files of a folder in the order the system gives them; none when it cannot be read.
std::vector<fs::path> filesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code forms keep the walk from throwing: a failure part way ends it with the files
    // found so far. The list is complete before callers act on it, which matters to UnzipReports,
    // as it adds and deletes files in the same folder.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) files.push_back(it->path());
    }
    return files;
}

}  // namespace

std::vector<ClaimRow> LoadClaimFiles(const fs::path& claimsFolder) {
    std::vector<ClaimRow> rows;
    for (const fs::path& file : filesOf(claimsFolder)) {
        const std::string name = file.filename().string();
        if (!endsWithUpper(name, ".TXT")) continue;
        // Form feeds separate the claims, so two of them mean three claims, and a file without one
        // counts as a single claim.
        rows.push_back({name, modAPIFilesAndPaths::GetFileTime(file, modAPIFilesAndPaths::Creation),
                        Utilities::CountFormFeeds(file) + 1});
    }
    return rows;
}

std::string ReportType(const std::string& name) {
    static const std::pair<const char*, const char*> types[] = {
        {".REC", "Daily Verification"}, {".INS", "Payer Response"},        {".ARA", "ERA - ANSI 835"},
        {".NRA", "ERA - NSF"},          {".PRA", "ERA - Print Image"},     {".TRN", "ERA - Check # Listing"}};
    // Without this test the unsigned subtraction below would wrap for a short name and substr
    // would throw.
    if (name.size() < 4) return {};
    const std::string ending = asciiUppered(name.substr(name.size() - 4));
    for (const auto& [suffix, text] : types) {
        if (ending == suffix) return text;
    }
    return {};
}

std::vector<ReportRow> LoadReportsFromPath(const fs::path& folder, const TypeDescriber& describe) {
    std::vector<ReportRow> rows;
    for (const fs::path& file : filesOf(folder)) {
        ReportRow row;
        row.name = file.filename().string();
        row.fullPath = file;
        row.created = modAPIFilesAndPaths::GetFileTime(file, modAPIFilesAndPaths::Creation);
        // Both times are read before describe is called, since a describer that reads the file
        // could move its access time and make a new report look opened.
        const auto accessed = modAPIFilesAndPaths::GetFileTime(file, modAPIFilesAndPaths::LastAccess);
        const auto written = modAPIFilesAndPaths::GetFileTime(file, modAPIFilesAndPaths::LastWrite);
        // A time that cannot be had makes the row not new. OpenReport stamps the access time,
        // which is what ends the equality.
        row.isNew = accessed && written && *accessed == *written;
        row.type = ReportType(row.name);
        // An empty std::function throws when called, so a caller may pass none and the type then
        // stays blank.
        if (row.type.empty() && describe) row.type = describe(file);
        rows.push_back(std::move(row));
    }
    return rows;
}

void UnzipReports(const fs::path& folder) {
    for (const fs::path& file : filesOf(folder)) {
        if (!endsWithUpper(file.filename().string(), ".ZIP")) continue;
        if (SafeUnzip::ExtractAll(file, folder, false, false).complete) {
            // A failed removal is ignored: the zip stays in the folder and is tried again at the
            // next call.
            std::error_code ignored;
            fs::remove(file, ignored);
        }
    }
}

void OrderReports(std::vector<ReportRow>& rows) {
    // Rows that tie keep the order the folder gave them. An unknown creation time counts as 0,
    // which puts it below rows of the same newness with a present-day date.
    std::stable_sort(rows.begin(), rows.end(), [](const ReportRow& a, const ReportRow& b) {
        if (a.isNew != b.isNew) return a.isNew;
        return a.created.value_or(0) > b.created.value_or(0);
    });
}

Opening ChooseOpening(const fs::path& report) {
    const std::string name = report.string();
    // Decided by the name alone, before the file is opened, so such a report is not checked for
    // being readable or blank here.
    if (endsWithUpper(name, "ZIP") || endsWithUpper(name, "PDF")) return Opening::Desktop;
    std::ifstream in(report, std::ios::binary);
    if (!in) return Opening::Unreadable;
    std::string first;
    // Reading fails with nothing read for a file of no bytes. A file that starts with a line break
    // reads an empty first line successfully and goes to the text viewer.
    if (!std::getline(in, first) && first.empty()) return Opening::Blank;
    if (first.starts_with("ISA") || first.starts_with("AA0")) return Opening::Analyzer;
    return Opening::TextViewer;
}

void OpenReport(const fs::path& report, const fs::path& quorviaFolder) {
    // Stamped before the kind is known, so a report found to be blank also stops counting as new.
    Utilities::TouchFile(report);
    const Opening opening = ChooseOpening(report);
    qv::StartResult start;
    switch (opening) {
    case Opening::Unreadable:
        qv::messages().inform(report.string() + " cannot be read.", "Portava", qv::MessageIcon::Error);
        return;
    case Opening::Blank:
        qv::messages().inform(report.string() + " is a blank file.", "Portava", qv::MessageIcon::None);
        return;
    case Opening::Analyzer:
        // Program and path are separate entries of the list, so blanks in the path need no
        // quoting.
        start = qv::startProcess({(quorviaFolder / "ediscope").string(), report.string()}, qv::programFolder(), {},
                                 qv::databasePasswordEnvironment(qv::heldDatabasePassword()));
        break;
    case Opening::Desktop:
    case Opening::TextViewer:
        start = qv::openWithDesktop(report.string(), qv::programFolder());
        break;
    }
    // The unreadable and blank cases have returned by now, so start holds the result of a real
    // attempt.
    if (!start.started()) {
        qv::messages().inform("Cannot open " + report.string() + ": " + start.reason, "Portava",
                              qv::MessageIcon::Error);
    }
}

}  // namespace FileLists
