// Reading the GUID forms of lines, payments and templates into the one stored form.
#include "quorvia/db/LineGuid.h"

#include "platform/types/Guid.h"
#include "platform/types/TextScan.h"

#include <algorithm>
#include <cctype>

namespace {

using qv::textscan::trimBlanks;

// "{...}" around the 36 characters, with the "{guid " wrapper of database literals taken off first.
std::string_view unwrap(std::string_view text) {
    text = trimBlanks(text);
    // The length test keeps room for something between the five characters "{guid" and the closing
    // brace. "{guid {X}}" with a 36-character X has 45 characters; the cut leaves " {X}", which
    // the next step bares to the 36.
    if (qv::textscan::startsWithIgnoringCase(text, "{guid") && text.size() > 6 && text.back() == '}') {
        text = trimBlanks(text.substr(5, text.size() - 6));
    }
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}')
        text = trimBlanks(text.substr(1, text.size() - 2));
    return text;
}

// The 36-character form in upper case, or nothing.
std::optional<std::string> canonical(std::string_view text) {
    const std::string_view bare = unwrap(text);
    if (bare.size() != 36) return std::nullopt;
    std::string upper(bare);
    // Dashes belong at 8, 13, 18 and 23, and hex digits at the other 32 places; one misfit rejects
    // the whole text.
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash) {
            if (upper[i] != '-') return std::nullopt;
        } else if (!std::isxdigit(static_cast<unsigned char>(upper[i]))) {
            return std::nullopt;
        } else {
            upper[i] = qv::textscan::asciiUpper(upper[i]);
        }
    }
    return upper;
}

// Expects the result of canonical; an empty string would count as all zero too.
bool allZero(const std::string& bare) {
    for (char c : bare) {
        if (c != '0' && c != '-') return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadGuid(std::string_view text) {
    std::optional<std::string> bare = canonical(text);
    if (!bare || allZero(*bare)) return std::nullopt;
    return "{" + *bare + "}";
}

bool IsNoGuid(std::string_view text) {
    if (trimBlanks(text).empty()) return true;
    const std::optional<std::string> bare = canonical(text);
    return bare && allZero(*bare);
}

bool SameGuid(std::string_view first, std::string_view second) {
    const std::optional<std::string> a = ReadGuid(first);
    // Without the test of a, two texts that hold no GUID would compare equal as two nullopts.
    return a && a == ReadGuid(second);
}

std::string LineGuidToStore(std::string_view cell) {
    // ReadGuid gives nullopt for "no GUID" and for malformed text alike, so this test has to come
    // first to tell them apart.
    if (IsNoGuid(cell)) return qv::NewGuidText();
    if (std::optional<std::string> guid = ReadGuid(cell)) return *guid;
    return std::string(cell);
}

// The view must not point into id, which is cleared before guid is read. The stored form's 38
// characters lose braces and dashes (32), then the first six (26), then six more if lastTwenty is
// set (20). A text with six or fewer characters left gives an empty id.
void LineItemControlNumber(std::string_view guid, bool lastTwenty, std::string& id) {
    id.clear();
    for (char c : guid)
        if (c != ' ' && c != '-' && c != '{' && c != '}') id += c;
    id.erase(0, std::min<std::size_t>(6, id.size()));
    if (lastTwenty && id.size() > 20) id.erase(0, id.size() - 20);
}

std::string LineItemControlNumber(std::string_view guid, bool lastTwenty) {
    std::string id;
    LineItemControlNumber(guid, lastTwenty, id);
    return id;
}
