// The wizard's small stateless text helpers: cutting lines into items, replacing characters, padding,
// case.
#include "qvimpexp/core/modString.h"

#include "platform/messages/MessageService.h"
#include "shared/TextRoutines.h"

#include <chrono>
#include <random>
#include <stdexcept>

namespace modString {
namespace {

// Cuts, pads, joins and recases text without keeping state between calls. Functions that work by
// character position first turn the text into char32_t characters through qvtext and convert the
// result back, so a position counts characters; the simple scans for blanks and digits work on
// bytes. Functions that reject bad arguments by throwing run inside guarded, which shows the error
// and returns a fallback, so their callers see a plain value instead of an exception. Results come
// back as new strings or through the reference parameters, which are overwritten.
bool isLetter(char32_t c) {
    // Lowering first lets the ranges below cover both cases: Q is tested as q.
    c = qvtext::Lower(c);
    return (c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFF);
}

// Removes blanks (U+0020) only; tabs and line breaks at the ends stay. Text made up of blanks
// gives an empty string, because begin stops at end.
std::u32string trimmed(std::u32string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == U' ') ++begin;
    while (end > begin && text[end - 1] == U' ') --end;
    return std::u32string(text.substr(begin, end - begin));
}

// Result is deduced from the fallback and body's value converts to it, which is why callers pass a
// typed value such as std::int16_t{0}. Only exceptions derived from std::exception are caught;
// name is what the error message is shown under.
template <typename Result, typename Body>
Result guarded(const char* name, Result fallback, Body body) {
    try {
        return body();
    } catch (const std::exception& error) {
        qv::showMemberError(name, error);
        return fallback;
    }
}

}  // namespace

std::string ReplaceChars(std::string_view text, std::string_view character, std::string_view replacement) {
    const std::u32string target = qvtext::ToChars(character);
    // Text comes back unchanged unless the character to replace is exactly one character. The
    // replacement may have any length, and an empty one deletes.
    if (target.size() != 1) return std::string(text);
    std::string out;
    for (char32_t c : qvtext::ToChars(text)) {
        out += c == target[0] ? std::string(replacement) : qvtext::ToText(std::u32string(1, c));
    }
    return out;
}

// Null stands for "no number" in both cases: no value came in, or the value yielded no digits.
// Callers never get an empty string.
std::optional<std::string> GetNumbers(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    std::string digits = qvtext::GetNumbers(*value);
    if (digits.empty()) return std::nullopt;
    return digits;
}

// Only a string of length zero turns into null; a single blank is kept as a value.
std::optional<std::string> EmptyToNull(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    return value;
}

bool ContainsAlpha(std::string_view text) {
    for (char c : text) {
        // Anything other than a digit or a hyphen counts, so a blank or a full stop gives true as
        // well. Empty text gives false.
        if (!((c >= '0' && c <= '9') || c == '-')) return true;
    }
    return false;
}

std::int32_t CountWords(std::string_view text) {
    std::int32_t count = 0;
    bool inWord = false;
    for (char c : text) {
        if (c == ' ') {
            inWord = false;
        } else if (!inWord) {
            // A word is counted at its first byte, so runs of blanks and blanks at the ends add
            // nothing: "  a  bc " gives 2. A tab does not separate words.
            inWord = true;
            ++count;
        }
    }
    return count;
}

// Splits by the same rule as CountWords, so the returned count agrees with it. Earlier contents of
// words are dropped.
std::int32_t WordsToArray(std::string_view text, std::vector<std::string>& words) {
    words.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        // Reached with blanks at the end of the text; without it an empty last word would be
        // added.
        if (at == text.size()) break;
        // For the last word find returns npos, which min turns into the end of the text. In " ab
        // c" the first word runs from 1 to 3, and the second starts at 5 and ends at 6.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return static_cast<std::int32_t>(words.size());
}

std::int32_t StringToArray(std::string_view text, std::vector<std::string>& items, std::string_view delimiter) {
    const std::int32_t count = CountDelimitedWords(text, delimiter);
    items.assign(static_cast<std::size_t>(count), {});
    // GetDelimitedWord numbers words from 1, the vector from 0.
    for (std::int32_t i = 0; i < count; ++i) items[static_cast<std::size_t>(i)] = GetDelimitedWord(text, i + 1, delimiter);
    return count;
}

void ArrayToString(const std::vector<std::string>& items, std::string& text, std::string_view delimiter) {
    // Cleared before items is read, so text must not be one of the items. Empty items keep their
    // place: "a", "" and "c" joined with a comma give "a,,c".
    text.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += delimiter;
        text += items[i];
    }
}

std::string GetFirstWord(std::string_view text, std::string& rest, std::string_view delimiter) {
    // Copies are taken before rest is written, so a caller can pass one string as both text and
    // rest and peel off a word per call. "one two three" split at a blank gives "one" and leaves
    // "two three".
    const std::u32string chars = trimmed(qvtext::ToChars(text));
    const std::u32string delim = qvtext::ToChars(delimiter);
    // find would report an empty delimiter at position 0; it is treated as not found instead,
    // which returns the whole trimmed text.
    const std::size_t at = delim.empty() ? std::u32string::npos : chars.find(delim);
    if (at == std::u32string::npos) {
        rest.clear();
        return qvtext::ToText(chars);
    }
    rest = qvtext::ToText(trimmed(std::u32string_view(chars).substr(at + 1)));
    return qvtext::ToText(chars.substr(0, at));
}

// The counterpart of GetFirstWord, searching from the end: "one two three" split at a blank
// returns "three" and leaves "one two". A delimiter that is not exactly one character counts as
// not found.
std::string GetLastWord(std::string_view text, std::string& rest, std::string_view delimiter) {
    const std::u32string chars = trimmed(qvtext::ToChars(text));
    const std::u32string delim = qvtext::ToChars(delimiter);
    const std::size_t at = delim.size() == 1 ? chars.rfind(delim[0]) : std::u32string::npos;
    if (at == std::u32string::npos) {
        rest.clear();
        return qvtext::ToText(chars);
    }
    rest = qvtext::ToText(trimmed(std::u32string_view(chars).substr(0, at + 1)));
    return qvtext::ToText(chars.substr(at + 1));
}

std::string PadLeftString(std::string_view text, std::string_view pad, std::int32_t length) {
    return guarded("PadLeftString", std::string(), [&] {
        const std::u32string padChars = qvtext::ToChars(pad);
        // Tested before the length, so an empty pad is reported even when no padding is wanted.
        if (padChars.empty()) throw std::invalid_argument("Invalid procedure call or argument");
        if (length <= 0) return std::string();
        // Puts length pad characters in front and keeps the last length characters. "7" padded
        // with "0" to 3 passes through "0007" to "007"; text that is too long loses its front, so
        // "12345" becomes "345".
        const std::u32string all = std::u32string(static_cast<std::size_t>(length), padChars[0]) + qvtext::ToChars(text);
        return qvtext::ToText(std::u32string_view(all).substr(all.size() - static_cast<std::size_t>(length)));
    });
}

std::string PadRightString(std::string_view text, std::string_view pad, std::int32_t length) {
    return guarded("PadRightString", std::string(), [&] {
        const std::u32string padChars = qvtext::ToChars(pad);
        if (padChars.empty()) throw std::invalid_argument("Invalid procedure call or argument");
        if (length <= 0) return std::string();
        // Mirrors PadLeftString and keeps the front: "AB" padded with "." to 4 gives "AB..", and
        // "ABCDE" cut to 3 gives "ABC".
        const std::u32string all = qvtext::ToChars(text) + std::u32string(static_cast<std::size_t>(length), padChars[0]);
        return qvtext::ToText(std::u32string_view(all).substr(0, static_cast<std::size_t>(length)));
    });
}

// Repeats the whole text, not just its first character: "ab" three times is "ababab". A count of
// zero or less gives an empty string.
std::string FillString(std::string_view text, std::int32_t count) {
    std::string out;
    for (std::int32_t i = 0; i < count; ++i) out += text;
    return out;
}

std::string InsertString(std::string_view text, std::string_view insertion, std::int32_t position) {
    const std::u32string chars = qvtext::ToChars(text);
    // The position is the number of characters that stay in front, so "abcd" with "-" at 2 becomes
    // "ab-cd". Zero, a negative position or one past the end appends.
    if (position <= 0 || static_cast<std::size_t>(position) > chars.size()) return std::string(text) + std::string(insertion);
    const auto at = static_cast<std::size_t>(position);
    return qvtext::ToText(chars.substr(0, at)) + std::string(insertion) + qvtext::ToText(chars.substr(at));
}

std::string EncloseString(std::string_view text, std::string_view opening, std::string_view closing,
                          bool onlyIfMissing) {
    // Only the opening is compared; the closing plays no part in deciding. An empty opening
    // matches every text, which then comes back unchanged.
    if (onlyIfMissing && text.substr(0, opening.size()) == opening) return std::string(text);
    return std::string(opening) + std::string(text) + std::string(closing);
}

std::string TrimNulls(std::string_view text) {
    // Without a null character find returns npos, and substr then keeps the whole text.
    return std::string(text.substr(0, text.find('\0')));
}

// Windows labels and menus take a single & as the mark of an access key and show a doubled one as
// a plain &, so "R&D" has to be passed as "R&&D".
std::string CleanAmpersand(std::string_view text) {
    return ReplaceChars(text, "&", "&&");
}

std::string CleanQuotes(std::string_view text) {
    return ReplaceChars(text, "\"", "'");
}

std::int32_t CountOccurrences(std::string_view text, std::string_view search) {
    return static_cast<std::int32_t>(qvtext::FindAll(qvtext::ToChars(text), qvtext::ToChars(search)).size());
}

bool IsCharNumeric(std::string_view text) {
    return guarded("IsCharNumeric", false, [&] {
        // Empty text is shown as an error and gives false. Otherwise only the first byte decides,
        // so "4th" is numeric.
        if (text.empty()) throw std::invalid_argument("Invalid procedure call or argument");
        return text[0] >= '0' && text[0] <= '9';
    });
}

bool IsCharLetter(std::string_view text) {
    return guarded("IsCharLetter", false, [&] {
        if (text.empty()) throw std::invalid_argument("Invalid procedure call or argument");
        // Converted before indexing, so that a first letter taking several bytes is tested whole.
        return isLetter(qvtext::ToChars(text)[0]);
    });
}

std::string CaseConvert(std::string_view text, std::int16_t mode) {
    std::u32string chars = qvtext::ToChars(text);
    switch (mode) {
    case 1:
        for (char32_t& c : chars) c = qvtext::Lower(c);
        break;
    case 2:
        for (char32_t& c : chars) c = qvtext::Upper(c);
        break;
    case 3: {
        bool startsWord = true;
        for (char32_t& c : chars) {
            c = qvtext::Lower(c);
            if (startsWord) c = qvtext::Upper(c);
            // Set from the character just handled, so each letter after a non-letter becomes a
            // capital: "o'neil-smith" gives "O'Neil-Smith". Digits count as non-letters too.
            startsWord = !isLetter(c);
        }
        break;
    }
    default:
        // An unknown mode returns an empty string, not the text unchanged.
        return {};
    }
    return qvtext::ToText(chars);
}

std::string NumberSuffixOnly(std::int16_t number) {
    // Tested before the last digit, which would otherwise give 11, 12 and 13 the endings of 1, 2
    // and 3. So 12 gives "th" but 22 gives "nd".
    if (number >= 11 && number <= 19) return "th";
    switch (number % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

std::string NumberSuffix(std::int16_t number) {
    return std::to_string(number) + NumberSuffixOnly(number);
}

std::string ValidateZip(std::string_view text) {
    // Lets through only digits and hyphens, so after the hyphens are stripped the size is the
    // number of digits. "123456789" becomes "12345-6789"; empty text passes this test but fails
    // both sizes below.
    if (ContainsAlpha(text)) return "<error>";
    const std::string digits = StripChars(text, "-");
    if (digits.size() == 5) return digits;
    if (digits.size() == 9) return digits.substr(0, 5) + "-" + digits.substr(5);
    return "<error>";
}

std::int16_t WrapTextToArray(std::string& text, std::vector<std::string>& lines, std::int16_t width) {
    return guarded("WrapTextToArray", std::int16_t{0}, [&] {
        // The caller must supply at least one entry, because the first line is written into
        // lines[0] and not appended.
        if (lines.empty() || width < 0) throw std::out_of_range("Subscript out of range");
        static const std::u32string breaks = U" .,)=+*-/\\^<>]|?:!&";
        std::u32string rest = qvtext::ToChars(text);
        std::size_t index = 0;
        while (rest.size() > static_cast<std::size_t>(width)) {
            // Takes one character more than width so that a break right after a full line is
            // found. With width 5, "hello world" gives the candidate "hello " and the lines "hello
            // " and "world"; a line can thus hold width + 1 characters, its break included.
            const std::u32string candidate = rest.substr(0, static_cast<std::size_t>(width) + 1);
            const std::size_t lastBreak = candidate.find_last_of(breaks);
            // The break character stays at the end of its line. Without a break the whole
            // candidate is cut off. Either way cut is at least 1, even at width 0, so the loop
            // always ends.
            const std::size_t cut = lastBreak == std::u32string::npos ? candidate.size() : lastBreak + 1;
            lines[index] = qvtext::ToText(rest.substr(0, cut));
            rest.erase(0, cut);
            lines.emplace_back();
            ++index;
        }
        lines[index] = qvtext::ToText(rest);
        lines.emplace_back();
        text.clear();
        // The index of the last line filled, one less than the number of lines; an empty entry
        // follows it. A single line returns 0, the same value as a failure, but only success
        // empties text.
        return static_cast<std::int16_t>(index);
    });
}

std::string GenRandomPassword(std::int16_t length, bool pronounceable) {
    // The order matters: the vowels stand at 0 to 4 and the consonants from 5 on, and the
    // pronounceable choice below relies on those positions.
    static const std::string letters = "AEIOUBCDFGHJKLMNPQRSTVWXYZ";
    std::mt19937 generator(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::string out;
    for (std::int16_t i = 0; i < length; ++i) {
        std::size_t first = 0;
        std::size_t last = letters.size() - 1;
        if (pronounceable) {
            // Even positions draw a consonant and odd ones a vowel, so a length of 4 gives
            // consonant, vowel, consonant, vowel.
            if (i % 2 == 0) first = 5;
            else last = 4;
        }
        out.push_back(letters[std::uniform_int_distribution<std::size_t>(first, last)(generator)]);
    }
    return out;
}

std::string MidChars(std::string_view text, std::int32_t start, std::int32_t length) {
    const std::u32string chars = qvtext::ToChars(text);
    // Positions start at 1. The last test also keeps substr from throwing for a start past the
    // end. A length that runs too far is cut short: "abcdef" from 5 for 10 gives "ef".
    if (start < 1 || length <= 0 || static_cast<std::size_t>(start) > chars.size()) return {};
    return qvtext::ToText(std::u32string_view(chars).substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(length)));
}

std::string TrimBlanks(std::string_view text) {
    return qvtext::ToText(trimmed(qvtext::ToChars(text)));
}

}  // namespace modString
