#include "plimbex/export/ExportState.h"

#include "plimbex/export/ExportHelpers.h"

namespace modAccess {

void NoteSet::Add(const std::string& text) {
    if (keys_.insert(LowerText(text)).second) items_.push_back(text);
}

ExportState& exportState() {
    thread_local ExportState state;
    return state;
}

}  // namespace modAccess
