// Extracting a zip archive into a folder without letting it reach outside the folder or
// replace what is there: the one way Portava unpacks downloaded reports and restores backups.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace SafeUnzip {

// The most an archive may unpack to.
inline constexpr std::uint64_t MaxTotalBytes = std::uint64_t(4) << 30;

struct Outcome {
    bool complete = false;   // every member is in place (or was skipped as existing)
    std::string problem;     // why not, for the user
};

// Members are checked before anything is written: an absolute name, "..", a link, a device or pipe, or a total
// past MaxTotalBytes refuses the whole archive. A stored "\" reads as "/" when asked. A member
// whose file exists already is skipped (skipExisting) or leaves the extraction incomplete; no
// existing file is ever replaced.
Outcome ExtractAll(const std::filesystem::path& archive, const std::filesystem::path& folder, bool skipExisting,
                   bool backslashIsSlash);

}  // namespace SafeUnzip
