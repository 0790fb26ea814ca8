// The suite's password-keyed byte cipher for stored passwords; the same call enciphers and deciphers.
#include "shared/Encryption.h"

#include "platform/messages/MessageService.h"
#include "platform/settings/SettingsStore.h"

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace {

constexpr const char* KeySettingPath = "SOFTWARE\\Orvel Consulting\\Shared\\Encryption";
constexpr std::size_t BlockSize = 32767;

// UTF-8 to UTF-16 code units; a byte that is no UTF-8 stands for itself, as Windows-1252
// keys typed on older systems did for their Latin letters.
std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (!valid) {
            out.push_back(c);
            ++i;
            continue;
        }
        char32_t point = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (point >= 0x10000) {
            point -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(point));
        }
        i += length;
    }
    return out;
}

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::system_error fileError(const std::string& what) {
    return std::system_error(errno, std::generic_category(), what);
}

}  // namespace

CEncryption::CEncryption() {
    const qv::SettingsStore machine(qv::SettingsRoot::LocalMachine);
    const auto stored = machine.read(KeySettingPath, "DefaultKey");
    const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    m_password = text && !text->empty() ? *text : BuiltInKey;
}

bool CEncryption::LoadKey(const char* member) {
    const std::u16string units = toUtf16(m_password);
    // The stored form was made with one message per byte for these keys and the byte left as
    // it was; one message and no result keeps a half-made value out of the store.
    if (units.empty() || units.size() > MaxKeyLength) {
        qv::showMemberError(member, std::invalid_argument(units.empty() ? "The key is empty."
                                                                        : "The key is longer than 64 characters."));
        return false;
    }
    m_key.clear();
    for (const char16_t unit : units) {
        m_key.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        m_key.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    m_position = 0;
    return true;
}

void CEncryption::EncryptByte(std::uint8_t& byte) {
    const std::size_t last = m_key.size() - 1;
    byte ^= m_key[m_position];
    // A 64-character key keeps this product within 16 bits: 255 * 127.
    byte ^= static_cast<std::uint8_t>((m_key[m_position] * m_position) & 0xFF);
    if (m_position < last) {
        m_key[m_position] = static_cast<std::uint8_t>(m_key[m_position] + m_key[m_position + 1]);
        ++m_position;
    } else {
        m_key[m_position] = static_cast<std::uint8_t>(m_key[1 % m_key.size()] + m_key[m_position]);
        m_position = 1 % m_key.size();
    }
}

std::u16string CEncryption::EncryptString(const std::u16string& strIn) {
    if (strIn.empty() || !LoadKey("EncryptString")) return {};
    std::u16string out;
    out.reserve(strIn.size());
    for (const char16_t unit : strIn) {
        std::uint8_t low = static_cast<std::uint8_t>(unit & 0xFF);
        std::uint8_t high = static_cast<std::uint8_t>(unit >> 8);
        EncryptByte(low);
        EncryptByte(high);
        out.push_back(static_cast<char16_t>(low | (high << 8)));
    }
    return out;
}

std::string CEncryption::EncryptStringAscii(std::string_view strIn) {
    if (strIn.empty() || !LoadKey("EncryptStringAscii")) return {};
    std::string out(strIn);
    for (char& c : out) {
        auto byte = static_cast<std::uint8_t>(c);
        EncryptByte(byte);
        c = static_cast<char>(byte);
    }
    return out;
}

std::size_t CEncryption::ReadFile(std::FILE* file, std::vector<std::uint8_t>& buffer, std::size_t maximum,
                                  std::uint64_t& remaining) {
    // The last block takes one byte more rather than leave a block of one.
    const std::size_t length = remaining == 0 ? 0 : remaining <= maximum + 1 ? remaining : maximum;
    buffer.resize(length);
    if (length != 0 && std::fread(buffer.data(), 1, length, file) != length) {
        throw fileError("Cannot read " + m_inputFileName);
    }
    remaining -= length;
    return length;
}

void CEncryption::EncryptFile() {
    try {
        if (!LoadKey("EncryptFile")) return;
        File input(std::fopen(m_inputFileName.c_str(), "rb"));
        if (!input) throw fileError("Cannot open " + m_inputFileName);
        if (std::fseek(input.get(), 0, SEEK_END) != 0) throw fileError("Cannot read " + m_inputFileName);
        const long length = std::ftell(input.get());
        if (length < 0 || std::fseek(input.get(), 0, SEEK_SET) != 0) throw fileError("Cannot read " + m_inputFileName);
        std::remove(m_outputFileName.c_str());
        File output(std::fopen(m_outputFileName.c_str(), "wb"));
        if (!output) throw fileError("Cannot create " + m_outputFileName);

        float share = 0.0f;
        if (FileProgress) FileProgress(share);
        std::uint64_t remaining = static_cast<std::uint64_t>(length);
        std::uint64_t done = 0;
        std::vector<std::uint8_t> block;
        while (true) {
            std::size_t got = 0;
            try {
                got = ReadFile(input.get(), block, BlockSize, remaining);
            } catch (const std::exception& error) {
                qv::showMemberError("ReadFile", error);
                got = 0;
            }
            if (got == 0) break;
            for (std::uint8_t& byte : block) EncryptByte(byte);
            if (std::fwrite(block.data(), 1, got, output.get()) != got) throw fileError("Cannot write " + m_outputFileName);
            done += got;
            share = static_cast<float>(static_cast<double>(done) / static_cast<double>(length));
            if (FileProgress) FileProgress(share);
        }
        if (std::fclose(output.release()) != 0) throw fileError("Cannot write " + m_outputFileName);
    } catch (const std::exception& error) {
        qv::showMemberError("EncryptFile", error);
    }
}
