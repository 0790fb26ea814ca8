// Vaultry's compact and repair: the shared repair run with Vaultry's own status texts and
// messages, and the file sizes it reports.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vaultry {

// The file's size in whole kilobytes of 1000 bytes; 0 when it cannot be read.
long FileSizeKB(const std::string& path);
// "File Size: <KB> KB".
std::string FileSizeText(long kilobytes);

// Compacts the database at path, naming each step through status. The size after in KB when
// done; nullopt after the failure was shown, the database then as it was.
std::optional<long> CompactAndRepair(const std::string& path, const std::function<void(const std::string&)>& status);

// The final status of a run.
std::string CompactedText(long before, long after, bool repaired);

}  // namespace vaultry
