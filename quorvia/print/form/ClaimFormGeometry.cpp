// Converts form units to printer dots: scales, adjustments, page origin and the claim form's date
// patterns.
#include "quorvia/print/form/ClaimFormGeometry.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

// Turns form units, 300 to the inch before any vertical shift, into device dots, and dates into
// text by a pattern. The scales feed the point and origin conversions, which truncate toward zero.
// Adjustments go through MulDiv instead, which rounds halves away from zero (-5 * 1 / 2 gives -3)
// and returns -1 for a zero divisor. No function keeps state.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<std::int64_t>(c))) quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(quotient);
}

float scaleX(int dpiX) {
    return static_cast<float>(dpiX * 0.0033333334f);
}

float scaleY(int dpiY, int verticalShift) {
    // A positive shift enlarges the divisor and so shrinks the page: at 600 dpi, shift 15 gives
    // 600 / 301.5.
    return static_cast<float>(dpiY / (300.0 + verticalShift * 0.1));
}

float lineScaleY(int dpiY, int verticalShift) {
    // Integer division drops part steps: shifts -9 to 9 change nothing, and 15 gives 301, not
    // 301.5.
    return static_cast<float>(dpiY) / static_cast<float>(300 + verticalShift / 10);
}

DevicePoint FormToDevice(int x, int y, float sx, float sy) {
    return {static_cast<int>(static_cast<float>(x) * sx), static_cast<int>(static_cast<float>(y) * sy)};
}

int horizontalOffset(int horizontalAdj, int dpiX) {
    // Hundredths of an inch; the cast keeps the low 16 bits as signed, so 65535 counts as -1.
    return MulDiv(static_cast<std::int16_t>(horizontalAdj), dpiX, 100);
}

int verticalOffset(int verticalAdj, int dpiY) {
    // Negated, so a positive adjustment yields a smaller y.
    return -MulDiv(static_cast<std::int16_t>(verticalAdj), dpiY, 100);
}

DevicePoint PageOrigin(int offX, int offY, float sx, float sy) {
    // The offsets are already dots; only the form origin is scaled.
    return {offX + static_cast<int>(static_cast<float>(kFormOriginX) * sx),
            offY + static_cast<int>(static_cast<float>(kFormOriginY) * sy)};
}

std::string GetPrintDateFormat(std::string_view option) {
    if (option == "MM DD YYYY") return "%m %d %Y";
    if (option == "MMDDYY") return "%m%d%y";
    if (option == "MMDDYYYY") return "%m%d%Y";
    // Any unrecognised option, even an empty one, lands here.
    return "%m %d %y";
}

std::string FormatPrintDate(const qv::DateValue& date, std::string_view pattern) {
    std::string text;
    char buffer[8];
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A lone % at the end is copied as text, which keeps the ++i below within the pattern.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            text.push_back(pattern[i]);
            continue;
        }
        switch (pattern[++i]) {
        case 'm': std::snprintf(buffer, sizeof buffer, "%02d", date.month()); break;
        case 'd': std::snprintf(buffer, sizeof buffer, "%02d", date.day()); break;
        case 'y': std::snprintf(buffer, sizeof buffer, "%02d", date.year() % 100); break;
        case 'Y': std::snprintf(buffer, sizeof buffer, "%04d", date.year()); break;
        // Unknown codes stay as written, so %% yields both signs.
        default: std::snprintf(buffer, sizeof buffer, "%%%c", pattern[i]); break;
        }
        text += buffer;
    }
    return text;
}
