// Strings as the older releases' class library archived them: one text of a claim template
// file, or a counted list of texts (the legacy code files). Counts and lengths come from the
// file, so each is checked against the bytes left before anything is taken or kept.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Bytes that end before the count or a length they announce is satisfied.
class ArchivedTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One length-prefixed string of 8-bit (Windows-1252) or, after the marker 0xFF 0xFFFE, 16-bit
// characters, returned as UTF-8; bytes after it are not read.
std::string decodeArchivedText(std::string_view bytes);

// The reverse for one text of 8-bit characters: the UTF-8 text in Windows-1252 (a character the
// code page lacks becomes '?') after its length: one byte below 255, else 0xFF and 16 bits below
// 0xFFFE, else 0xFF 0xFFFF and 32 bits, little-endian. Nothing else is added.
std::string encodeArchivedText(std::string_view text);

// A list: a 16-bit count (0xFFFF: a 32-bit count follows), then that many strings as above.
// The whole list is checked first; only then is each string handed to `each`, in order, as
// UTF-8. Returns the count. Throws ArchivedTextError, handing nothing over, when the bytes
// cannot hold what they announce; bytes after the last string are not read.
std::size_t forEachArchivedString(std::string_view bytes, const std::function<void(std::string&&)>& each);
