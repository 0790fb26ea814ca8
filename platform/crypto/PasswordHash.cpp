// PBKDF2-HMAC-SHA256 through OpenSSL; the text form carries its own parameters so that
// the iteration count can grow without making older hashes unreadable.
#include "platform/crypto/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <mutex>
#include <optional>
#include <vector>

namespace qv {
namespace {

constexpr std::string_view Scheme = "pbkdf2-sha256";
// The count new hashes get; hashes made with 100,000 by earlier releases still verify.
constexpr int Iterations = 600000;
constexpr std::size_t SaltBytes = 16;
constexpr std::size_t HashBytes = 32;
// Bounds for a stored text: a tampered file must not make verification run for hours,
// and a count too low to be ours is not accepted as a hash.
constexpr long MinIterations = 1000;
constexpr long MaxIterations = 10000000;
constexpr std::size_t MinSaltBytes = 8;
constexpr std::size_t MaxSaltBytes = 64;

struct ParsedHash {
    int iterations = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

std::string toHex(const unsigned char* bytes, std::size_t count) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0x0f];
    }
    return text;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;   // upper case is not what we write, so it is not accepted either
}

std::optional<std::vector<unsigned char>> fromHex(std::string_view text) {
    if (text.empty() || text.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

std::optional<ParsedHash> parse(std::string_view text) {
    std::array<std::string_view, 4> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t end = text.find('$');
        if (i + 1 < fields.size()) {
            if (end == std::string_view::npos) return std::nullopt;
            fields[i] = text.substr(0, end);
            text.remove_prefix(end + 1);
        } else {
            if (end != std::string_view::npos) return std::nullopt;
            fields[i] = text;
        }
    }
    if (fields[0] != Scheme) return std::nullopt;

    long iterations = 0;
    const auto [end, error] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), iterations);
    if (error != std::errc() || end != fields[1].data() + fields[1].size() || fields[1].front() == '0') {
        return std::nullopt;
    }
    if (iterations < MinIterations || iterations > MaxIterations) return std::nullopt;

    auto salt = fromHex(fields[2]);
    auto hash = fromHex(fields[3]);
    if (!salt || salt->size() < MinSaltBytes || salt->size() > MaxSaltBytes) return std::nullopt;
    if (!hash || hash->size() != HashBytes) return std::nullopt;
    return ParsedHash{static_cast<int>(iterations), std::move(*salt), std::move(*hash)};
}

std::array<unsigned char, HashBytes> derive(std::string_view password, const unsigned char* salt,
                                            std::size_t saltSize, int iterations) {
    std::array<unsigned char, HashBytes> out{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(saltSize),
                          iterations, EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1) {
        throw CryptoError("The password hash could not be computed.");
    }
    return out;
}

// Start-up opens the same database several times with the same password (the check, the
// upgrade's look at the schema level, the program's connection), and each open would pay the
// slow derivation again. A password proven against a stored text is remembered for the
// process as an HMAC under a random key of the process, never in clear. A wrong password is
// never remembered: every guess pays the whole derivation.
class ProvenPasswords {
public:
    bool contains(std::string_view stored, std::string_view password) {
        std::lock_guard lock(mutex_);
        if (!keyed()) return false;
        const Tag tag = tagOf(password);
        for (const Entry& entry : entries_) {
            if (entry.stored == stored && CRYPTO_memcmp(entry.tag.data(), tag.data(), tag.size()) == 0) return true;
        }
        return false;
    }
    void add(std::string_view stored, std::string_view password) {
        std::lock_guard lock(mutex_);
        if (!keyed()) return;
        if (entries_.size() >= Capacity) entries_.erase(entries_.begin());
        entries_.push_back({std::string(stored), tagOf(password)});
    }

private:
    using Tag = std::array<unsigned char, HashBytes>;
    struct Entry {
        std::string stored;
        Tag tag;
    };
    static constexpr std::size_t Capacity = 16;

    // Without random bytes for a key nothing is remembered, and every check derives.
    bool keyed() {
        if (!keyTried_) {
            keyTried_ = true;
            keyed_ = RAND_bytes(key_.data(), static_cast<int>(key_.size())) == 1;
        }
        return keyed_;
    }
    Tag tagOf(std::string_view password) const {
        Tag tag{};
        unsigned int length = 0;
        if (HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
                 reinterpret_cast<const unsigned char*>(password.data()), password.size(), tag.data(),
                 &length) == nullptr ||
            length != tag.size()) {
            throw CryptoError("The password hash could not be computed.");
        }
        return tag;
    }

    std::mutex mutex_;
    std::array<unsigned char, 32> key_{};
    bool keyTried_ = false;
    bool keyed_ = false;
    std::vector<Entry> entries_;
};

ProvenPasswords& provenPasswords() {
    static ProvenPasswords proven;
    return proven;
}

}  // namespace

std::string hashPassword(std::string_view password) {
    std::array<unsigned char, SaltBytes> salt{};
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
        throw CryptoError("No random bytes are available for a password salt.");
    }
    const auto hash = derive(password, salt.data(), salt.size(), Iterations);
    std::string text(Scheme);
    text += '$';
    text += std::to_string(Iterations);
    text += '$';
    text += toHex(salt.data(), salt.size());
    text += '$';
    text += toHex(hash.data(), hash.size());
    return text;
}

bool verifyPassword(std::string_view password, std::string_view stored) {
    const auto parsed = parse(stored);
    if (!parsed) return false;
    if (provenPasswords().contains(stored, password)) return true;
    const auto hash = derive(password, parsed->salt.data(), parsed->salt.size(), parsed->iterations);
    if (CRYPTO_memcmp(hash.data(), parsed->hash.data(), hash.size()) != 0) return false;
    provenPasswords().add(stored, password);
    return true;
}

bool isPasswordHash(std::string_view text) {
    return parse(text).has_value();
}

}  // namespace qv
