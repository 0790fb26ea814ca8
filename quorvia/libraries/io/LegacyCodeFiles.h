// The one-time start-up import of the code files older releases kept beside the database:
// cpt.dat into the procedure code library, then diag, modifier, place and type.dat into the
// code libraries.
#pragma once

#include "platform/db/Database.h"

#include <filesystem>
#include <optional>
#include <string_view>

// The file of that name in the folder, matched without regard to case (the files come from
// Windows); nullopt when there is none.
std::optional<std::filesystem::path> FindFileAnyCase(const std::filesystem::path& folder, std::string_view name);

// Imports the five files that exist, in order, into the "Default" libraries of the current
// group (or of all groups when codes are shared). A file that cannot be read stores nothing of
// itself and the user is told; the others are imported all the same.
void ImportLegacyCodeFiles(qv::Database& db, const std::filesystem::path& folder);

// Start-up's step: by the profile value Defaults/LibsUpdated: missing (-1) imports without a
// question, 1 skips, any other value asks first. Afterwards LibsUpdated is 1.
void ImportLegacyCodeFilesOnce(qv::Database& db, const std::filesystem::path& folder);
