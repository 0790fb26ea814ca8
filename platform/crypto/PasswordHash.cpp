// PBKDF2-HMAC-SHA256 over OpenSSL's SHA-256; the text form carries its own parameters so that
// the iteration count can grow without making older hashes unreadable.
#include "platform/crypto/PasswordHash.h"

// The derivation keeps SHA-256 states by value, which only the low-level digest calls allow;
// OpenSSL 3 marks them deprecated but keeps them (see derive).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <charconv>
#include <cstring>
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

void digestOrThrow(int result) {
    if (result != 1) throw CryptoError("The password hash could not be computed.");
}

// PBKDF2-HMAC-SHA256 (RFC 8018) for its one output block. OpenSSL's PKCS5_PBKDF2_HMAC copies
// a digest context, with an allocation, twice an iteration: three times slower than this here,
// and fifty times slower under the address sanitizer, where every test that sets a password
// would crawl. The HMAC's inner and outer states are kept and copied by value instead. The
// tests check the result against values from another implementation.
std::array<unsigned char, HashBytes> derive(std::string_view password, const unsigned char* salt,
                                            std::size_t saltSize, int iterations) {
    static_assert(HashBytes == SHA256_DIGEST_LENGTH);
    std::array<unsigned char, SHA256_CBLOCK> key{};
    if (password.size() > key.size()) {
        SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key.data());
    } else if (!password.empty()) {
        std::memcpy(key.data(), password.data(), password.size());
    }
    SHA256_CTX inner;
    SHA256_CTX outer;
    std::array<unsigned char, SHA256_CBLOCK> pad{};
    for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = key[i] ^ 0x36;
    digestOrThrow(SHA256_Init(&inner));
    digestOrThrow(SHA256_Update(&inner, pad.data(), pad.size()));
    for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = key[i] ^ 0x5c;
    digestOrThrow(SHA256_Init(&outer));
    digestOrThrow(SHA256_Update(&outer, pad.data(), pad.size()));

    std::array<unsigned char, HashBytes> link{};   // U(i) of the RFC
    std::array<unsigned char, HashBytes> out{};
    SHA256_CTX work = inner;
    const unsigned char blockIndex[4] = {0, 0, 0, 1};
    digestOrThrow(SHA256_Update(&work, salt, saltSize));
    digestOrThrow(SHA256_Update(&work, blockIndex, sizeof blockIndex));
    for (int round = 0; round < iterations; ++round) {
        if (round > 0) {
            work = inner;
            digestOrThrow(SHA256_Update(&work, link.data(), link.size()));
        }
        digestOrThrow(SHA256_Final(link.data(), &work));
        work = outer;
        digestOrThrow(SHA256_Update(&work, link.data(), link.size()));
        digestOrThrow(SHA256_Final(link.data(), &work));
        for (std::size_t i = 0; i < out.size(); ++i) out[i] ^= link[i];
    }
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(pad.data(), pad.size());
    OPENSSL_cleanse(link.data(), link.size());
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(&work, sizeof work);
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

bool isOutdatedPasswordHash(std::string_view stored) {
    const auto parsed = parse(stored);
    return parsed && parsed->iterations < Iterations;
}

}  // namespace qv
