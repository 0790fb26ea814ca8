// Turns one parameters text, written as for a Windows program, into an argument vector,
// so that nothing ever goes through a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Splits `text` by the Windows command-line rules: blanks (space, tab) separate arguments;
// double quotes group, and may sit inside an argument ("a"b -> ab); inside quotes a doubled
// quote is a literal quote; 2n backslashes before a quote give n backslashes and the quote
// groups, 2n+1 give n backslashes and a literal quote; other backslashes are kept as they are.
// An unclosed quote runs to the end of the text. "" alone is an empty argument.
std::vector<std::string> splitArguments(std::string_view text);

}  // namespace qv
