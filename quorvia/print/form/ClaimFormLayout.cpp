// The claim form's layout table from built-in values and "playout.csv".
#include "quorvia/print/form/ClaimFormLayout.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPieceLength = 79;
constexpr int kMaxDataLines = 150;

// One piece of a line as a fixed buffer reads it: up to the newline (kept) or 79 characters.
bool readPiece(std::istream& file, std::string& piece) {
    piece.clear();
    char c = 0;
    while (piece.size() < kPieceLength && file.get(c)) {
        piece.push_back(c);
        if (c == '\n') break;
    }
    return !piece.empty();
}

// Fields between commas; runs of commas are one separator, so an empty field is no field.
std::vector<std::string> fieldsOf(const std::string& piece) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : piece) {
        if (c == ',') {
            if (!field.empty()) fields.push_back(field);
            field.clear();
        } else if (c != '\n' && c != '\r') {
            field.push_back(c);
        }
    }
    if (!field.empty()) fields.push_back(field);
    return fields;
}

std::int32_t numberOf(const std::string& field) {
    // atoi's reading: blanks, a sign, digits; 0 when there are none. strtol keeps an overlong
    // number from overflowing; it is clamped to the entry's range.
    const long long value = std::strtoll(field.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

}  // namespace

void ApplyBuiltInClaimFormLayout(ClaimFormLayout& layout) {
    for (int i = 1; i <= 126; ++i) layout[i].x = layout[i].y = 0;
    layout[1] = {1000, -350, layout[1].extra};
    layout[83].y = 1800;
    layout[90].x = 1645;
    layout[91].x = 1715;
    layout[92].x = 1715;
    layout[93].x = 1840;
    const int totalsX[] = {1710, 1780, 1775, 2005, 2075, 2067, 2280, 2350, 2345};
    for (int i = 0; i < 9; ++i) {
        layout[104 + i].x = totalsX[i];
        layout[104 + i].y = 2390;
    }
}

void ReadClaimFormLayout(ClaimFormLayout& layout, std::istream& file) {
    ApplyBuiltInClaimFormLayout(layout);
    std::string piece;
    readPiece(file, piece);   // the header
    for (int count = 0; count < kMaxDataLines && readPiece(file, piece); ++count) {
        const std::vector<std::string> fields = fieldsOf(piece);
        if (fields.empty()) continue;
        const std::int32_t index = numberOf(fields[0]);
        // An index outside the table names no entry: the line changes nothing.
        if (index < 0 || index >= static_cast<std::int32_t>(layout.size())) continue;
        LayoutEntry& entry = layout[static_cast<std::size_t>(index)];
        if (fields.size() > 2) entry.x = numberOf(fields[2]);
        if (fields.size() > 3) entry.y = numberOf(fields[3]);
        if (fields.size() > 4) entry.extra = numberOf(fields[4]);
    }
}

bool LoadClaimFormLayout(ClaimFormLayout& layout, const std::filesystem::path& databaseFolder) {
    std::ifstream file(databaseFolder / "playout.csv", std::ios::binary);
    if (!file) {
        ApplyBuiltInClaimFormLayout(layout);
        return true;
    }
    ReadClaimFormLayout(layout, file);
    return true;
}
