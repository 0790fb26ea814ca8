// The text handling the exchange files share: Windows-1252 bytes, upper case, values kept on their line.
#include "quorvia/admin/exchange/ExchangeText.h"

#include "platform/types/Cp1252.h"

namespace exchange {

std::string LineValue(std::string_view text, bool blankQuotes) {
    std::string bytes = qv::cp1252::fromUtf8(text);
    for (char& c : bytes)
        if (c == '\r' || c == '\n' || (blankQuotes && c == '"')) c = ' ';
    return bytes;
}

std::string UpperCp1252(std::string bytes) {
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 'a' && b <= 'z') c = static_cast<char>(b - 32);
        else if (b >= 0xE0 && b != 0xF7 && b != 0xFF) c = static_cast<char>(b - 32);
        else if (b == 0x9A || b == 0x9C || b == 0x9E) c = static_cast<char>(b - 16);   // š œ ž
        else if (b == 0xFF) c = static_cast<char>(0x9F);                              // ÿ
    }
    return bytes;
}

}  // namespace exchange

namespace exchange {
std::string UpperText(std::string_view text) {
    return qv::cp1252::toUtf8(UpperCp1252(qv::cp1252::fromUtf8(text)));
}
}  // namespace exchange
