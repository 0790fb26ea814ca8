// A service line's Yes/No marks (its Print/Export flag, its CMN mark) read one way wherever they
// come from: typed in the line grid, or stored by this or an earlier release, or by an import.
#pragma once

#include <optional>
#include <string_view>

// "Yes", "Y", "-1" or "True" in any case is Yes; "No", "N", "0" or "False" is No; blanks around
// do not count. nullopt for any other text, the empty text included: the caller says what an
// empty mark means where it is read.
std::optional<bool> ReadYesNoMark(std::string_view text);

// How a mark is stored.
constexpr const char* StoredYesNoMark(bool yes) { return yes ? "-1" : "0"; }

// A line's stored CMN mark: empty is the column's default, No. nullopt for text that is neither.
std::optional<bool> ReadStoredCmnMark(std::string_view stored);
