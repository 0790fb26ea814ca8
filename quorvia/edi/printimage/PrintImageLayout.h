// Where each value of a print-image page stands: layout.txt, kept beside the database so that an
// office can move fields to fit its receiver's form. One entry per field number 0 to 149.
#pragma once

#include <array>
#include <filesystem>
#include <istream>
#include <optional>

struct PrintImageEntry {
    int line = 0;
    int column = 0;
    int width = 0;   // 0: the field has no place and places nothing
    bool set = false;   // layout.txt gave the field a place; positions derived from it need one
};

struct PrintImageLayout {
    static constexpr int Fields = 150;
    std::array<PrintImageEntry, Fields> entries{};
    bool notes = true;   // the notes field is placed unless the header line reads 120

    const PrintImageEntry& operator[](int field) const { return entries.at(static_cast<std::size_t>(field)); }
};

// Reads the header line and up to 150 entry lines of "number, name, line, column, width". A
// missing token leaves the entry's value as it was; runs of commas count as one separator; a
// line whose field number lies outside 0 to 149 changes nothing. Lines are read whole, however
// long, so a long line is never taken for two.
void ReadLayout(std::istream& in, PrintImageLayout& layout);
// The layout of the file; nullopt when it cannot be opened.
std::optional<PrintImageLayout> ReadLayoutFile(const std::filesystem::path& file);
