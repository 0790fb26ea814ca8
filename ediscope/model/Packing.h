// The packed form of the model's values: numbers as variable-length integers, texts with their
// length first. Internal to the model (the claim list's packed claims, the repeated-claim check).
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ediscope::model {

// Writes into the text's own room, made ahead (a claim packs a few hundred numbers, and a check
// of the room for each byte cost more than the packing); finish() cuts the text to what was written.
class Packer {
public:
    explicit Packer(std::string& out) : out_(out), used_(out.size()) {}

    void number(std::uint64_t value) {
        char* at = room(10);
        std::size_t size = 0;
        while (value >= 0x80) {
            at[size++] = static_cast<char>((value & 0x7F) | 0x80);
            value >>= 7;
        }
        at[size++] = static_cast<char>(value);
        used_ += size;
    }
    void put(std::string_view text) {
        number(text.size());
        bytes(text.data(), text.size());
    }
    // Small amounts of either sign stay short.
    void signedNumber(std::int64_t value) {
        number((static_cast<std::uint64_t>(value) << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0));
    }
    void put(qv::Currency amount) { signedNumber(amount.raw()); }
    void put(std::int32_t value) { signedNumber(value); }
    void put(double value) {
        // Most counts are zero, and most others small whole numbers; any other keeps every bit.
        if (value == 0.0 && !std::signbit(value)) {
            byte(0);
            return;
        }
        if (value >= 1.0 && value <= 4294967295.0 && value == std::floor(value)) {
            byte(2);
            number(static_cast<std::uint64_t>(value));
            return;
        }
        byte(1);
        char bits[sizeof value];
        std::memcpy(bits, &value, sizeof value);
        bytes(bits, sizeof bits);
    }
    void put(const qv::DateValue& date) {
        std::uint64_t packed = static_cast<std::uint64_t>(date.year());
        packed = packed * 13 + static_cast<std::uint64_t>(date.month());
        packed = packed * 32 + static_cast<std::uint64_t>(date.day());
        packed = packed * 24 + static_cast<std::uint64_t>(date.hour());
        packed = packed * 60 + static_cast<std::uint64_t>(date.minute());
        packed = packed * 60 + static_cast<std::uint64_t>(date.second());
        number(packed);
    }
    void put(const std::optional<qv::DateValue>& date) {
        byte(date ? 1 : 0);
        if (date) put(*date);
    }
    void flag(bool value) { byte(value ? 1 : 0); }

    template <class T, class Set>
    void field(const T& current, Set&&) {
        put(current);
    }

    // The text's size once finished.
    std::size_t size() const { return used_; }
    // The text holds what was packed, and nothing after it.
    void finish() { out_.resize(used_); }

private:
    char* room(std::size_t count) {
        if (out_.size() - used_ < count) grow(count);
        return out_.data() + used_;
    }
    // Apart from room(), which stays small enough to be made inline.
    [[gnu::noinline]] void grow(std::size_t count) {
        out_.resize(std::max(out_.capacity(), 2 * (used_ + count)));
    }
    void byte(char value) {
        *room(1) = value;
        ++used_;
    }
    void bytes(const char* data, std::size_t count) {
        if (count == 0) return;
        std::memcpy(room(count), data, count);
        used_ += count;
    }

    std::string& out_;
    std::size_t used_;
};

class Unpacker {
public:
    explicit Unpacker(std::string_view in) : in_(in) {}

    std::uint64_t number() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const auto byte = static_cast<unsigned char>(take(1)[0]);
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        throw std::logic_error("a packed claim payment is damaged");
    }
    std::int64_t signedNumber() {
        const std::uint64_t zigzag = number();
        return static_cast<std::int64_t>((zigzag >> 1) ^ (~(zigzag & 1) + 1));
    }
    bool flag() { return take(1)[0] != 0; }
    std::string_view text() { return take(static_cast<std::size_t>(number())); }
    void skipText() { text(); }

    template <class T>
    T get();

    template <class T, class Set>
    void field(const T&, Set&& set) {
        set(get<T>());
    }

    bool atEnd() const { return at_ == in_.size(); }

private:
    std::string_view take(std::size_t count) {
        if (count > in_.size() - at_) throw std::logic_error("a packed claim payment is damaged");
        const std::string_view piece = in_.substr(at_, count);
        at_ += count;
        return piece;
    }

    std::string_view in_;
    std::size_t at_ = 0;
};

template <>
inline std::string Unpacker::get<std::string>() {
    return std::string(text());
}
template <>
inline qv::Currency Unpacker::get<qv::Currency>() {
    return qv::Currency::fromRaw(signedNumber());
}
template <>
inline std::int32_t Unpacker::get<std::int32_t>() {
    return static_cast<std::int32_t>(signedNumber());
}
template <>
inline double Unpacker::get<double>() {
    const auto form = static_cast<unsigned char>(take(1)[0]);
    if (form == 0) return 0.0;
    if (form == 2) return static_cast<double>(number());
    if (form != 1) throw std::logic_error("a packed claim payment is damaged");
    double value = 0.0;
    std::memcpy(&value, take(sizeof value).data(), sizeof value);
    return value;
}
template <>
inline qv::DateValue Unpacker::get<qv::DateValue>() {
    std::uint64_t packed = number();
    const auto part = [&packed](std::uint64_t base) {
        const auto value = static_cast<int>(packed % base);
        packed /= base;
        return value;
    };
    const int second = part(60);
    const int minute = part(60);
    const int hour = part(24);
    const int day = part(32);
    const int month = part(13);
    const std::optional<qv::DateValue> date =
        qv::DateValue::fromParts(static_cast<int>(packed), month, day, hour, minute, second);
    if (!date) throw std::logic_error("a packed claim payment is damaged");
    return *date;
}
template <>
inline std::optional<qv::DateValue> Unpacker::get<std::optional<qv::DateValue>>() {
    if (!flag()) return std::nullopt;
    return get<qv::DateValue>();
}

}  // namespace ediscope::model
