#include "qvimpexp/core/modString.h"

#include "platform/messages/MessageService.h"

#include <chrono>
#include <random>
#include <stdexcept>

namespace modString {
namespace {

// Characters are code points; the helpers below cut UTF-8 texts at character boundaries.
std::u32string toChars(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        std::size_t j = i + 1;
        for (; extra > 0 && j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80; --extra, ++j) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

std::string toText(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t cp : chars) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Upper and lower case pair up for a-z and the Latin-1 letters a-grave to thorn.
char32_t lower(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    return c;
}
char32_t upper(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    return c;
}
bool isLetter(char32_t c) {
    c = lower(c);
    return (c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFF);
}

std::u32string trimmed(std::u32string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == U' ') ++begin;
    while (end > begin && text[end - 1] == U' ') --end;
    return std::u32string(text.substr(begin, end - begin));
}

// Each occurrence's start, the next search beginning one character after the previous find.
std::vector<std::size_t> findAll(std::u32string_view text, std::u32string_view search) {
    std::vector<std::size_t> found;
    if (search.empty()) return found;
    for (std::size_t at = text.find(search); at != std::u32string_view::npos; at = text.find(search, at + 1)) {
        found.push_back(at);
    }
    return found;
}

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

std::string GetDelimitedWord(std::string_view text, std::int32_t index, std::string_view delimiter) {
    if (index < 1) index = 1;
    if (index > CountDelimitedWords(text, delimiter)) return {};
    const std::u32string chars = toChars(text);
    const std::u32string delim = toChars(delimiter);
    if (delim.empty()) return std::string(text);
    std::size_t begin = 0;
    for (std::int32_t item = 1; item < index; ++item) {
        const std::size_t at = chars.find(delim[0], begin);
        if (at == std::u32string::npos) return {};
        begin = at + 1;
    }
    const std::size_t end = chars.find(delim[0], begin);
    return toText(std::u32string_view(chars).substr(begin, end == std::u32string::npos ? std::u32string::npos : end - begin));
}

std::int32_t CountDelimitedWords(std::string_view text, std::string_view delimiter) {
    return 1 + static_cast<std::int32_t>(findAll(toChars(text), toChars(delimiter)).size());
}

std::string StripChars(std::string_view text, std::string_view characters) {
    const std::u32string set = toChars(characters);
    std::u32string out;
    for (char32_t c : toChars(text)) {
        if (set.find(c) == std::u32string::npos) out.push_back(c);
    }
    return toText(out);
}

std::string ReplaceChars(std::string_view text, std::string_view character, std::string_view replacement) {
    const std::u32string target = toChars(character);
    if (target.size() != 1) return std::string(text);
    std::string out;
    for (char32_t c : toChars(text)) {
        out += c == target[0] ? std::string(replacement) : toText(std::u32string(1, c));
    }
    return out;
}

std::string ReplaceString(std::string_view text, std::string_view search, std::string_view replacement,
                          bool caseSensitive) {
    std::u32string chars = toChars(text);
    std::u32string wanted = toChars(search);
    if (wanted.empty()) return std::string(text);
    const std::u32string with = toChars(replacement);
    auto fold = [&](std::u32string s) {
        if (!caseSensitive) {
            for (char32_t& c : s) c = lower(c);
        }
        return s;
    };
    wanted = fold(wanted);
    std::u32string folded = fold(chars);
    std::size_t at = folded.find(wanted);
    while (at != std::u32string::npos) {
        chars.replace(at, wanted.size(), with);
        folded.replace(at, wanted.size(), fold(with));
        at = folded.find(wanted, at + with.size());
    }
    return toText(chars);
}

std::optional<std::string> GetNumbers(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    std::string digits;
    for (char c : *value) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    if (digits.empty()) return std::nullopt;
    return digits;
}

std::optional<std::string> EmptyToNull(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    return value;
}

bool ContainsAlpha(std::string_view text) {
    for (char c : text) {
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
            inWord = true;
            ++count;
        }
    }
    return count;
}

std::int32_t WordsToArray(std::string_view text, std::vector<std::string>& words) {
    words.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at == text.size()) break;
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return static_cast<std::int32_t>(words.size());
}

std::int32_t StringToArray(std::string_view text, std::vector<std::string>& items, std::string_view delimiter) {
    const std::int32_t count = CountDelimitedWords(text, delimiter);
    items.assign(static_cast<std::size_t>(count), {});
    for (std::int32_t i = 0; i < count; ++i) items[static_cast<std::size_t>(i)] = GetDelimitedWord(text, i + 1, delimiter);
    return count;
}

void ArrayToString(const std::vector<std::string>& items, std::string& text, std::string_view delimiter) {
    text.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += delimiter;
        text += items[i];
    }
}

std::string GetFirstWord(std::string_view text, std::string& rest, std::string_view delimiter) {
    const std::u32string chars = trimmed(toChars(text));
    const std::u32string delim = toChars(delimiter);
    const std::size_t at = delim.empty() ? std::u32string::npos : chars.find(delim);
    if (at == std::u32string::npos) {
        rest.clear();
        return toText(chars);
    }
    rest = toText(trimmed(std::u32string_view(chars).substr(at + 1)));
    return toText(chars.substr(0, at));
}

std::string GetLastWord(std::string_view text, std::string& rest, std::string_view delimiter) {
    const std::u32string chars = trimmed(toChars(text));
    const std::u32string delim = toChars(delimiter);
    const std::size_t at = delim.size() == 1 ? chars.rfind(delim[0]) : std::u32string::npos;
    if (at == std::u32string::npos) {
        rest.clear();
        return toText(chars);
    }
    rest = toText(trimmed(std::u32string_view(chars).substr(0, at + 1)));
    return toText(chars.substr(at + 1));
}

std::string PadLeftString(std::string_view text, std::string_view pad, std::int32_t length) {
    return guarded("PadLeftString", std::string(), [&] {
        const std::u32string padChars = toChars(pad);
        if (padChars.empty()) throw std::invalid_argument("Invalid procedure call or argument");
        if (length <= 0) return std::string();
        const std::u32string all = std::u32string(static_cast<std::size_t>(length), padChars[0]) + toChars(text);
        return toText(std::u32string_view(all).substr(all.size() - static_cast<std::size_t>(length)));
    });
}

std::string PadRightString(std::string_view text, std::string_view pad, std::int32_t length) {
    return guarded("PadRightString", std::string(), [&] {
        const std::u32string padChars = toChars(pad);
        if (padChars.empty()) throw std::invalid_argument("Invalid procedure call or argument");
        if (length <= 0) return std::string();
        const std::u32string all = toChars(text) + std::u32string(static_cast<std::size_t>(length), padChars[0]);
        return toText(std::u32string_view(all).substr(0, static_cast<std::size_t>(length)));
    });
}

std::string FillString(std::string_view text, std::int32_t count) {
    std::string out;
    for (std::int32_t i = 0; i < count; ++i) out += text;
    return out;
}

std::string InsertString(std::string_view text, std::string_view insertion, std::int32_t position) {
    const std::u32string chars = toChars(text);
    if (position <= 0 || static_cast<std::size_t>(position) > chars.size()) return std::string(text) + std::string(insertion);
    const auto at = static_cast<std::size_t>(position);
    return toText(chars.substr(0, at)) + std::string(insertion) + toText(chars.substr(at));
}

std::string EncloseString(std::string_view text, std::string_view opening, std::string_view closing,
                          bool onlyIfMissing) {
    if (onlyIfMissing && text.substr(0, opening.size()) == opening) return std::string(text);
    return std::string(opening) + std::string(text) + std::string(closing);
}

std::string TrimNulls(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

std::string CleanAmpersand(std::string_view text) {
    return ReplaceChars(text, "&", "&&");
}

std::string CleanQuotes(std::string_view text) {
    return ReplaceChars(text, "\"", "'");
}

std::int32_t CountOccurrences(std::string_view text, std::string_view search) {
    return static_cast<std::int32_t>(findAll(toChars(text), toChars(search)).size());
}

bool IsCharNumeric(std::string_view text) {
    return guarded("IsCharNumeric", false, [&] {
        if (text.empty()) throw std::invalid_argument("Invalid procedure call or argument");
        return text[0] >= '0' && text[0] <= '9';
    });
}

bool IsCharLetter(std::string_view text) {
    return guarded("IsCharLetter", false, [&] {
        if (text.empty()) throw std::invalid_argument("Invalid procedure call or argument");
        return isLetter(toChars(text)[0]);
    });
}

std::string CaseConvert(std::string_view text, std::int16_t mode) {
    std::u32string chars = toChars(text);
    switch (mode) {
    case 1:
        for (char32_t& c : chars) c = lower(c);
        break;
    case 2:
        for (char32_t& c : chars) c = upper(c);
        break;
    case 3: {
        bool startsWord = true;
        for (char32_t& c : chars) {
            c = lower(c);
            if (startsWord) c = upper(c);
            startsWord = !isLetter(c);
        }
        break;
    }
    default:
        return {};
    }
    return toText(chars);
}

std::string NumberSuffixOnly(std::int16_t number) {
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
    if (ContainsAlpha(text)) return "<error>";
    const std::string digits = StripChars(text, "-");
    if (digits.size() == 5) return digits;
    if (digits.size() == 9) return digits.substr(0, 5) + "-" + digits.substr(5);
    return "<error>";
}

std::int16_t WrapTextToArray(std::string& text, std::vector<std::string>& lines, std::int16_t width) {
    return guarded("WrapTextToArray", std::int16_t{0}, [&] {
        if (lines.empty() || width < 0) throw std::out_of_range("Subscript out of range");
        static const std::u32string breaks = U" .,)=+*-/\\^<>]|?:!&";
        std::u32string rest = toChars(text);
        std::size_t index = 0;
        while (rest.size() > static_cast<std::size_t>(width)) {
            const std::u32string candidate = rest.substr(0, static_cast<std::size_t>(width) + 1);
            const std::size_t lastBreak = candidate.find_last_of(breaks);
            const std::size_t cut = lastBreak == std::u32string::npos ? candidate.size() : lastBreak + 1;
            lines[index] = toText(rest.substr(0, cut));
            rest.erase(0, cut);
            lines.emplace_back();
            ++index;
        }
        lines[index] = toText(rest);
        lines.emplace_back();
        text.clear();
        return static_cast<std::int16_t>(index);
    });
}

std::string GenRandomPassword(std::int16_t length, bool pronounceable) {
    static const std::string letters = "AEIOUBCDFGHJKLMNPQRSTVWXYZ";
    std::mt19937 generator(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::string out;
    for (std::int16_t i = 0; i < length; ++i) {
        std::size_t first = 0;
        std::size_t last = letters.size() - 1;
        if (pronounceable) {
            if (i % 2 == 0) first = 5;
            else last = 4;
        }
        out.push_back(letters[std::uniform_int_distribution<std::size_t>(first, last)(generator)]);
    }
    return out;
}

std::string MidChars(std::string_view text, std::int32_t start, std::int32_t length) {
    const std::u32string chars = toChars(text);
    if (start < 1 || length <= 0 || static_cast<std::size_t>(start) > chars.size()) return {};
    return toText(std::u32string_view(chars).substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(length)));
}

std::string TrimBlanks(std::string_view text) {
    return toText(trimmed(toChars(text)));
}

}  // namespace modString
