// The single-byte code page of X12 files, reports and logs (Windows-1252), and its conversion
// to and from the UTF-8 that the rest of the suite keeps inside.
#pragma once

#include <string>
#include <string_view>

namespace qv::cp1252 {

// Each byte becomes its Windows-1252 character; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control of the same number.
std::string toUtf8(std::string_view bytes);

// Each character becomes its Windows-1252 byte; a character the code page lacks, and a byte
// that is not valid UTF-8, becomes '?'.
std::string fromUtf8(std::string_view text);

// True when every byte is below 0x80, where both encodings agree.
bool isAscii(std::string_view text);

}  // namespace qv::cp1252
