// Key folding and the errors of the library's keyed collections.
#include "plimbex/core/KeyedCollection.h"

#include "platform/types/TextScan.h"

namespace plimbex {

std::string foldKey(std::string_view key) {
    std::string folded(key);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        if (c == 0xC3 && i + 1 < folded.size()) {
            // UTF-8 of U+00C0..U+00DE (Latin-1 capitals, but not the multiplication sign).
            unsigned char next = static_cast<unsigned char>(folded[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) folded[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        } else {
            folded[i] = qv::textscan::asciiLower(folded[i]);
        }
    }
    return folded;
}

bool keysEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && foldKey(a) == foldKey(b);
}

void raiseInvalidProcedureCall() {
    throw ComError(kInvalidProcedureCall, "Plimbex", "Invalid procedure call or argument");
}

void raiseDuplicateKey() {
    throw ComError(kDuplicateKey, "Plimbex", "This key is already associated with an element of this collection");
}

}  // namespace plimbex
