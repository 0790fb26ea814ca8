// The XML debug log: every request and reply the library exchanges, between a header line and a
// closing line. The file is the user's alone, and card details and tax identifiers are masked.
#pragma once

#include <string>
#include <string_view>

namespace plimbex {

struct DebugLogHeader {
    std::string companyPath;
    std::string qbXMLVersion;
    std::string productName;
    std::string majorVersion;
    std::string minorVersion;
    std::string plimbexVersion;
};

// Creates or empties the file and writes the header line; false when the file cannot be written.
bool StartDebugLog(const std::string& path, const DebugLogHeader& header);
// Appends "</PlimbexLog>"; false on a file error.
bool EndDebugLog(const std::string& path);
// One entry of the sender: nothing without a debug log path; declarations and the known DOCTYPEs are
// left out and secret element contents masked. File errors are ignored: logging never disturbs a send.
void WriteDebugLog(std::string_view entry);

// The contents of the elements that hold card details and tax identifiers, replaced by "****".
std::string MaskSecrets(std::string_view xml);

}  // namespace plimbex
