// The small rules the files of a posting run share: column texts and the three-way test.
#include "ediscope/posting/PostingRun.h"

#include "platform/types/Utf8Text.h"

#include <algorithm>
#include <utility>

namespace modApplyPayments::posting {

std::optional<std::string> nullIfEmpty(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::string> referenceText(const std::optional<std::string_view>& text, std::size_t width) {
    if (!text) return std::nullopt;
    // A quote and the space it becomes are one byte each: cut first, the text is copied once.
    std::string value = qv::utf8::firstCharacters(*text, width);
    std::replace(value.begin(), value.end(), '\'', ' ');
    return nullIfEmpty(std::move(value));
}

std::optional<int> threeWay(const std::optional<qv::Currency>& column, qv::Currency staged) {
    if (column && column->raw() != 0 && *column != staged) return 1;
    if (column && *column == staged) return 2;
    return std::nullopt;
}

}  // namespace modApplyPayments::posting
