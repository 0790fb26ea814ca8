// What the database export keeps on this thread from one export to the next.
#include "plimbex/export/ExportState.h"

#include "platform/types/TextScan.h"
#include "plimbex/export/ExportHelpers.h"

using qv::textscan::asciiLowered;

namespace modAccess {

void NoteSet::Add(const std::string& text) {
    if (keys_.insert(asciiLowered(text)).second) items_.push_back(text);
}

ExportState& exportState() {
    thread_local ExportState state;
    return state;
}

}  // namespace modAccess
