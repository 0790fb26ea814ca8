// Library-internal: the plain text searches both entry queries read their replies with. Tags are
// matched as written ("<Name>"), letter case counting; nothing here parses XML.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plimbex::reports {

// A tag as it stands in the text: from its "<" to the next ">".
struct TextTag {
    std::size_t begin = 0;
    std::size_t end = 0;  // just past the ">"
    std::string_view tag;
};

// The first tag beginning at or after from; none without a "<" followed by a ">".
inline std::optional<TextTag> NextTag(std::string_view text, std::size_t from) {
    const std::size_t lt = text.find('<', from);
    if (lt == std::string_view::npos) return std::nullopt;
    const std::size_t gt = text.find('>', lt + 1);
    if (gt == std::string_view::npos) return std::nullopt;
    return TextTag{lt, gt + 1, text.substr(lt, gt + 1 - lt)};
}

// "</" followed by the opening tag without its "<": an opening tag with attributes or one that
// closes itself has no counterpart in a reply.
inline std::string ClosingTag(std::string_view openingTag) {
    std::string closing = "</";
    closing += openingTag.substr(1);
    return closing;
}

// The first entry tag of a reply: the first tag after the start of the response element
// ("<" + responseName); none when the response is missing.
inline std::optional<TextTag> FirstEntryTag(std::string_view text, std::string_view responseName) {
    std::string start = "<";
    start += responseName;
    const std::size_t response = text.find(start);
    if (response == std::string_view::npos) return std::nullopt;
    return NextTag(text, response + 1);
}

// The text between an opening and a closing tag. The opening is sought at or after from and must
// begin no more than limit characters after it; both tags must lie before end. Only that window is
// searched, so a tag missing from every entry does not make each search run to the end of the
// reply. Nothing when a tag is missing.
struct TextValue {
    std::size_t start = 0;
    std::size_t length = 0;
};
inline std::optional<TextValue> FindValue(std::string_view text, std::string_view opening, std::string_view closing,
                                          std::size_t from, std::size_t limit, std::size_t end) {
    end = std::min(end, text.size());
    if (from > end) return std::nullopt;
    std::size_t openingEnd = end;
    if (limit < end - from) openingEnd = std::min(end, from + limit + opening.size());
    const std::size_t open = text.substr(0, openingEnd).find(opening, from);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t start = open + opening.size();
    const std::size_t close = text.substr(0, end).find(closing, start);
    if (close == std::string_view::npos) return std::nullopt;
    return TextValue{start, close - start};
}

}  // namespace plimbex::reports
