// The format files beside the program, offered by name without their extension.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The names of the files ending in `extension` (".qvi", ".qve") in the folder, sorted by name:
// a folder listing on Linux comes in no order of its own.
std::vector<std::string> ListFormats(const std::filesystem::path& folder, const std::string& extension);

// The file of a listed format; nullopt for any other name, so a name from the command line can
// never reach a file outside the folder.
std::optional<std::filesystem::path> FormatFile(const std::filesystem::path& folder, const std::string& name,
                                                const std::string& extension);
