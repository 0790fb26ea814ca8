// The claim form's layout table: where the payer block, the first service line row, the money
// and units columns and the three totals boxes lie, from built-in values and "playout.csv".
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>

struct LayoutEntry {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t extra = 0;   // kept from the file; nothing reads it
};

using ClaimFormLayout = std::array<LayoutEntry, 150>;

// Sets x and y of entries 1 to 126 to the built-in values; 0 and 127 to 149 keep theirs.
void ApplyBuiltInClaimFormLayout(ClaimFormLayout& layout);

// The built-in values, then the lines of the file over them, so a file naming a few entries
// leaves every other at its built-in value. Lines are read in pieces of 79 characters, after one
// header line, at most 150 of them; a line whose index lies outside 0 to 149 is passed over.
void ReadClaimFormLayout(ClaimFormLayout& layout, std::istream& file);

// "playout.csv" in the database folder when it opens, else the built-in values alone. Always true:
// a missing or unreadable file is no error.
bool LoadClaimFormLayout(ClaimFormLayout& layout, const std::filesystem::path& databaseFolder);
