// What the claim form pages draw on: a printer or PDF page through Qt, or a recording for tests.
// Positions are device dots relative to the origin set last; y is the top of the character cell.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

enum class TextAlign { Left, Center, Right };

struct ClaimFont {
    std::string face;
    int tenthsOfPoint = 120;
    bool operator==(const ClaimFont&) const = default;
};

class ClaimCanvas {
public:
    virtual ~ClaimCanvas() = default;
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // The viewport origin: device point (0, 0) of later drawing, in dots from the page corner.
    virtual void setOrigin(int x, int y) = 0;
    virtual void setFont(const ClaimFont& font) = 0;
    virtual ClaimFont font() const = 0;
    // The ascent of the font in force, in dots.
    virtual int fontAscent() const = 0;
    virtual void drawText(int x, int y, TextAlign align, std::string_view text) = 0;
    // Plays the form image into the rectangle (0, 0) to (width, height); false when it cannot be read.
    virtual bool drawFormImage(const std::filesystem::path& image, int width, int height) = 0;
    // Copies a bitmap one pixel a dot with its top-left corner at (x, y); false when it cannot be read.
    virtual bool drawBitmap(const std::filesystem::path& bitmap, int x, int y) = 0;
};
