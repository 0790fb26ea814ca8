// Length limits of the accounting program count UTF-16 units, as its own strings hold them, not
// the bytes of our UTF-8 text.
#pragma once

#include <cstdint>
#include <string_view>

namespace plimbex {

inline std::int32_t TextLength(std::string_view utf8) {
    std::int32_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;   // continuation byte
        units += c >= 0xF0 ? 2 : 1;         // a character beyond the basic plane takes two units
    }
    return units;
}

}  // namespace plimbex
