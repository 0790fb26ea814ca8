// One scan that reads many pages of a file once, such as a search through a whole table: its
// pages pass through a few pages of the connection's cache, read from the file a block at a time.
// Kept, each page would take memory of its own, and a process pays far more for memory it
// touches the first time than for reading a page again from the system's file cache. The pages
// are read ahead only on a connection opened to scan (OpenOptions::scans) or read-only; on any
// other the scan only passes its pages through the small cache.
#pragma once

#include "platform/db/ConnectionSetting.h"

#include <optional>

namespace qv {

class Database;

class PassingScan {
public:
    // On a connection with a transaction open it changes nothing: a smaller cache would write
    // the transaction's changed pages out early.
    explicit PassingScan(Database& database);
    PassingScan(const PassingScan&) = delete;
    PassingScan& operator=(const PassingScan&) = delete;

private:
    std::optional<ConnectionSetting> cache_;
    std::optional<ConnectionSetting> readAhead_;
};

}  // namespace qv
