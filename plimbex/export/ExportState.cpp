#include "plimbex/export/ExportState.h"

#include <algorithm>
#include <cctype>

namespace modAccess {

void NoteSet::Add(const std::string& text) {
    std::string key = text;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    if (keys_.insert(std::move(key)).second) items_.push_back(text);
}

ExportState& exportState() {
    thread_local ExportState state;
    return state;
}

}  // namespace modAccess
