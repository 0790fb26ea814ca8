// Small, stateless text helpers of the import/export wizard: cutting format lines and records
// into items, removing and replacing characters, padding, case and a few checks.
// Texts are UTF-8; positions and lengths count characters, not bytes. A missing database value
// (Null) is an empty optional. Each routine handles its own failure: it shows the error under
// its own name and gives back what it had (mostly the empty text, 0 or false).
#pragma once

#include "shared/TextRoutines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modString {

// Cutting items and stripping and replacing text are shared with the other programs.
using qvtext::CountDelimitedWords;
using qvtext::GetDelimitedWord;
using qvtext::ReplaceString;
using qvtext::StripChars;
// A `character` of more than one character matches nothing.
std::string ReplaceChars(std::string_view text, std::string_view character, std::string_view replacement);
std::optional<std::string> GetNumbers(const std::optional<std::string>& value);
std::optional<std::string> EmptyToNull(const std::optional<std::string>& value);
bool ContainsAlpha(std::string_view text);
std::int32_t CountWords(std::string_view text);
// The blank-separated words in order (runs of blanks count as one separator, so the list
// always holds CountWords words); gives the number of words.
std::int32_t WordsToArray(std::string_view text, std::vector<std::string>& words);
std::int32_t StringToArray(std::string_view text, std::vector<std::string>& items, std::string_view delimiter);
void ArrayToString(const std::vector<std::string>& items, std::string& text, std::string_view delimiter);
std::string GetFirstWord(std::string_view text, std::string& rest, std::string_view delimiter);
std::string GetLastWord(std::string_view text, std::string& rest, std::string_view delimiter);
std::string PadLeftString(std::string_view text, std::string_view pad, std::int32_t length);
std::string PadRightString(std::string_view text, std::string_view pad, std::int32_t length);
std::string FillString(std::string_view text, std::int32_t count);
std::string InsertString(std::string_view text, std::string_view insertion, std::int32_t position);
std::string EncloseString(std::string_view text, std::string_view opening, std::string_view closing,
                          bool onlyIfMissing);
std::string TrimNulls(std::string_view text);
std::string CleanAmpersand(std::string_view text);
std::string CleanQuotes(std::string_view text);
std::int32_t CountOccurrences(std::string_view text, std::string_view search);
bool IsCharNumeric(std::string_view text);
bool IsCharLetter(std::string_view text);
// 1 lower, 2 upper, 3 each word capitalised; any other mode gives the empty text.
std::string CaseConvert(std::string_view text, std::int16_t mode);
std::string NumberSuffixOnly(std::int16_t number);
std::string NumberSuffix(std::int16_t number);
std::string ValidateZip(std::string_view text);
// Cuts `text` into lines of at most `width` + 1 characters at break characters and stores
// them from lines[0] upward, adding one element at the end per line; `lines` must not be
// empty. Gives the index of the last line stored; `text` is empty afterwards.
std::int16_t WrapTextToArray(std::string& text, std::vector<std::string>& lines, std::int16_t width);
std::string GenRandomPassword(std::int16_t length, bool pronounceable);

// Characters `start` (from 1) to `start` + `length` - 1 of the text, fewer when it is shorter.
std::string MidChars(std::string_view text, std::int32_t start, std::int32_t length);
// The text without blanks at both ends.
std::string TrimBlanks(std::string_view text);

}  // namespace modString
