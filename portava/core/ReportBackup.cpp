// Backs the whole reports folder up into one zip, and restores it without replacing what is there.
#include "portava/core/ReportBackup.h"

#include "platform/db/PrivateFile.h"
#include "platform/db/PrivateWrite.h"
#include "platform/messages/MessageService.h"
#include "platform/zip/Zip.h"
#include "portava/core/SafeUnzip.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

namespace ReportBackup {

namespace {

constexpr const char* ProgramTitle = "Portava";

fs::path realFolder(const fs::path& folder) {
    std::error_code ignored;
    fs::path real = fs::weakly_canonical(fs::absolute(folder, ignored), ignored);
    if (real.empty()) real = folder.lexically_normal();
    // "a/x/.." reads "a/": one spelling for one folder.
    if (!real.has_filename() && real.has_relative_path()) real = real.parent_path();
    return real;
}

void tell(const std::string& text) { qv::messages().inform(text, ProgramTitle, qv::MessageIcon::Error); }

bool writeEmptyZip(const fs::path& file) {
    static const char endRecord[22] = {'P', 'K', 5, 6};
    std::FILE* out = std::fopen(file.c_str(), "wbx");
    if (out == nullptr) return false;
    const bool written = std::fwrite(endRecord, 1, sizeof endRecord, out) == sizeof endRecord;
    return std::fclose(out) == 0 && written;
}

}  // namespace

std::string DefaultBackupName(const qv::DateValue& today) { return today.toCcyymmdd() + "-EDIReports.zip"; }

bool ZipReportsBackup(const fs::path& zipFile, const fs::path& reportsFolder) {
    std::string shownFolder = reportsFolder.string();
    if (shownFolder.empty() || shownFolder.back() != '/') shownFolder += '/';
    const fs::path target = realFolder(zipFile.parent_path().empty() ? fs::path(".") : zipFile.parent_path());
    const fs::path reports = realFolder(reportsFolder);
    if (target == reports) {
        qv::messages().inform("You cannot backup the reports into the '" + shownFolder +
                                  "' directory.  Please select a different directory",
                              ProgramTitle, qv::MessageIcon::None);
        return false;
    }
    if (target == realFolder(reportsFolder / "archive")) {
        qv::messages().inform("You cannot backup the reports into the '" + shownFolder + "archive" +
                                  "' directory.  Please select a different directory",
                              ProgramTitle, qv::MessageIcon::None);
        return false;
    }

    // The reports are remittances with patients' names: libzip gives the archive the mode the
    // umask allows, so it is made in an owner-only folder beside the target and moved from there
    // over the target owner-only.
    const qv::zip::PrivateFolder work(zipFile.parent_path().empty() ? fs::path(".") : zipFile.parent_path(),
                                      ".portava-backup-");
    if (!work.made()) {
        tell("The reports could not be backed up to " + zipFile.string() + ": " + std::strerror(work.error()));
        return false;
    }
    const fs::path temporary = work.path() / zipFile.filename();
    qv::zip::Writer writer;
    qv::zip::Status status = writer.create(temporary);
    std::error_code error;
    std::size_t added = 0;
    for (fs::recursive_directory_iterator it(reportsFolder, error), end; status.ok() && !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
        // The zip itself may be written below the reports folder (a folder other than the two refused).
        if (realFolder(it->path()) == realFolder(temporary)) continue;
        status = writer.addFile(it->path(), it->path().lexically_relative(reportsFolder).generic_string());
        ++added;
    }
    if (status.ok() && error) status = {qv::zip::CodeOpen(), "Cannot read " + reportsFolder.string() + ": " + error.message()};
    if (status.ok()) status = writer.close();
    // An archive with no entries is not written by the library: an empty folder gives the bare
    // end record of an empty zip, so that the backup still exists and restores to nothing.
    if (status.ok() && added == 0 && !writeEmptyZip(temporary)) status = {qv::zip::CodeWrite(), std::strerror(errno)};
    if (status.ok()) {
        if (const int error = qv::installPrivateFile(temporary, zipFile); error != 0) {
            status = {qv::zip::CodeWrite(), qv::privateWriteProblem(error)};
        }
    }
    if (!status.ok()) {
        tell("The reports could not be backed up to " + zipFile.string() + ": " + status.text);
        return false;
    }
    return true;
}

bool UnzipReportsBackup(const fs::path& zipFile, const fs::path& reportsFolder) {
    const SafeUnzip::Outcome outcome = SafeUnzip::ExtractAll(zipFile, reportsFolder, true, true);
    if (!outcome.complete) {
        tell("The reports could not be restored from " + zipFile.string() + ": " + outcome.problem);
        return false;
    }
    return true;
}

}  // namespace ReportBackup
