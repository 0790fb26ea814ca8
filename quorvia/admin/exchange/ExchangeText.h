// Text handling the exchange files share: Windows-1252 bytes, upper case, and values kept on
// their line.
#pragma once

#include <string>
#include <string_view>

namespace exchange {

// The UTF-8 text as Windows-1252 bytes with every CR and LF (and, when asked, every double
// quote) made a blank, so a value cannot break the line it is written on.
std::string LineValue(std::string_view text, bool blankQuotes);
// Upper case over Windows-1252 bytes: a-z and the accented small letters.
std::string UpperCp1252(std::string bytes);

}  // namespace exchange

namespace exchange {
// A UTF-8 text upper-cased as its Windows-1252 form would be.
std::string UpperText(std::string_view text);
}  // namespace exchange
