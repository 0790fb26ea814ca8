// Test helper: another program with a database open for itself.
#pragma once

#include "platform/db/Database.h"

#include <filesystem>
#include <string>

namespace qvtest {

// The database at path (with its password, when it has one) held exclusively for as long as the
// result lives.
inline qv::Database holdExclusively(const std::filesystem::path& path, const std::string& password = {}) {
    qv::Database holder;
    qv::OpenOptions options;
    options.exclusive = true;
    options.password = password;
    holder.open(path, options);
    return holder;
}

}  // namespace qvtest
