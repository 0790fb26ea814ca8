// A text with positional edits, searches from a position, search-and-replace and field
// extraction (split at a character or a text, or enclosed between two texts).
// Positions and field numbers count from 0; a negative position counts as 0.
#pragma once

#include <string>
#include <string_view>
#include <utility>

class CStringTools : public std::string {
public:
    using std::string::string;
    CStringTools() = default;
    CStringTools(std::string text) : std::string(std::move(text)) {}

    // An empty text changes nothing; a position past the end first pads with blanks.
    CStringTools& InsertAt(int position, std::string_view text);
    // A negative count, or one reaching past the end, removes everything from the position;
    // a position at or past the end changes nothing.
    CStringTools& DeleteAt(int position, int count);
    CStringTools& ReplaceAt(int position, int count, std::string_view text);

    // Position of the first occurrence at or after start, or -1. An empty text is never found.
    int FindChar(char character, int start = 0) const;
    int FindText(std::string_view text, int start = 0) const;

    // Replaces the first (or, with all, every) occurrence, never re-scanning an inserted
    // replacement. Returns the number of replacements; an empty search text replaces nothing.
    int FindReplace(std::string_view searchText, std::string_view replacement, bool all);

    // The n-th field split at the character (empty past the last field or for a negative n).
    std::string GetField(char delimiter, int n) const;
    // 1 plus the occurrences of the character: an empty text has one field.
    int GetFieldCount(char delimiter) const;
    // As GetField with a delimiter text; an empty delimiter leaves the whole text as field 0.
    std::string GetFieldByText(std::string_view delimiter, int n) const;
    // 1 plus the non-overlapping occurrences of the delimiter text (1 for an empty delimiter).
    int GetFieldCountByText(std::string_view delimiter) const;
    // 1-based number of the last field that equals the value exactly, or -1.
    int FindFieldIndex(char delimiter, std::string_view value) const;
    // The text between the n-th (non-overlapping) occurrence of startText and the next
    // endText after it; empty when either is missing, either text is empty or n is negative.
    std::string GetDelimitedField(std::string_view startText, std::string_view endText, int n) const;
};
