// The damage the fuzz tests do to a file, the same for every branch's tests.
#pragma once

#include "ediscope/engine/modUtilities.h"

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>

namespace ediscope::testing {

// One random change of the kind damaged files show: a byte changed, a delimiter or a line
// break put in, a run cut out or doubled, the data cut short.
inline modUtilities::Bytes mutate(modUtilities::Bytes bytes, std::mt19937& random) {
    auto pick = [&](std::size_t bound) { return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random); };
    static const char kSpecial[] = {'*', ':', '~', '\r', '\n', ' ', '-', '.', '0', '9', 'Z', '\0', '\x92', '\xff', '|', '^'};
    const std::size_t changes = 1 + pick(4);
    for (std::size_t n = 0; n < changes; ++n) {
        // Keep the first bytes mostly intact so that most runs get past the envelope.
        const std::size_t from = pick(10) == 0 ? 0 : std::min<std::size_t>(110, bytes.size());
        const std::size_t at = from + pick(bytes.size() > from ? bytes.size() - from : 1);
        switch (pick(7)) {
            case 0:
                if (at < bytes.size()) bytes[at] = static_cast<char>(pick(256));
                break;
            case 1:
                if (at <= bytes.size()) bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), kSpecial[pick(sizeof kSpecial)]);
                break;
            case 2:
                if (at < bytes.size()) bytes.erase(at, 1 + pick(40));
                break;
            case 3:
                if (at < bytes.size()) {
                    const modUtilities::Bytes run = bytes.substr(at, 1 + pick(80));
                    bytes.insert(at, run);
                }
                break;
            case 4:
                bytes.resize(std::min(bytes.size(), at));
                break;
            case 5:
                if (at < bytes.size()) bytes[at] = kSpecial[pick(sizeof kSpecial)];
                break;
            default:
                if (at < bytes.size()) bytes.insert(at, std::string(1 + pick(300), static_cast<char>('A' + pick(26))));
                break;
        }
    }
    return bytes;
}

}  // namespace ediscope::testing
