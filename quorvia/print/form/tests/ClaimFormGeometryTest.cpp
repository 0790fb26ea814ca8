/*
 * Checks the arithmetic that takes claim form units to printer dots, and the patterns for printed
 * dates. The cases build on each other: rounding in MulDiv, then scaling of single points, then
 * the stretch of boxes and service lines, then offsets and the page origin. Expected values are
 * exact dots, so a change of rounding, truncation or floating-point precision shows up as a
 * failure.
 */
#include "quorvia/print/form/ClaimFormGeometry.h"

#include <gtest/gtest.h>

namespace {

struct MulDivCase { int a, b, c, expected; };

TEST(ClaimFormGeometry, MulDivRoundsHalvesAwayFromZero) {
    // 1 × 150 / 100 is 1.5 and gives 2, and -1.5 gives -2, whereas 1.49 goes down to 1. Division
    // by zero gives -1 and does not fail.
    const MulDivCase cases[] = {{50, 600, 100, 300}, {1, 150, 100, 2}, {-1, 150, 100, -2}, {1, 149, 100, 1},
                                {-1, 149, 100, -1},  {9, 72, 100, 6},  {-8, 72, 100, -6}, {7, 7, 0, -1}};
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    }
}

struct DeviceCase {
    int dpi;
    int verticalShift;
    int x, y;
    DevicePoint expected;
};

// Single precision decides a dot: at 72 dots an inch 0.0033333334 × 72 rounds up, so 1000 form
// units give 240 dots where the exact 0.24 in single precision would give 239.
TEST(ClaimFormGeometry, FormToDeviceTruncatesSinglePrecisionProducts) {
    // The shift is in tenths of a unit per inch: 30 makes 303 units an inch, so 2390 × 300 / 303 =
    // 2366.3 becomes 2366, and -15 makes 298.5, so 440 becomes 442. It changes y only.
    const DeviceCase cases[] = {
        {300, 0, 2390, 2390, {2390, 2390}}, {600, 0, 1710, 2390, {3420, 4780}}, {72, 0, 1000, 1000, {240, 240}},
        {300, 30, 0, 2390, {0, 2366}},      {300, 0, -350, -350, {-350, -350}}, {96, 0, 1645, 1800, {526, 576}},
        {300, -15, 10, 440, {10, 442}},
    };
    for (const DeviceCase& c : cases) {
        EXPECT_EQ(FormToDevice(c.x, c.y, scaleX(c.dpi), scaleY(c.dpi, c.verticalShift)), c.expected)
            << c.dpi << " dpi, shift " << c.verticalShift << ", " << c.x << "," << c.y;
    }
}

TEST(ClaimFormGeometry, LinesDivideTheShiftAsAWholeNumber) {
    // 15 tenths: the boxes use 301.5 units an inch, the service lines 301.
    EXPECT_FLOAT_EQ(scaleY(300, 15), static_cast<float>(300 / 301.5));
    EXPECT_FLOAT_EQ(lineScaleY(300, 15), 300.0f / 301.0f);
    // Whole-number division drops the fraction toward zero, so -19 tenths count as -1 and leave
    // 299 units, not 298.
    EXPECT_FLOAT_EQ(lineScaleY(300, -19), 300.0f / 299.0f);
}

TEST(ClaimFormGeometry, AdjustmentsAreSigned16BitHundredthsOfAnInch) {
    EXPECT_EQ(horizontalOffset(50, 600), 300);
    // A positive vertical adjustment moves the form up, so the sign turns: 50 hundredths at 600
    // dots an inch are 300 dots, given as -300.
    EXPECT_EQ(verticalOffset(50, 600), -300);
    EXPECT_EQ(verticalOffset(-25, 300), 75);
    EXPECT_EQ(horizontalOffset(65535, 300), -3);   // stored as -1
    // Form unit (0, 0) lies where the form drawing has the Medicare check box, moved by the offsets.
    EXPECT_EQ(PageOrigin(0, 0, scaleX(300), scaleY(300, 0)), (DevicePoint{92, 444}));
    // The offsets are already in dots and are simply added: 92 - 55 = 37 and 444 - 28 = 416.
    EXPECT_EQ(PageOrigin(-55, -28, scaleX(300), scaleY(300, 0)), (DevicePoint{37, 416}));
    EXPECT_EQ(PageOrigin(0, 0, scaleX(600), scaleY(600, 0)), (DevicePoint{184, 888}));
}

TEST(ClaimFormGeometry, DateOptionsGivePatterns) {
    // Options are compared with case: "mmddyyyy" is as unknown as "Same", and both fall back to
    // the pattern of the empty option.
    const std::pair<const char*, const char*> cases[] = {{"", "%m %d %y"},          {"MM DD YY", "%m %d %y"},
                                                         {"MM DD YYYY", "%m %d %Y"}, {"MMDDYY", "%m%d%y"},
                                                         {"MMDDYYYY", "%m%d%Y"},     {"mmddyyyy", "%m %d %y"},
                                                         {"Same", "%m %d %y"}};
    for (const auto& [option, pattern] : cases) {
        EXPECT_EQ(GetPrintDateFormat(option), pattern) << option;
    }
    const qv::DateValue date = *qv::DateValue::fromParts(2007, 3, 9);
    EXPECT_EQ(FormatPrintDate(date, "%m %d %y"), "03 09 07");
    EXPECT_EQ(FormatPrintDate(date, "%m%d%Y"), "03092007");
    // An unknown code and a percent sign at the very end are copied as they stand.
    EXPECT_EQ(FormatPrintDate(date, "%Y-%q%"), "2007-%q%");
}

}  // namespace
