// A plain text log of tab-separated lines (date and time, status code, source, description)
// with a size cap: past the cap the file becomes "<path>-old" and the next entry starts a new one.
#pragma once

#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <string>

class PLIMBEX_API LogFile {
public:
    std::int16_t MaxKB = 100;  // the cap in units of 1000 bytes
    std::string Source;        // third column of every line

    // Creates the folder's last level and an empty owner-only file when missing, keeps an
    // existing log (narrowed to its owner), then stores the path. The path needs a folder part ("/"). A file that cannot be tested or
    // created raises ComError (runtime file error) and the path is not stored.
    void SetLogPath(const std::string& path);
    const std::string& LogPath() const { return path_; }
    // Creates the file when missing; keeps its entries. Raises on an empty or unusable path.
    void Clear();
    // Appends one line; nothing when the path is empty; never raises.
    void LogEntry(std::int32_t StatusCode, const std::string& Description);

private:
    std::string path_;
};
