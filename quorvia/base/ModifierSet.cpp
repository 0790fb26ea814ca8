// A line's procedure modifiers as a set of two-character codes.
#include "quorvia/base/ModifierSet.h"

#include "platform/types/TextScan.h"

#include <array>
#include <cstddef>

namespace qv {

namespace {

// Reads modifier text as at most four two-character codes, then gives them either as a sorted key
// without repeats or as a spaced list in their given order. Both results start from codesOf, so
// they agree on what a code is.
constexpr std::size_t MostCodes = 4;

struct Codes {
    std::array<std::array<char, 2>, MostCodes> code{};
    std::size_t count = 0;
};

Codes codesOf(std::string_view modifiers) {
    Codes codes;
    // The first half of a pair waits here across separators: "R-R K" gives RR, and the lone K is
    // dropped.
    char pending = 0;
    for (const char c : modifiers) {
        if (!textscan::isLetterOrDigit(c)) continue;
        if (pending == 0) {
            pending = textscan::asciiUpper(c);
            continue;
        }
        // Repeats count toward the limit, so "RR RR RR RR KX" yields the key "RR".
        if (codes.count == MostCodes) break;
        codes.code[codes.count++] = {pending, textscan::asciiUpper(c)};
        pending = 0;
    }
    return codes;
}

}  // namespace

void modifierSetKey(std::string_view modifiers, std::string& key) {
    key.clear();
    Codes codes = codesOf(modifiers);
    // Four codes at most: each goes into its place among those before it, once.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < codes.count; ++i) {
        // A copy, because while nothing has been dropped kept equals i, and the shift below then
        // overwrites this very slot.
        const std::array<char, 2> code = codes.code[i];
        std::size_t at = 0;
        while (at < kept && codes.code[at] < code) ++at;
        if (at < kept && codes.code[at] == code) continue;
        for (std::size_t move = kept; move > at; --move) codes.code[move] = codes.code[move - 1];
        codes.code[at] = code;
        ++kept;
    }
    for (std::size_t i = 0; i < kept; ++i) key.append(codes.code[i].data(), 2);
}

std::string modifierSetKey(std::string_view modifiers) {
    std::string key;
    modifierSetKey(modifiers, key);
    return key;
}

bool sameModifierSet(std::string_view a, std::string_view b) { return modifierSetKey(a) == modifierSetKey(b); }

std::string modifierCodesText(std::string_view modifiers) {
    const Codes codes = codesOf(modifiers);
    std::string text;
    for (std::size_t i = 0; i < codes.count; ++i) {
        if (i != 0) text += ' ';
        text.append(codes.code[i].data(), 2);
    }
    return text;
}

}  // namespace qv
