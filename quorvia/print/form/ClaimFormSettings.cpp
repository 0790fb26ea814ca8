// Reads the claim form's profile values once for a print run.
#include "quorvia/print/form/ClaimFormSettings.h"

#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"

// Counts the pages a claim's lines fill and gathers, in one struct, the values a print run works
// with, taken from the profile's Defaults section, the program state and the data entry options.
int ClaimFormSettings::pageCount(std::size_t lines) const {
    const std::size_t perPage = static_cast<std::size_t>(linesPerPage());
    // Rounds up in whole numbers: 13 lines at 6 a page give (13 + 5) / 6 = 3, and 0 lines give 0.
    // linesPerPage is at least 1, so this never divides by zero.
    return static_cast<int>((lines + perPage - 1) / perPage);
}

// Each profile read repeats the struct's own default, so change both together.
ClaimFormSettings ReadClaimFormSettings() {
    ClaimFormSettings settings;
    settings.horizontalAdj = GetProfileInt("Defaults", "HorizontalAdj7", 0);
    settings.verticalAdj = GetProfileInt("Defaults", "VerticalAdj7", 0);
    settings.verticalShiftAdj = GetProfileInt("Defaults", "VerticalShiftAdj7", 0);
    settings.caHorizontalAdj = GetProfileInt("Defaults", "CAHorizontalAdj7", 0);
    settings.caVerticalAdj = GetProfileInt("Defaults", "CAVerticalAdj7", 0);
    settings.smallerFont = GetProfileInt("Defaults", "SmallerFont7", 0);
    settings.fontName = GetProfileString("Defaults", "FontName7", "Courier New");
    settings.fontSize = GetProfileInt("Defaults", "FontSize7", 120);
    settings.serviceLinesPerClaim = GetProfileInt("Defaults", "ServiceLinesPerClaim", 6);
    settings.multiplyPrintedUnitsFactor = GetProfileInt("Defaults", "MultiplyPrintedUnitsFactor", 15);
    settings.medicaidMark = GetProfileString("Defaults", "MedicaidMark", "X");
    settings.printClaimId = Program().printClaimId != 0;
    settings.autoPerm = DataEntryOptions::Current().AutoPerm;
    return settings;
}
