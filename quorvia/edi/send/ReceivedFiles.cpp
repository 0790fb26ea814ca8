// Names and places the files that arrive over the line: only the receive folder is written, nothing of the
// database replaced.
#include "quorvia/edi/send/ReceivedFiles.h"

#include <algorithm>
#include <cstdio>

namespace fs = std::filesystem;

namespace {

std::string stamped(const char* pattern, const qv::DateValue& now) {
    char text[32];
    if (pattern[1] == 'm') {
        std::snprintf(text, sizeof text, "%02d%02d%04d%02d%02d%02d", now.month(), now.day(), now.year(), now.hour(),
                      now.minute(), now.second());
    } else {
        std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", now.year(), now.month(), now.day(), now.hour(),
                      now.minute(), now.second());
    }
    return text;
}

// The part after the last separator of either kind; "." and ".." name no file.
std::string baseName(const std::string& name) {
    const std::size_t cut = name.find_last_of("/\\");
    std::string base = cut == std::string::npos ? name : name.substr(cut + 1);
    base.erase(std::remove(base.begin(), base.end(), '\0'), base.end());
    if (base == "." || base == "..") base.clear();
    return base;
}

}  // namespace

ReceiveFolder DatabaseReceiveFolder(const fs::path& databasePath) {
    ReceiveFolder receive;
    receive.folder = databasePath.parent_path();
    const std::string database = databasePath.filename().string();
    receive.protectedNames = {database, database + "-journal", "scripts.txt", "layout.txt"};
    return receive;
}

fs::path ReceivedFilePath(const ReceiveFolder& receive, const std::string& remoteName, bool reportMode,
                          const qv::DateValue& now) {
    std::string name = baseName(remoteName);
    std::error_code error;
    if (!reportMode && (name.empty() || name.rfind("UNTITLED", 0) == 0 || name.rfind("untitled", 0) == 0)) {
        // Two files named in the same second would replace each other: the later one counts on.
        const std::string stem = name + stamped("%Y", now);
        name = stem + ".txt";
        for (int n = 2; fs::exists(fs::symlink_status(receive.folder / name, error)); ++n) {
            name = stem + "-" + std::to_string(n) + ".txt";
        }
    }
    const bool isProtected = name.empty() || std::find(receive.protectedNames.begin(), receive.protectedNames.end(),
                                                       name) != receive.protectedNames.end();
    const fs::file_status status = fs::symlink_status(receive.folder / name, error);
    const bool replaceable = !fs::exists(status) || fs::is_regular_file(status) || fs::is_symlink(status);
    if (isProtected || !replaceable) name = stamped("%m", now) + name;
    return receive.folder / name;
}
