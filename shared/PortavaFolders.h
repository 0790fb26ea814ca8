// Where the transfer program Portava picks up claim files: one definition for the programs that
// write claim files and for Portava's own default.
#pragma once

#include <filesystem>

// The user's claims folder for Portava; empty when the user has no data folder.
std::filesystem::path PortavaClaimsFolder();
