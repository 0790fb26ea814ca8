// The profile values of the claim form ("Defaults"): printer adjustments, font, lines a page,
// units factor, the Medicaid mark and the print-claim-id and permanent options. Read once at
// the start of a print, so every page of a job uses the same values.
#pragma once

#include <string>

struct ClaimFormSettings {
    int horizontalAdj = 0;        // 1/100 inch, + moves the data right
    int verticalAdj = 0;          // 1/100 inch, + moves the data up
    int verticalShiftAdj = 0;     // tenths of a form unit added to the 300 units an inch
    int caHorizontalAdj = 0;      // the payer block's own adjustments
    int caVerticalAdj = 0;
    int smallerFont = 0;          // boxes 31 to 33: 1 a 9-point font, 2 steps by the font's ascent
    std::string fontName = "Courier New";
    int fontSize = 120;           // tenths of a point
    int serviceLinesPerClaim = 6;
    int multiplyPrintedUnitsFactor = 15;
    std::string medicaidMark = "X";
    bool printClaimId = false;
    bool autoPerm = false;

    // Lines a page as every part of the print counts them: below 1 is taken as 6.
    int linesPerPage() const { return serviceLinesPerClaim < 1 ? 6 : serviceLinesPerClaim; }
    int pageCount(std::size_t lines) const;
};

// The values as the profile holds them now; the print-claim-id flag from the program's state.
ClaimFormSettings ReadClaimFormSettings();
