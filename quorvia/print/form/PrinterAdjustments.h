// The workstation's claim form adjustments (profile section "Defaults"): offsets of the form and
// of the payer block, the vertical stretch, the spacing of boxes 31 to 33 and the print font,
// and the one-line test page that shows where the form's first mark lands.
#pragma once

#include "quorvia/print/form/ClaimFormGeometry.h"
#include "quorvia/print/form/ClaimPrintRun.h"

#include <string>

struct PrinterAdjustments {
    int verticalAdj = 0;          // -100 to 100
    int horizontalAdj = 0;        // -100 to 100
    int caVerticalAdj = 0;        // -200 to 200
    int caHorizontalAdj = 0;      // -200 to 200
    int verticalShiftAdj = 0;     // -100 to 100
    int smallerFont = 0;          // 0 normal, 2 tight, 1 smaller font
    int fontSize = 120;           // tenths of a point
    std::string fontName = "Courier New";
};

// Each value under its name ending in 7, else its older name, else the default.
PrinterAdjustments ReadPrinterAdjustments();
// Stores every value under its name ending in 7 (the offsets as signed 16-bit numbers).
void StorePrinterAdjustments(const PrinterAdjustments& values);
// Stores the font alone, as the test page does before it prints.
void StorePrinterFont(int fontSize, const std::string& fontName);

// "12 pt Courier New": whole points, truncated.
std::string PrinterFontText(int fontSize, const std::string& fontName);

// The origin the claim form uses without the form image, for the values on screen.
DevicePoint TestPageOrigin(int horizontalAdj, int verticalAdj, int verticalShiftAdj, int dpiX, int dpiY);

inline constexpr const char* kTestPageText =
    "X    The form is lined up correctly when the 'X' is in the center of the Medicare check box.";

// One page "Test Claim Form" with the line above at the origin; false when the job failed.
bool PrintTestPage(ClaimPrintJob& job, int horizontalAdj, int verticalAdj, int verticalShiftAdj, const ClaimFont& font);
