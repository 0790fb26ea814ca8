// A canvas that keeps every text with its page position in dots: the engine's tests read the
// form's placement from it at the resolution they choose.
#pragma once

#include "quorvia/print/form/ClaimCanvas.h"

#include <optional>
#include <vector>

class RecordingClaimCanvas : public ClaimCanvas {
public:
    struct Text {
        std::string text;
        int x = 0;   // from the page corner, origin included
        int y = 0;
        TextAlign align = TextAlign::Left;
        ClaimFont font;
    };
    struct Picture {
        std::filesystem::path file;
        int x = 0;
        int y = 0;
        int width = 0;    // the form image's rectangle; 0 for a bitmap
        int height = 0;
    };

    explicit RecordingClaimCanvas(int dpi = 300) : dpiX_(dpi), dpiY_(dpi) {}
    RecordingClaimCanvas(int dpiX, int dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}

    int dpiX() const override { return dpiX_; }
    int dpiY() const override { return dpiY_; }
    void setOrigin(int x, int y) override { originX_ = x, originY_ = y; }
    void setFont(const ClaimFont& font) override { font_ = font; }
    ClaimFont font() const override { return font_; }
    // Ascent of a typical fixed-pitch face: four fifths of the point size.
    int fontAscent() const override { return font_.tenthsOfPoint * dpiY_ * 8 / 7200; }
    void drawText(int x, int y, TextAlign align, std::string_view text) override;
    bool drawFormImage(const std::filesystem::path& image, int width, int height) override;
    bool drawBitmap(const std::filesystem::path& bitmap, int x, int y) override;

    const std::vector<Text>& texts() const { return texts_; }
    const std::vector<Picture>& pictures() const { return pictures_; }
    // The first text that reads exactly so, or nullopt.
    std::optional<Text> find(std::string_view text) const;
    void clear() { texts_.clear(), pictures_.clear(); }

private:
    int dpiX_;
    int dpiY_;
    int originX_ = 0;
    int originY_ = 0;
    ClaimFont font_;
    std::vector<Text> texts_;
    std::vector<Picture> pictures_;
};
