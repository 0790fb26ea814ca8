// Reads the outside text files of an import line by line, as UTF-8 or else Windows-1252.
#include "qvimpexp/core/ImportFile.h"

#include "qvimpexp/core/ImportError.h"

#include "platform/types/Cp1252.h"

#include <array>

namespace {

// Opening a file takes two passes: the constructor scans the bytes to settle encoding and size and
// to refuse unusable content, then rewinds, and ReadLine goes through the same stream again.
// ReadLine, AtEnd and the progress count share that one stream position. The encoding is fixed
// before the first line is read, so it cannot change midway.
const char* const kSource = "ImportFile";

// Checks UTF-8 across chunk boundaries: shortest forms only, no surrogates, nothing above
// U+10FFFF.
class Utf8Check {
public:
    // low_ and high_ bound only the next continuation byte. After E0 it must be A0 to BF, so the
    // overlong E0 80 80 fails; after ED it may be at most 9F, which keeps surrogates out. Later
    // bytes get the plain range 80 to BF back. One failure is final.
    void Add(unsigned char byte) {
        if (!valid_) return;
        if (pending_ == 0) {
            if (byte < 0x80) return;
            if (byte >= 0xC2 && byte <= 0xDF) { pending_ = 1; low_ = 0x80; high_ = 0xBF; return; }
            if (byte >= 0xE0 && byte <= 0xEF) {
                pending_ = 2;
                low_ = byte == 0xE0 ? 0xA0 : 0x80;
                high_ = byte == 0xED ? 0x9F : 0xBF;
                return;
            }
            if (byte >= 0xF0 && byte <= 0xF4) {
                pending_ = 3;
                low_ = byte == 0xF0 ? 0x90 : 0x80;
                high_ = byte == 0xF4 ? 0x8F : 0xBF;
                return;
            }
            valid_ = false;
            return;
        }
        if (byte < low_ || byte > high_) {
            valid_ = false;
            return;
        }
        --pending_;
        low_ = 0x80;
        high_ = 0xBF;
    }
    // A character still waiting for bytes at the end of the file makes the whole file
    // Windows-1252.
    bool Valid() const { return valid_ && pending_ == 0; }

private:
    bool valid_ = true;
    int pending_ = 0;
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

}  // namespace

ImportFile::ImportFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    in_.open(path, std::ios::binary);
    std::error_code ec;
    if (!in_ || std::filesystem::is_directory(path, ec)) {
        throw ImportError(ImportErrorNumber::FileNotFound, kSource, "File not found: " + name);
    }
    Utf8Check check;
    std::array<char, 65536> chunk{};
    std::uint64_t offset = 0;
    unsigned char first[3] = {0, 0, 0};
    while (in_) {
        in_.read(chunk.data(), chunk.size());
        const auto got = static_cast<std::size_t>(in_.gcount());
        for (std::size_t i = 0; i < got; ++i, ++offset) {
            const auto byte = static_cast<unsigned char>(chunk[i]);
            if (offset < 3) first[offset] = byte;
            if (byte == 0) {
                throw ImportError(ImportErrorNumber::UnreadableFile, kSource,
                                  "The file " + name + " holds NUL bytes: it is UTF-16 or not a text file. "
                                  "Save it as plain text (UTF-8 or Windows-1252) and try again.");
            }
            check.Add(byte);
        }
    }
    size_ = offset;
    // UTF-16 text without a single zero byte gets through the loop above, so its byte order mark
    // is tested too.
    if (size_ >= 2 && ((first[0] == 0xFF && first[1] == 0xFE) || (first[0] == 0xFE && first[1] == 0xFF))) {
        throw ImportError(ImportErrorNumber::UnreadableFile, kSource,
                          "The file " + name + " is UTF-16 text. Save it as plain text (UTF-8 or Windows-1252) "
                          "and try again.");
    }
    utf8_ = check.Valid();
    // Reading to the end leaves the fail bit set, and seekg does nothing until it is cleared.
    in_.clear();
    in_.seekg(0);
    if (utf8_ && size_ >= 3 && first[0] == 0xEF && first[1] == 0xBB && first[2] == 0xBF) {
        in_.seekg(3);
        bytesRead_ = 3;
    }
    if (!in_) throw ImportError(ImportErrorNumber::FileNotFound, kSource, "File not found: " + name);
}

int ImportFile::NextByte() {
    const int byte = in_.get();
    if (byte != std::char_traits<char>::eof()) ++bytesRead_;
    return byte;
}

int ImportFile::PeekByte() {
    return in_.peek();
}

bool ImportFile::AtEnd() {
    return PeekByte() == std::char_traits<char>::eof();
}

bool ImportFile::ReadLine(std::string& line) {
    line.clear();
    // Testing before reading means a closing line end adds no empty line: A LF gives one line, A
    // LF LF gives A and an empty one.
    if (AtEnd()) return false;
    for (int byte = NextByte(); byte != std::char_traits<char>::eof(); byte = NextByte()) {
        if (byte == '\r') {
            if (PeekByte() == '\n') NextByte();
            break;
        }
        if (byte == '\n') break;
        line.push_back(static_cast<char>(byte));
    }
    // The split can come before the conversion because CR and LF are the same single bytes in both
    // encodings.
    if (!utf8_) line = qv::cp1252::toUtf8(line);
    return true;
}
