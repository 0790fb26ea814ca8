// Zip archives through libzip: listing, safe extraction and the analysis of each member.
#include "ediscope/engine/Zip.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modAPIFilesAndPaths.h"
#include "ediscope/engine/modUtilities.h"
#include "platform/messages/MessageService.h"

#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct MemberCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

void showProgramMessage(const std::string& text) {
    qv::Message message;
    message.text = text;
    message.caption = ediscope::ProgramTitle();
    qv::messages().show(message);
}

std::string errorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Opens the archive for reading; the libzip error code otherwise.
Archive openArchive(const std::string& path, int& errorCode) {
    errorCode = ZIP_ER_OK;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode);
    return Archive(archive);
}

bool isFolderEntry(const char* name) {
    const std::size_t length = name ? std::strlen(name) : 0;
    return length > 0 && name[length - 1] == '/';
}

// A member's file name as part of a report name: the last path part, with anything but
// letters, digits, '.', '-' and '_' made '_', and no leading dot.
std::string safeName(const std::string& memberName) {
    std::string base = memberName;
    if (const std::size_t slash = base.find_last_of("/\\"); slash != std::string::npos) base = base.substr(slash + 1);
    for (char& c : base) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        if (!plain) c = '_';
    }
    while (!base.empty() && base.front() == '.') base.erase(0, 1);
    if (base.empty()) base = "member";
    return base;
}

}  // namespace

clsZip::clsZip(std::uint64_t maxExtractedBytes) : m_maxExtractedBytes(maxExtractedBytes) {}

clsZip::~clsZip() {
    RemoveWorkFolder();
}

void clsZip::RemoveWorkFolder() {
    if (m_workFolder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_workFolder, ignored);
    m_workFolder.clear();
}

void clsZip::SetZipFile(const std::string& path) {
    m_zipFile = path;
}

bool clsZip::IsZipFile(const std::string& path) {
    SetZipFile(path);
    int errorCode = ZIP_ER_OK;
    return openArchive(m_zipFile, errorCode) != nullptr;
}

std::int32_t clsZip::GetFileCount() {
    int errorCode = ZIP_ER_OK;
    const Archive archive = openArchive(m_zipFile, errorCode);
    if (!archive) {
        showProgramMessage("Error reading zip file. Error #" + std::to_string(errorCode) + "\n\n" + errorText(errorCode));
        return -1;
    }
    std::int32_t count = 0;
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        if (!isFolderEntry(zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0))) ++count;
    }
    return count;
}

std::int32_t clsZip::ListContents() {
    int errorCode = ZIP_ER_OK;
    const Archive archive = openArchive(m_zipFile, errorCode);
    if (!archive) {
        showProgramMessage("Error reading zip file. Error #" + std::to_string(errorCode) + "\n\n" + errorText(errorCode));
        return -1;
    }
    m_memberNames.clear();
    m_memberIndexes.clear();
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr || isFolderEntry(name)) continue;
        m_memberNames.emplace_back(name);
        m_memberIndexes.push_back(i);
    }
    return static_cast<std::int32_t>(m_memberNames.size());
}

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

bool clsZip::ExtractAll(std::vector<std::filesystem::path>& extracted) {
    auto unsuccessful = [](int code, const std::string& description) {
        showProgramMessage("Unsuccessful. Error # " + std::to_string(code) + " occurred. Description: " + description);
        return false;
    };
    int errorCode = ZIP_ER_OK;
    const Archive archive = openArchive(m_zipFile, errorCode);
    if (!archive) return unsuccessful(errorCode, errorText(errorCode));

    RemoveWorkFolder();
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    std::string pattern = ((error ? std::filesystem::path("/tmp") : temporary) / "ediscope-zip-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return unsuccessful(ZIP_ER_TMPOPEN, std::string("cannot make a private temporary folder: ") + std::strerror(errno));
    }
    m_workFolder = pattern;

    std::uint64_t total = 0;
    std::vector<char> buffer(std::size_t{1} << 16);
    for (std::size_t n = 0; n < m_memberIndexes.size(); ++n) {
        const std::filesystem::path target = m_workFolder / ("member-" + std::to_string(n + 1));
        std::unique_ptr<zip_file_t, MemberCloser> member(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(m_memberIndexes[n]), 0));
        if (!member) {
            zip_error_t* zipError = zip_get_error(archive.get());
            return unsuccessful(zip_error_code_zip(zipError), zip_error_strerror(zipError));
        }
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0) return unsuccessful(ZIP_ER_OPEN, std::string("cannot create an extracted file: ") + std::strerror(errno));
        bool written = true;
        std::string failure;
        int failureCode = ZIP_ER_OK;
        for (;;) {
            const zip_int64_t got = zip_fread(member.get(), buffer.data(), buffer.size());
            if (got < 0) {
                zip_error_t* zipError = zip_file_get_error(member.get());
                failureCode = zip_error_code_zip(zipError);
                failure = zip_error_strerror(zipError);
                written = false;
                break;
            }
            if (got == 0) break;
            total += static_cast<std::uint64_t>(got);
            if (total > m_maxExtractedBytes) {
                failureCode = ZIP_ER_INCONS;
                failure = "the archive's members hold more than " + std::to_string(m_maxExtractedBytes) +
                          " bytes, more than will be extracted";
                written = false;
                break;
            }
            std::size_t done = 0;
            while (done < static_cast<std::size_t>(got)) {
                const ssize_t w = ::write(fd, buffer.data() + done, static_cast<std::size_t>(got) - done);
                if (w < 0 && errno == EINTR) continue;
                if (w < 0) {
                    failureCode = ZIP_ER_WRITE;
                    failure = std::string("cannot write an extracted file: ") + std::strerror(errno);
                    written = false;
                    break;
                }
                done += static_cast<std::size_t>(w);
            }
            if (!written) break;
        }
        if (::close(fd) != 0 && written) {
            failureCode = ZIP_ER_WRITE;
            failure = std::string("cannot write an extracted file: ") + std::strerror(errno);
            written = false;
        }
        if (!written) {
            RemoveWorkFolder();
            return unsuccessful(failureCode, failure);
        }
        extracted.push_back(target);
    }
    return true;
}

bool clsZip::AnalyzeFiles() {
    const std::int32_t count = ListContents();
    if (count < 0) return false;
    if (count == 0) {
        showProgramMessage("The zip file " + m_zipFile + " holds no files to analyze.");
        return false;
    }
    std::vector<std::filesystem::path> extracted;
    if (!ExtractAll(extracted)) return false;

    bool allCompleted = true;
    modAnalyze::RunState& state = modAnalyze::State();
    for (std::size_t n = 0; n < extracted.size(); ++n) {
        const std::string source = extracted[n].string();
        const std::string format = modUtilities::GetFileFormat(source);
        if (format.empty()) {
            allCompleted = false;
            continue;
        }
        const std::string result = modAnalyze::AnalyzeFrom(source, MemberReportBase(n), format, "");
        if (!state.LastAnalysisCompleted) allCompleted = false;
        if (result != "835" && result != "278" && !result.empty() && !state.SaveResultsToDatabase && state.ShowViewers) {
            modAPIFilesAndPaths::StartDoc(result, ediscope::VersionText());
        }
    }
    RemoveWorkFolder();
    // A writer's error has been shown; the run is not complete.
    if (!state.StagingFailed) showProgramMessage("Analyze complete!");
    return allCompleted;
}
