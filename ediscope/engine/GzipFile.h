// Inflating a gzip file (one member or several in a row) into a plain file beside it.
#pragma once

#include <cstdint>
#include <string>

namespace ediscope {

// The most a compressed input may inflate to: a small file must not fill the disk.
inline constexpr std::uint64_t kMaxInflatedBytes = std::uint64_t{1} << 30;

// Inflates `source` into `destination`, created anew with the mode 0600. Throws
// std::runtime_error with a description when the source is not gzip, is damaged or cut short,
// fails its check, or would inflate beyond maxBytes; the destination is then removed.
void InflateGzipFile(const std::string& source, const std::string& destination,
                     std::uint64_t maxBytes = kMaxInflatedBytes);

}  // namespace ediscope
