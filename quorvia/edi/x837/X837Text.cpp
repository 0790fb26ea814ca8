#include "quorvia/edi/x837/X837Text.h"

#include "platform/types/UserLocale.h"
#include "quorvia/app/DateParts.h"
#include "quorvia/app/MoneyParts.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace x837 {

std::string cut(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, n));
}

std::string pad(std::string_view text, std::size_t n) {
    std::string result(text.substr(0, n));
    result.resize(n, ' ');
    return result;
}

std::string zeroPad(long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
    return buffer;
}

std::string general(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    return std::string(buffer.data(), result.ptr);
}

std::string money(const std::optional<qv::Currency>& amount) {
    return CMoneyParts(amount).m_Amount;
}

std::string ccyymmdd(const std::optional<qv::DateValue>& date) {
    CDateParts parts;
    if (!parts.SetDate(date)) return {};
    return parts.m_Year4 + parts.m_Month + parts.m_Day;
}

std::string dateTextToD8(const std::string& text) {
    const auto date = qv::locale::parseDateTime(text);
    return date ? ccyymmdd(date) : text;
}

std::string trimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return std::string(text.substr(0, end));
}

std::string trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    return trimRight(text.substr(begin));
}

std::string starField(std::string_view text, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t star = text.find('*', start);
        if (star == std::string_view::npos) return {};
        start = star + 1;
    }
    const std::size_t end = text.find('*', start);
    return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

int starFieldCount(std::string_view text) {
    int count = 1;
    for (char c : text) count += c == '*' ? 1 : 0;
    return count;
}

std::string delimitedField(std::string_view text, std::string_view start, std::string_view end) {
    const std::size_t at = text.find(start);
    if (at == std::string_view::npos) return {};
    const std::size_t from = at + start.size();
    const std::size_t to = text.find(end, from);
    if (to == std::string_view::npos) return {};
    return std::string(text.substr(from, to - from));
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace x837
