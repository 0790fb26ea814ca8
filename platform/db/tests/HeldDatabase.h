// Test helper: another program with a database open for itself.
#pragma once

#include "platform/db/Database.h"

#include <filesystem>

namespace qvtest {

// The database at path held exclusively for as long as the result lives.
inline qv::Database holdExclusively(const std::filesystem::path& path) {
    qv::Database holder;
    qv::OpenOptions options;
    options.exclusive = true;
    holder.open(path, options);
    return holder;
}

}  // namespace qvtest
