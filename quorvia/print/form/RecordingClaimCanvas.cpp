// A canvas that records each text with its page position, for the engine's tests of the form's placement.
#include "quorvia/print/form/RecordingClaimCanvas.h"

// Adds the origin and copies the font at the time of the call, so a later setOrigin or setFont
// leaves earlier records as they were. An empty text leaves no record.
void RecordingClaimCanvas::drawText(int x, int y, TextAlign align, std::string_view text) {
    if (text.empty()) return;
    texts_.push_back({std::string(text), originX_ + x, originY_ + y, align, font_});
}

// A path that is no regular file gives false and records nothing, so a test needs a real file to
// see a picture.
bool RecordingClaimCanvas::drawFormImage(const std::filesystem::path& image, int width, int height) {
    if (!std::filesystem::is_regular_file(image)) return false;
    pictures_.push_back({image, originX_, originY_, width, height});
    return true;
}

bool RecordingClaimCanvas::drawBitmap(const std::filesystem::path& bitmap, int x, int y) {
    if (!std::filesystem::is_regular_file(bitmap)) return false;
    pictures_.push_back({bitmap, originX_ + x, originY_ + y, 0, 0});
    return true;
}

// Matches the whole text, case included, in drawing order.
std::optional<RecordingClaimCanvas::Text> RecordingClaimCanvas::find(std::string_view text) const {
    for (const Text& t : texts_) {
        if (t.text == text) return t;
    }
    return std::nullopt;
}
