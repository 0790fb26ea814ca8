// clsZip: a zip archive whose members the analyzer offers to analyze. Members are extracted
// into a private temporary folder under generated names (never under the names the archive
// gives), with a cap on the extracted size; the folder is removed with the object.
#pragma once

#include "ediscope/engine/GzipFile.h"
#include "ediscope/engine/modAnalyze.h"
#include "platform/zip/Zip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class clsZip {
public:
    explicit clsZip(std::uint64_t maxExtractedBytes = ediscope::kMaxInflatedBytes);
    ~clsZip();
    clsZip(const clsZip&) = delete;
    clsZip& operator=(const clsZip&) = delete;

    void SetZipFile(const std::string& path);
    // Sets the archive and tells whether it is a zip archive that can be read.
    bool IsZipFile(const std::string& path);
    // The number of member files (folders are not counted); -1 after "Error reading zip file."
    std::int32_t GetFileCount();
    // The same count, filling the member names in archive order; -1 after an error.
    std::int32_t ListContents();
    const std::vector<std::string>& MemberNames() const { return m_memberNames; }
    // Extracts every member and analyzes each in the run of the zip; shows "Analyze complete!" at
    // the end. Returns true when at least one member was analyzed and every analysis reached its
    // trailer.
    bool AnalyzeFiles(modAnalyze::RunState& run);

    // The name member n's report and log are named after: the archive path, a dot and the
    // member's file name made safe (the member's number is added when two would coincide).
    std::string MemberReportBase(std::size_t index) const;

private:
    bool ExtractAll(std::vector<std::filesystem::path>& extracted);
    void RemoveWorkFolder();

    std::string m_zipFile;
    std::vector<std::string> m_memberNames;
    std::vector<qv::zip::Member> m_members;  // the listed members, as libzip gives them
    std::uint64_t m_maxExtractedBytes;
    std::unique_ptr<qv::zip::PrivateFolder> m_workFolder;
};
