// From form units (1/300 inch) to printer dots: the scales, the adjustments, the page origin,
// and the date patterns of the claim form. Kept to the single-precision arithmetic and the
// rounding rules the forms were positioned with, since a dot's difference moves text off a box.
#pragma once

#include "platform/types/DateValue.h"

#include <string>
#include <string_view>

struct DevicePoint {
    int x = 0;
    int y = 0;
    bool operator==(const DevicePoint&) const = default;
};

// a × b ÷ c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// dpiX × 0.0033333334, in single precision.
float scaleX(int dpiX);
// dpiY ÷ (300 + verticalShift × 0.1), in single precision: the boxes and the page set-up.
float scaleY(int dpiY, int verticalShift);
// dpiY ÷ (300 + verticalShift ÷ 10 cut to a whole number): the service lines and totals.
float lineScaleY(int dpiY, int verticalShift);

// (trunc(x × sx), trunc(y × sy)), truncated towards zero.
DevicePoint FormToDevice(int x, int y, float sx, float sy);

// The offsets the two printer adjustments (1/100 inch, signed 16-bit) give.
int horizontalOffset(int horizontalAdj, int dpiX);
int verticalOffset(int verticalAdj, int dpiY);

// Form unit (0, 0), where the Medicare check box's mark goes, lies at this point of the form
// drawing (data/1500-05.svg), in 1/300 inch from its corner. The drawing is the paper of a
// pre-printed form, so every field prints in its box of the drawing and of the paper alike.
inline constexpr int kFormOriginX = 92;
inline constexpr int kFormOriginY = 444;
// Where our form image is drawn on plain paper, in 1/300 inch: up and left of the paper's corner,
// so that the drawing, a little wider than Letter, keeps its right edge on the page.
inline constexpr int kFormImageX = -55;
inline constexpr int kFormImageY = -28;

// (offX + trunc(kFormOriginX × sx), offY + trunc(kFormOriginY × sy)): form unit (0, 0) on a paper
// whose form is moved by the offsets.
DevicePoint PageOrigin(int offX, int offY, float sx, float sy);

// The date pattern of a date format option; any unknown option gives "%m %d %y".
std::string GetPrintDateFormat(std::string_view option);
// A date written with such a pattern (%m, %d, %y and %Y; other characters as they stand).
std::string FormatPrintDate(const qv::DateValue& date, std::string_view pattern);
