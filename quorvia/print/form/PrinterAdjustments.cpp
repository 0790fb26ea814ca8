// The workstation's claim form adjustments in the profile: offsets, stretch, box spacing and font.
#include "quorvia/print/form/PrinterAdjustments.h"

#include "quorvia/base/Profile.h"

#include <cstdint>

namespace {

// The older entry is read first and serves as the default for the newer one: with only VerticalAdj
// = 5 stored, VerticalAdj7 reads as 5; with neither, defaultValue holds.
int readWithFallback(const char* name, const char* older, int defaultValue) {
    return GetProfileInt("Defaults", name, GetProfileInt("Defaults", older, defaultValue));
}

}  // namespace

PrinterAdjustments ReadPrinterAdjustments() {
    PrinterAdjustments values;
    values.verticalAdj = readWithFallback("VerticalAdj7", "VerticalAdj", 0);
    values.horizontalAdj = readWithFallback("HorizontalAdj7", "HorizontalAdj", 0);
    values.caVerticalAdj = readWithFallback("CAVerticalAdj7", "CAVerticalAdj", 0);
    values.caHorizontalAdj = readWithFallback("CAHorizontalAdj7", "CAHorizontalAdj", 0);
    values.verticalShiftAdj = readWithFallback("VerticalShiftAdj7", "VerticalShiftAdj", 0);
    values.smallerFont = readWithFallback("SmallerFont7", "SmallerFont", 0);
    values.fontSize = readWithFallback("FontSize7", "FontSize", 120);
    // The same fallback written out, since readWithFallback handles only integers.
    values.fontName = GetProfileString("Defaults", "FontName7", GetProfileString("Defaults", "FontName", "Courier New"));
    return values;
}

void StorePrinterAdjustments(const PrinterAdjustments& values) {
    // Offsets and stretch are cut to 16 bits, as TestPageOrigin does, so a test page and the
    // stored values agree. Only the newer names are written; they win over the older ones at the
    // next read.
    WriteProfileInt("Defaults", "VerticalShiftAdj7", static_cast<std::int16_t>(values.verticalShiftAdj));
    WriteProfileInt("Defaults", "VerticalAdj7", static_cast<std::int16_t>(values.verticalAdj));
    WriteProfileInt("Defaults", "HorizontalAdj7", static_cast<std::int16_t>(values.horizontalAdj));
    WriteProfileInt("Defaults", "CAVerticalAdj7", static_cast<std::int16_t>(values.caVerticalAdj));
    WriteProfileInt("Defaults", "CAHorizontalAdj7", static_cast<std::int16_t>(values.caHorizontalAdj));
    WriteProfileInt("Defaults", "SmallerFont7", values.smallerFont);
    StorePrinterFont(values.fontSize, values.fontName);
}

void StorePrinterFont(int fontSize, const std::string& fontName) {
    // A size of 0 or less, or an empty name, leaves the stored value as it was; each is judged on
    // its own.
    if (fontSize > 0) WriteProfileInt("Defaults", "FontSize7", fontSize);
    if (!fontName.empty()) WriteProfileString("Defaults", "FontName7", fontName);
}

std::string PrinterFontText(int fontSize, const std::string& fontName) {
    // Shows whole points only: 120 gives "12 pt", and so does 125.
    return std::to_string(fontSize / 10) + " pt " + fontName;
}

DevicePoint TestPageOrigin(int horizontalAdj, int verticalAdj, int verticalShiftAdj, int dpiX, int dpiY) {
    const std::int16_t h = static_cast<std::int16_t>(horizontalAdj);
    const std::int16_t v = static_cast<std::int16_t>(verticalAdj);
    const std::int16_t s = static_cast<std::int16_t>(verticalShiftAdj);
    // The vertical offset is negated because device rows count downward while a positive
    // adjustment moves the data up. At 600 dpi, adjustments of 25 across and 10 up give offsets of
    // 150 and -60 dots.
    return PageOrigin(MulDiv(h, dpiX, 100), -MulDiv(v, dpiY, 100), scaleX(dpiX), scaleY(dpiY, s));
}

bool PrintTestPage(ClaimPrintJob& job, int horizontalAdj, int verticalAdj, int verticalShiftAdj, const ClaimFont& font) {
    if (!job.startDoc("Test Claim Form")) return false;
    if (!job.startPage()) {
        // Once startDoc has worked, a page that can't start must end in abortDoc. No message is
        // shown here; the caller learns of it only by the false.
        job.abortDoc();
        return false;
    }
    ClaimCanvas& canvas = job.canvas();
    canvas.setFont(font);
    const DevicePoint origin = TestPageOrigin(horizontalAdj, verticalAdj, verticalShiftAdj, canvas.dpiX(), canvas.dpiY());
    canvas.setOrigin(origin.x, origin.y);
    canvas.drawText(0, 0, TextAlign::Left, kTestPageText);
    job.endPage();
    return job.endDoc();
}
