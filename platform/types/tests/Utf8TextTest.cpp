// Characters of UTF-8 text, not bytes: a letter of two or three bytes counts once and is never cut.
#include "platform/types/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CutCase {
    const char* text;
    std::size_t count;        // characters of text
    std::size_t take;
    const char* first;        // its first `take` characters
};

class Utf8Characters : public ::testing::TestWithParam<CutCase> {};

TEST_P(Utf8Characters, AreCountedAndCutWhole) {
    EXPECT_EQ(qv::utf8::characterCount(GetParam().text), GetParam().count);
    EXPECT_EQ(qv::utf8::firstCharacters(GetParam().text, GetParam().take), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Characters,
                         ::testing::Values(CutCase{"Doe", 3, 2, "Do"}, CutCase{"\xC3\x84rzte", 5, 1, "\xC3\x84"},
                                           CutCase{"\xE2\x82\xAC" "5", 2, 1, "\xE2\x82\xAC"},
                                           CutCase{"\xC3\xA9\xC3\xA9\xC3\xA9", 3, 2, "\xC3\xA9\xC3\xA9"},
                                           CutCase{"ab", 2, 5, "ab"}, CutCase{"abc", 3, 0, ""}, CutCase{"", 0, 1, ""}));

}  // namespace
