// Zip archives through libzip: listing, safe extraction and the analysis of each member.
#include "ediscope/engine/Zip.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/ProgramMessage.h"
#include "ediscope/engine/ReportRunner.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modAPIFilesAndPaths.h"
#include "ediscope/engine/modUtilities.h"
#include "platform/messages/MessageService.h"
#include "platform/zip/Zip.h"

#include <cstring>
#include <set>

namespace {

// A member's file name as part of a report name: the last path part, with anything but
// letters, digits, '.', '-' and '_' made '_', and no leading dot.
std::string safeName(const std::string& memberName) {
    std::string base = memberName;
    // Both separators count whatever the platform, so "in\a.835" gives "a.835".
    if (const std::size_t slash = base.find_last_of("/\\"); slash != std::string::npos) base = base.substr(slash + 1);
    for (char& c : base) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        // Works byte by byte, so a UTF-8 letter of two bytes becomes two underscores.
        if (!plain) c = '_';
    }
    while (!base.empty() && base.front() == '.') base.erase(0, 1);
    // Reached by names such as ".." or one that ends in a slash.
    if (base.empty()) base = "member";
    return base;
}

}  // namespace

clsZip::clsZip(std::uint64_t maxExtractedBytes) : m_maxExtractedBytes(maxExtractedBytes) {}

clsZip::~clsZip() {
    RemoveWorkFolder();
}

void clsZip::RemoveWorkFolder() {
    m_workFolder.reset();
}

void clsZip::SetZipFile(const std::string& path) {
    m_zipFile = path;
}

bool clsZip::IsZipFile(const std::string& path) {
    // The path stays set even when the archive cannot be opened.
    SetZipFile(path);
    qv::zip::Reader reader;
    return reader.open(m_zipFile);
}

std::int32_t clsZip::GetFileCount() {
    qv::zip::Reader reader;
    if (!reader.open(m_zipFile)) {
        ediscope::ShowProgramMessage("Error reading zip file. Error #" + std::to_string(reader.status().code) + "\n\n" +
                           reader.status().text);
        return -1;
    }
    std::int32_t count = 0;
    for (const qv::zip::Member& member : reader.members()) {
        if (!member.folder) ++count;
    }
    return count;
}

// Fills the two member lists in one pass, so that an index means the same member in both. When the
// archive cannot be opened, the earlier lists stay as they were.
std::int32_t clsZip::ListContents() {
    qv::zip::Reader reader;
    if (!reader.open(m_zipFile)) {
        ediscope::ShowProgramMessage("Error reading zip file. Error #" + std::to_string(reader.status().code) + "\n\n" +
                           reader.status().text);
        return -1;
    }
    m_memberNames.clear();
    m_members.clear();
    for (qv::zip::Member& member : reader.members()) {
        if (member.folder) continue;
        // The name is copied first, because the next line moves the member away.
        m_memberNames.push_back(member.name);
        m_members.push_back(std::move(member));
    }
    return static_cast<std::int32_t>(m_memberNames.size());
}

// Replays the naming from the first member up to the index, so a name depends only on the
// archive's order. With "a/x.835" and "b/x.835" in c.zip, index 0 gives "c.zip.x.835" and index 1
// "c.zip.2-x.835".
std::string clsZip::MemberReportBase(std::size_t index) const {
    std::set<std::string> used;
    std::string chosen;
    for (std::size_t i = 0; i <= index && i < m_memberNames.size(); ++i) {
        std::string name = safeName(m_memberNames[i]);
        if (used.count(name)) name = std::to_string(i + 1) + "-" + name;
        used.insert(name);
        chosen = name;
    }
    return m_zipFile + "." + chosen;
}

// Works from the list that ListContents made, which must have run for the same archive. On success
// the paths follow that list's order.
bool clsZip::ExtractAll(std::vector<std::filesystem::path>& extracted) {
    auto unsuccessful = [](int code, const std::string& description) {
        ediscope::ShowProgramMessage("Unsuccessful. Error # " + std::to_string(code) + " occurred. Description: " + description);
        return false;
    };
    qv::zip::Reader reader;
    if (!reader.open(m_zipFile)) return unsuccessful(reader.status().code, reader.status().text);

    // Files of an earlier extraction go before a new folder is made.
    RemoveWorkFolder();
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    m_workFolder = std::make_unique<qv::zip::PrivateFolder>(error ? std::filesystem::path("/tmp") : temporary,
                                                            "ediscope-zip-");
    if (!m_workFolder->made()) {
        // The error number is taken before the reset destroys the object that holds it.
        const int number = m_workFolder->error();
        m_workFolder.reset();
        return unsuccessful(qv::zip::CodeTempOpen(),
                            std::string("cannot make a private temporary folder: ") + std::strerror(number));
    }

    std::uint64_t total = 0;
    for (std::size_t n = 0; n < m_members.size(); ++n) {
        const std::filesystem::path target = m_workFolder->path() / ("member-" + std::to_string(n + 1));
        const qv::zip::Status status = reader.extract(m_members[n], target, total, m_maxExtractedBytes, false);
        if (!status.ok()) {
            // One failed member discards them all. Paths already added to the list then point to
            // removed files, so the caller must not use them after false.
            RemoveWorkFolder();
            return unsuccessful(status.code, status.text);
        }
        extracted.push_back(target);
    }
    return true;
}

// Lists, extracts everything, then analyzes member by member. An extraction failure therefore ends
// the run before any analysis, while a member that fails later does not stop the ones after it.
bool clsZip::AnalyzeFiles(modAnalyze::RunState& run) {
    const std::int32_t count = ListContents();
    if (count < 0) return false;
    if (count == 0) {
        ediscope::ShowProgramMessage("The zip file " + m_zipFile + " holds no files to analyze.");
        return false;
    }
    std::vector<std::filesystem::path> extracted;
    if (!ExtractAll(extracted)) return false;

    bool allCompleted = true;
    const modAnalyze::Options& options = modAnalyze::ProgramOptions();
    for (std::size_t n = 0; n < extracted.size(); ++n) {
        const std::string source = extracted[n].string();
        const std::string format = modUtilities::GetFileFormat(source);
        // A member without a recognized format is skipped, but the run then returns false.
        if (format.empty()) {
            allCompleted = false;
            continue;
        }
        // Reads the extracted file but names the output after the archive, so the report lands
        // beside the zip, as in "c.zip.x.835.analyzed.txt", and not in the temporary folder.
        const std::string result = modAnalyze::AnalyzeFrom(run, source, MemberReportBase(n), format, "");
        // Checked after each member, because AnalyzeFrom resets the flag at its start.
        if (!run.LastAnalysisCompleted) allCompleted = false;
        if (ediscope::ShowResultWindow(result, run)) continue;
        // The result is empty when an analysis stopped or failed; otherwise it is the path to open
        // here.
        if (!result.empty() && !options.SaveResultsToDatabase && options.ShowViewers) {
            modAPIFilesAndPaths::StartDoc(result, ediscope::VersionText());
        }
    }
    RemoveWorkFolder();
    // A writer's error has been shown; the run is not complete.
    if (!run.StagingFailed) ediscope::ShowProgramMessage("Analyze complete!");
    return allCompleted;
}
