// A line's procedure modifiers as what they mean: a set of two-character codes, however a side
// stores or writes them ("RR KX" on the bill, "RRKX" joined from an 835's SVC01, "KX:RR" in
// another order). Posting compares modifiers only through these.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// The codes as the 837 sends them: the letters and digits of `modifiers` in pairs, upper case, at
// most four (a letter left over, or a fifth code, never reached the payer), sorted and each once,
// run together ("KXRR"); "" where it names none. Written into `key`, which a caller reading
// many lines keeps between them.
void modifierSetKey(std::string_view modifiers, std::string& key);
std::string modifierSetKey(std::string_view modifiers);

// Whether two modifier texts name the same set of codes.
bool sameModifierSet(std::string_view a, std::string_view b);

// The codes in the order `modifiers` gives them, apart ("RR KX"): how a message shows what one
// side said.
std::string modifierCodesText(std::string_view modifiers);

}  // namespace qv
