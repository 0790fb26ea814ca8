// The small rules the files of a posting run share: column texts and the payment classes.
#include "ediscope/posting/PostingRun.h"

#include <algorithm>

namespace modApplyPayments::posting {

std::string firstChars(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t chars = 0; at < text.size() && chars < count; ++chars) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return std::string(text.substr(0, at));
}

std::optional<std::string> nullIfEmpty(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::string> referenceText(const std::optional<std::string>& text, std::size_t width) {
    if (!text) return std::nullopt;
    std::string value = *text;
    std::replace(value.begin(), value.end(), '\'', ' ');
    return nullIfEmpty(firstChars(value, width));
}

const char* paymentClassFor(const std::string& statusCode) {
    if (statusCode == "1" || statusCode == "19") return InsurancePmt;
    if (statusCode == "2" || statusCode == "20") return SecInsPmt;
    return nullptr;
}

bool laterPayer(const std::string& statusCode) {
    return statusCode == "2" || statusCode == "20" || thirdPayer(statusCode);
}

bool thirdPayer(const std::string& statusCode) { return statusCode == "3" || statusCode == "21"; }

std::optional<int> threeWay(const std::optional<qv::Currency>& column, qv::Currency staged) {
    if (column && column->raw() != 0 && *column != staged) return 1;
    if (column && *column == staged) return 2;
    return std::nullopt;
}

}  // namespace modApplyPayments::posting
