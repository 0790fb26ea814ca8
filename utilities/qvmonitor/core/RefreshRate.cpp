// QvMonitor's refresh rate: typed seconds kept between 5 and 64 and saved beside the database path.
#include "utilities/qvmonitor/core/RefreshRate.h"

#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/SettingsStore.h"

#include <charconv>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace qvmonitor {

namespace {

// Turns typed text into a timer interval and keeps the entry in the current user's settings.
// ApplyRefreshRate stores nothing itself; its save flag tells the caller whether StoreRefreshRate
// is due.
constexpr std::string_view kRateValue = "MonitorRefreshRate";

std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars accepts a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects trailing text such as "12s", and also "inf" and "nan", which from_chars reads as
    // numbers.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

RefreshRate ApplyRefreshRate(const std::string& typed) {
    RefreshRate junk{10000, "10", false};
    const auto seconds = parseNumber(typed);
    if (!seconds) return junk;
    // The whole number the conversion gives: a half goes to the even neighbour.
    const int previous = std::fegetround();
    // nearbyint follows the current rounding mode, so it is set for this call and then restored:
    // 12.5 gives 12, 13.5 gives 14.
    std::fesetround(FE_TONEAREST);
    const double whole = std::nearbyint(*seconds);
    std::fesetround(previous);
    // Must come before the cast, which is undefined for a double outside the integer's range.
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) return junk;
    const std::int64_t milliseconds = static_cast<std::int64_t>(whole) * 1000;
    // 3000000 seconds passes the check above but not this one, so it gives the 10 second default
    // and not 64.
    if (milliseconds < std::numeric_limits<std::int32_t>::min() || milliseconds > std::numeric_limits<std::int32_t>::max()) {
        return junk;
    }
    if (milliseconds > 64000) return {64000, "64", true};
    if (milliseconds <= 5000) return {5000, "5", true};
    // The box keeps the typed text: "12.5" runs at 12000 ms and still reads "12.5".
    return {static_cast<int>(milliseconds), typed, true};
}

std::string ReadRefreshRate() {
    const auto value = qv::SettingsStore(qv::SettingsRoot::CurrentUser).read(qv::kBillingDatabaseKey, kRateValue);
    if (!value || !std::holds_alternative<std::string>(*value)) return "10";
    return std::get<std::string>(*value);
}

bool StoreRefreshRate(const std::string& text) {
    return qv::SettingsStore(qv::SettingsRoot::CurrentUser).write(qv::kBillingDatabaseKey, kRateValue, text);
}

}  // namespace qvmonitor
