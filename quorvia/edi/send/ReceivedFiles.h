// Where a file that arrives over the line is kept: the far end proposes a name, this program
// decides the path. Only the base name counts, only the receive folder is written, and the
// database, its journal and the files the program reads there are never replaced.
#pragma once

#include "platform/types/DateValue.h"

#include <filesystem>
#include <string>
#include <vector>

struct ReceiveFolder {
    std::filesystem::path folder;                // the database folder
    std::vector<std::string> protectedNames;     // names that are never replaced
};

// The folder of the database with its protected names: the database, its journal, scripts.txt
// and layout.txt.
ReceiveFolder DatabaseReceiveFolder(const std::filesystem::path& databasePath);

// The path for a file the far end calls `remoteName`. Report mode keeps the name (an existing
// file of it is replaced); otherwise an empty name or one starting "UNTITLED"/"untitled" gets
// the time and ".txt" appended (and "-2", "-3"... before ".txt" when that name is taken, so
// files of one second do not replace each other). A protected name, or one taken by anything but a file, becomes
// the time-stamped "%m%d%Y%H%M%S" + name instead.
std::filesystem::path ReceivedFilePath(const ReceiveFolder& receive, const std::string& remoteName, bool reportMode,
                                       const qv::DateValue& now);
