// The monitor's tree: one item per open workstation, one child per lock it holds, read from the
// workstation and lock rows with the locked patients' names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qvmonitor {

struct TreeItem {
    std::string key;    // empty: no key
    std::string text;
    std::vector<TreeItem> children;
};

// One refresh: the database is opened read-only for the call (a protected one with the password
// held, or typed at the program's prompt) and closed again. With no workstation the tree is the
// single item "There are no Quorvia Pellimar users.". DbError when the database cannot be read,
// NotValidPassword with the refusal's text when its password was not given.
std::vector<TreeItem> LoadMonitorTree(const std::filesystem::path& database);

}  // namespace qvmonitor
