// Password hashes: round trip, salting, an independently computed value, and stored texts
// that must be refused.
#include "platform/crypto/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, VerifiesOnlyTheHashedPassword) {
    for (const char* password : {"secret", "", "Pässwörd", "with $ and spaces "}) {
        const std::string stored = qv::hashPassword(password);
        EXPECT_TRUE(qv::isPasswordHash(stored)) << stored;
        EXPECT_TRUE(qv::verifyPassword(password, stored)) << password;
        EXPECT_FALSE(qv::verifyPassword(std::string(password) + "x", stored)) << password;
    }
    EXPECT_FALSE(qv::verifyPassword("Secret", qv::hashPassword("secret")));
    EXPECT_FALSE(qv::verifyPassword("", qv::hashPassword("secret")));
}

TEST(PasswordHash, EqualPasswordsGetDifferentSalts) {
    const std::string first = qv::hashPassword("secret");
    const std::string second = qv::hashPassword("secret");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind("pbkdf2-sha256$", 0), 0u);
}

// Values from another PBKDF2-HMAC-SHA256 implementation, so the derivation and the text
// form are checked against something other than themselves.
TEST(PasswordHash, AcceptsAHashMadeElsewhere) {
    const std::string stored =
        "pbkdf2-sha256$1000$30313233343536373839616263646566$"
        "85c71ecaf3558fa3655d0a165b859e30370c1b12daf381741d91555feaa5cb23";
    EXPECT_TRUE(qv::verifyPassword("Pässwörd", stored));
    EXPECT_FALSE(qv::verifyPassword("Passwörd", stored));
    EXPECT_TRUE(qv::verifyPassword("",
        "pbkdf2-sha256$1000$30313233343536373839616263646566$"
        "d52a3016f73233c5a658a1399b0d6613a4b35a14eb424235a332df163429bd8e"));
}

TEST(PasswordHash, RefusesMalformedStoredTexts) {
    const std::string salt = "30313233343536373839616263646566";
    const std::string hash = "85c71ecaf3558fa3655d0a165b859e30370c1b12daf381741d91555feaa5cb23";
    const std::string malformed[] = {
        "",
        "secret",
        "pbkdf2-sha256$1000$" + salt,
        "pbkdf2-sha1$1000$" + salt + "$" + hash,
        "pbkdf2-sha256$1000$" + salt + "$" + hash + "$",
        "pbkdf2-sha256$$" + salt + "$" + hash,
        "pbkdf2-sha256$01000$" + salt + "$" + hash,
        "pbkdf2-sha256$-1000$" + salt + "$" + hash,
        "pbkdf2-sha256$1000x$" + salt + "$" + hash,
        "pbkdf2-sha256$1$" + salt + "$" + hash,                   // too few iterations to be ours
        "pbkdf2-sha256$99999999999$" + salt + "$" + hash,         // would run for hours
        "pbkdf2-sha256$1000$3031$" + hash,                        // salt too short
        "pbkdf2-sha256$1000$" + salt + "$" + hash.substr(2),      // hash too short
        "pbkdf2-sha256$1000$" + salt + "$" + hash + "00",         // hash too long
        "pbkdf2-sha256$1000$" + salt + "$" + hash.substr(1),      // odd number of digits
        "pbkdf2-sha256$1000$" + salt + "$" + "zz" + hash.substr(2),
        "PBKDF2-SHA256$1000$" + salt + "$" + hash,
    };
    for (const std::string& text : malformed) {
        EXPECT_FALSE(qv::isPasswordHash(text)) << text;
        EXPECT_FALSE(qv::verifyPassword("Pässwörd", text)) << text;
    }
}

}  // namespace
