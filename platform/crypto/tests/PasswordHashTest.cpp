// Password hashes: round trip, salting, an independently computed value, and stored texts
// that must be refused.
#include "platform/crypto/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

// Each hash at the full count takes a noticeable fraction of a second: the round trips are
// few, and the variety of passwords is covered by the hashes made elsewhere below.
TEST(PasswordHash, NewHashesCarryTheCurrentCountAndVerifyOnlyTheirPassword) {
    const std::string stored = qv::hashPassword("Pässwörd with $");
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$600000$", 0), 0u) << stored;
    EXPECT_TRUE(qv::isPasswordHash(stored)) << stored;
    EXPECT_TRUE(qv::verifyPassword("Pässwörd with $", stored));
    // Once proven, the password is remembered; another must still fail.
    EXPECT_FALSE(qv::verifyPassword("pässwörd with $", stored));
    EXPECT_TRUE(qv::verifyPassword("Pässwörd with $", stored));
}

TEST(PasswordHash, EqualPasswordsGetDifferentSalts) {
    const std::string first = qv::hashPassword("secret");
    const std::string second = qv::hashPassword("secret");
    EXPECT_NE(first, second);
}

// Values from another PBKDF2-HMAC-SHA256 implementation, so the derivation and the text
// form are checked against something other than themselves. The count is the stored one:
// 100,000 is what earlier releases wrote.
struct MadeElsewhere {
    const char* password;
    const char* other;   // close to password, and refused
    const char* stored;
};
class PasswordHashMadeElsewhere : public ::testing::TestWithParam<MadeElsewhere> {};

TEST_P(PasswordHashMadeElsewhere, VerifiesWithItsOwnCount) {
    EXPECT_TRUE(qv::isPasswordHash(GetParam().stored));
    EXPECT_TRUE(qv::verifyPassword(GetParam().password, GetParam().stored));
    EXPECT_FALSE(qv::verifyPassword(GetParam().other, GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, PasswordHashMadeElsewhere,
    ::testing::Values(
        MadeElsewhere{"Pässwörd", "Passwörd", "pbkdf2-sha256$1000$30313233343536373839616263646566$"
                                  "85c71ecaf3558fa3655d0a165b859e30370c1b12daf381741d91555feaa5cb23"},
        MadeElsewhere{"", " ", "pbkdf2-sha256$1000$30313233343536373839616263646566$"
                          "d52a3016f73233c5a658a1399b0d6613a4b35a14eb424235a332df163429bd8e"},
        MadeElsewhere{"with $ and spaces ", "with $ and spaces", "pbkdf2-sha256$1000$30313233343536373839616263646566$"
                                            "10b61cd00ac5bac759014c287e103c0e4673be152d04c1e7a5932bd0d5f88dde"},
        MadeElsewhere{"secret", "Secret", "pbkdf2-sha256$1000$30313233343536373839616263646566$"
                                "b622961f2e0500609613c827e86b4a85ac43d8e79e0145165c54ffa7569a365f"},
        MadeElsewhere{"Pässwörd", "pässwörd", "pbkdf2-sha256$100000$30313233343536373839616263646566$"
                                  "7f01259ce13664f4a40031a9dbe15f9a4e44f3c95bd0d9ee19ad3a670ee16797"},
        // A password as long as a SHA-256 block, one longer (its key is hashed first), a short salt.
        MadeElsewhere{"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                      "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                      "pbkdf2-sha256$1000$30313233343536373839616263646566$"
                      "eeaeef6cf9941fe1898e34b053e26e319b17b35b0776b8e38f0bfd0206b76d91"},
        MadeElsewhere{"Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-",
                      "Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic-Clinic",
                      "pbkdf2-sha256$1000$30313233343536373839616263646566$"
                      "5af21a283be3bc4c98a455470efe87d83675a164d2162df3edb4b250417d5db0"},
        MadeElsewhere{"Clinic42", "Clinic43", "pbkdf2-sha256$1000$3031323334353637$"
                                              "496b1cca10937e2388fcecdae16a7fa07f774126a865980f8aceea7e43d79fd9"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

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

// Only the count decides: a stored text of ours with fewer iterations than today's is to be
// made again; as many or more, or no hash at all, is not.
TEST(PasswordHash, OutdatedMeansAHashOfOursWithFewerIterationsThanToday) {
    const std::string rest = "$30313233343536373839616263646566$"
                             "85c71ecaf3558fa3655d0a165b859e30370c1b12daf381741d91555feaa5cb23";
    const struct {
        std::string stored;
        bool outdated;
    } cases[] = {
        {"pbkdf2-sha256$1000" + rest, true},
        {"pbkdf2-sha256$100000" + rest, true},
        {"pbkdf2-sha256$599999" + rest, true},
        {"pbkdf2-sha256$600000" + rest, false},
        {"pbkdf2-sha256$1000000" + rest, false},
        {"pbkdf2-sha256$999" + rest, false},   // not a hash of ours at all
        {"Secret", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::isOutdatedPasswordHash(c.stored), c.outdated) << c.stored;
    }
}

}  // namespace
