// Unpacking a zip archive into one folder, each member's name checked before it is written.
#include "portava/core/SafeUnzip.h"

#include "platform/zip/Zip.h"
#include "portava/core/Utilities.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

namespace SafeUnzip {

namespace {

// The member's name as a relative path inside the folder, or empty when it may not be used.
fs::path safeName(std::string name, bool backslashIsSlash) {
    // This runs before the tests below, so with the flag set "..\x" becomes "../x" and meets the
    // ".." test like any other name.
    if (backslashIsSlash) std::replace(name.begin(), name.end(), '\\', '/');
    while (!name.empty() && name.back() == '/') name.pop_back();
    // An embedded zero byte is refused because system calls take C strings and would cut the name
    // there.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return {};
    fs::path relative;
    for (const fs::path& part : fs::path(name)) {
        if (part == ".." || part.empty()) return {};
        // Dropped, so "./a/b" gives "a/b". A name of nothing but "." leaves the result empty,
        // which the caller takes as a refusal.
        if (part == ".") continue;
        relative /= part;
    }
    return relative;
}

}  // namespace

// Works in two passes: the first checks and plans each member, the second writes. A failure in the
// second pass returns at once and leaves the files already placed where they are.
Outcome ExtractAll(const fs::path& archive, const fs::path& folder, bool skipExisting, bool backslashIsSlash) {
    Outcome outcome;
    qv::zip::Reader reader;
    if (!reader.open(archive)) {
        outcome.problem = archive.filename().string() + " is not a readable zip archive: " + reader.status().text;
        return outcome;
    }
    struct Planned {
        qv::zip::Member member;
        fs::path relative;
    };
    std::vector<Planned> planned;
    std::uint64_t claimed = 0;
    for (const qv::zip::Member& member : reader.members()) {
        const fs::path relative = safeName(member.name, backslashIsSlash);
        if (relative.empty() || member.symbolicLink || member.special) {
            outcome.problem = archive.filename().string() + " holds an entry that cannot be unpacked safely: " + member.name;
            return outcome;
        }
        claimed += member.size;
        if (claimed > MaxTotalBytes) {
            outcome.problem = archive.filename().string() + " unpacks to more than the size allowed.";
            return outcome;
        }
        planned.push_back({member, relative});
    }

    // Made inside the target folder so that the final rename normally stays on one file system;
    // RenameNoReplace has no copying fallback.
    qv::zip::PrivateFolder work(folder, ".unzip-");
    if (!work.made()) {
        outcome.problem = "Cannot unpack into " + folder.string() + ": " + std::strerror(work.error());
        return outcome;
    }
    std::uint64_t total = 0;
    bool complete = true;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const fs::path target = folder / planned[i].relative;
        try {
            if (planned[i].member.folder) {
                Utilities::CreateDirectoryPath(target);
                continue;
            }
            Utilities::CreateDirectoryPath(target.parent_path());
        } catch (const std::exception& error) {
            outcome.problem = error.what();
            return outcome;
        }
        std::error_code ignored;
        // The status of the name itself is read, not of what a link points to, so a dangling link
        // also counts as existing. If a name occurs twice in the archive, the second finds the
        // first in place.
        if (fs::exists(fs::symlink_status(target, ignored))) {
            if (!skipExisting) complete = false;
            continue;
        }
        // Named by position, so member 3 is unpacked to "3" and its stored name plays no part in
        // the work folder.
        const fs::path aside = work.path() / std::to_string(i);
        const qv::zip::Status status = reader.extract(planned[i].member, aside, total, MaxTotalBytes, true);
        if (!status.ok()) {
            outcome.problem = archive.filename().string() + ": " + planned[i].member.name + ": " + status.text;
            return outcome;
        }
        if (!Utilities::RenameNoReplace(aside, target)) {
            // The file can appear between the test above and this rename; with skipExisting that
            // counts as skipped, otherwise it ends the extraction.
            if (errno == EEXIST && skipExisting) continue;
            outcome.problem = "Cannot write " + target.string() + ": " + std::strerror(errno);
            return outcome;
        }
    }
    outcome.complete = complete;
    if (!complete) outcome.problem = archive.filename().string() + " holds files that are here already.";
    return outcome;
}

}  // namespace SafeUnzip
