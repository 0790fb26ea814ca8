// Text routines shared by the suite's programs: the import/export wizard's modString and the
// accounting transfer's modUtilities cut delimited items, strip and replace characters alike.
// Texts are UTF-8; positions and counts are in characters (code points), not bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvtext {

std::u32string ToChars(std::string_view text);
std::string ToText(std::u32string_view chars);
// Upper and lower case pair up for a-z and the Latin-1 letters a-grave to thorn.
char32_t Lower(char32_t c);
char32_t Upper(char32_t c);
// Each occurrence's start, the next search beginning one character after the previous find.
std::vector<std::size_t> FindAll(std::u32string_view text, std::u32string_view search);

// Item `index` (1 or less: the first) separated by the delimiter's first character; empty
// past the last item. No quoting, no trimming.
std::string GetDelimitedWord(std::string_view text, std::int32_t index, std::string_view delimiter);
// 1 plus the occurrences of the delimiter; overlapping occurrences count.
std::int32_t CountDelimitedWords(std::string_view text, std::string_view delimiter);
std::string StripChars(std::string_view text, std::string_view characters);
// Every occurrence replaced once, left to right; an empty search text replaces nothing.
std::string ReplaceString(std::string_view text, std::string_view search, std::string_view replacement,
                          bool caseSensitive);
// The decimal digits 0-9 of the text in their order; empty when it has none.
std::string GetNumbers(std::string_view text);

}  // namespace qvtext
