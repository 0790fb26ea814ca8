// The qbXML duration: its reading and its text.
#include "plimbex/lists/pxTimeInterval.h"

#include "platform/types/TextScan.h"
#include "plimbex/core/ComError.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

[[noreturn]] void raiseIntervalOverflow() { throw plimbex::ComError(6, "Plimbex", "Overflow"); }

// The leading number of the text ("." the decimal point in every locale), rounded half to even;
// no number gives 0.
std::int32_t leadingNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    std::size_t end = at;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    bool digits = false, point = false;
    for (; end < text.size(); ++end) {
        unsigned char c = static_cast<unsigned char>(text[end]);
        if (std::isdigit(c)) digits = true;
        else if (c == '.' && !point) point = true;
        else break;
    }
    if (!digits) return 0;
    double value = std::strtod(text.substr(at, end - at).c_str(), nullptr);
    double rounded = std::nearbyint(value);  // the default rounding mode: half to even
    if (rounded > std::numeric_limits<std::int32_t>::max() || rounded < std::numeric_limits<std::int32_t>::min())
        raiseIntervalOverflow();
    return static_cast<std::int32_t>(rounded);
}

// Takes the number before letter from rest; 0 and rest unchanged when the letter is missing.
std::int32_t takePart(std::string& rest, char letter) {
    std::size_t at = rest.find(letter);
    if (at == std::string::npos) return 0;
    std::int32_t value = leadingNumber(rest.substr(0, at));
    rest.erase(0, at + 1);
    return value;
}

}  // namespace

void pxTimeInterval::FromString(const std::string& s) {
    const std::string text = qv::textscan::asciiUppered(s);
    std::int64_t days = 0;
    std::string rest;
    std::size_t timeMark = text.find('T');
    std::size_t dayMark = text.find('D');
    if (!text.empty() && text[0] == 'P' && dayMark != std::string::npos &&
        (timeMark == std::string::npos || dayMark < timeMark)) {
        // A day part: "P1DT2H" is 1 day and 2 hours.
        days = leadingNumber(text.substr(1, dayMark - 1));
        rest = timeMark == std::string::npos ? std::string() : text.substr(timeMark + 1);
    } else {
        rest = text.size() > 2 ? text.substr(2) : std::string();
    }
    std::int64_t hours = days * 24 + takePart(rest, 'H');
    if (hours > std::numeric_limits<std::int32_t>::max() || hours < std::numeric_limits<std::int32_t>::min())
        raiseIntervalOverflow();
    hours_ = static_cast<std::int32_t>(hours);
    minutes_ = takePart(rest, 'M');
    seconds_ = takePart(rest, 'S');
}

std::string pxTimeInterval::ToQBString() const {
    return "PT" + std::to_string(hours_) + "H" + std::to_string(minutes_) + "M" + std::to_string(seconds_) + "S";
}
