// Reads and writes strings as older releases archived them: claim template texts and the legacy code
// files.
#include "quorvia/db/ArchivedText.h"

#include "platform/types/Cp1252.h"

#include <cstdint>
#include <limits>

namespace {

// Turns length-prefixed strings into UTF-8 and back. Reading goes through a ByteReader, which
// moves forward over the caller's bytes: nextString works out the length and whether the
// characters are 8 or 16 bits wide, and toUtf8 then converts the bytes from Windows-1252 or
// UTF-16. A file of many strings starts with a count, and is walked once as a check before its
// strings are handed out. Input that ends too early raises ArchivedTextError. Writing produces the
// 8-bit form.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Reads low byte first. A surrogate without its partner becomes U+FFFD, and an odd last byte is
// ignored.
std::string fromUtf16Le(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t at) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[at]) |
                                     (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const char32_t code = unit(at);
        // A pair needs four bytes from here, so the last one is checked before the second unit is
        // read.
        if (code >= 0xD800 && code < 0xDC00 && at + 3 < bytes.size()) {
            const char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // For example, D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                appendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        appendUtf8(out, code >= 0xD800 && code < 0xE000 ? char32_t(0xFFFD) : code);
    }
    return out;
}

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    // Puts the lowest byte first: 34 12 reads as 0x1234. The width must not exceed 8.
    std::uint64_t number(std::size_t width) {
        need(width);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += width;
        return value;
    }
    std::string_view take(std::uint64_t count) {
        // Compared with what is left rather than added to the position, so a huge length from the
        // file cannot overflow.
        if (count > left()) throw ArchivedTextError("The file ends before its text does.");
        const std::string_view part = bytes_.substr(at_, static_cast<std::size_t>(count));
        at_ += static_cast<std::size_t>(count);
        return part;
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    void need(std::size_t count) const {
        if (count > left()) throw ArchivedTextError("The file ends before its text does.");
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The length after the first 0xFF byte: 16 bits, or 0xFFFF and 32 bits, or 0xFFFFFFFF and 64 bits.
std::uint64_t longLength(ByteReader& reader, std::uint64_t sixteenBits) {
    // The largest value of each width means that a wider length follows; anything smaller is the
    // length itself.
    if (sixteenBits < 0xFFFF) return sixteenBits;
    const std::uint64_t thirtyTwoBits = reader.number(4);
    if (thirtyTwoBits < 0xFFFFFFFF) return thirtyTwoBits;
    return reader.number(8);
}

// The bytes are a view into the caller's data and must not outlive it.
struct ArchivedString {
    std::string_view bytes;
    bool wide = false;
};

ArchivedString nextString(ByteReader& reader) {
    bool wide = false;
    // Lengths below 255 fit into this one byte. The value 0xFF announces a longer length or the
    // marker for 16-bit characters.
    std::uint64_t length = reader.number(1);
    if (length == 0xFF) {
        const std::uint64_t sixteenBits = reader.number(2);
        if (sixteenBits == 0xFFFE) {
            // A text of 16-bit characters: its length follows in the same form, without a marker.
            wide = true;
            length = reader.number(1);
            if (length == 0xFF) length = longLength(reader, reader.number(2));
        } else {
            length = longLength(reader, sixteenBits);
        }
    }
    // The length counts characters of two bytes, so it is checked before the doubling below could
    // overflow.
    if (wide && length > std::numeric_limits<std::uint64_t>::max() / 2)
        throw ArchivedTextError("The file ends before its text does.");
    return {reader.take(wide ? length * 2 : length), wide};
}

std::string toUtf8(const ArchivedString& text) {
    return text.wide ? fromUtf16Le(text.bytes) : qv::cp1252::toUtf8(text.bytes);
}

std::uint64_t readCount(ByteReader& reader) {
    // Counts below 0xFFFF take two bytes; that value itself says that four more bytes hold the
    // count.
    std::uint64_t count = reader.number(2);
    if (count == 0xFFFF) count = reader.number(4);
    // Every string takes at least its length byte: a larger count cannot be true.
    if (count > reader.left()) throw ArchivedTextError("The file announces more entries than it holds.");
    return count;
}

}  // namespace

// Reads the first string and ignores whatever follows it.
std::string decodeArchivedText(std::string_view bytes) {
    ByteReader reader(bytes);
    return toUtf8(nextString(reader));
}

std::string encodeArchivedText(std::string_view text) {
    // The length written is that of the converted bytes, not of the UTF-8 text, which may be
    // longer.
    const std::string bytes = qv::cp1252::fromUtf8(text);
    const std::uint64_t length = bytes.size();
    std::string out;
    auto put = [&out](std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    if (length < 0xFF) {
        put(length, 1);
    } else if (length < 0xFFFE) {
        put(0xFF, 1);
        // A length of 300 is written as FF 2C 01. This form stops below 0xFFFE, because the reader
        // takes that value as the marker for 16-bit characters.
        put(length, 2);
    } else {
        put(0xFF, 1);
        put(0xFFFF, 2);
        put(length, 4);
    }
    return out + bytes;
}

std::size_t forEachArchivedString(std::string_view bytes, const std::function<void(std::string&&)>& each) {
    // The first pass reads every string without converting it, so a file that ends too early
    // throws before each has been called even once.
    ByteReader check(bytes);
    const std::uint64_t count = readCount(check);
    for (std::uint64_t i = 0; i < count; ++i) nextString(check);
    // A fresh reader starts over, and has to pass the count again to reach the first string.
    ByteReader reader(bytes);
    readCount(reader);
    for (std::uint64_t i = 0; i < count; ++i) each(toUtf8(nextString(reader)));
    return static_cast<std::size_t>(count);
}
