// ASCII case folding and comparing: letters outside A-Z and a-z, and the bytes of UTF-8 text, pass
// unchanged whatever the locale.
#include "platform/types/TextScan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using qv::textscan::asciiLower;
using qv::textscan::asciiLowered;
using qv::textscan::asciiUpper;
using qv::textscan::asciiUppered;
using qv::textscan::endsWithIgnoringCase;
using qv::textscan::findIgnoringCase;
using qv::textscan::lessIgnoringCase;
using qv::textscan::LessIgnoringCase;

// Holds the ASCII text helpers to one folding rule: folding case, testing an ending, searching and
// ordering must agree on which characters are equal. The folds are checked directly, the other
// functions through tables of cases. The last test uses the comparator in a std::set, where two
// names that differ only in case count as one key.
TEST(TextScan, FoldsOnlyAsciiLetters) {
    // A hex escape takes in as many hex digits as follow it. Here an 'r' ends it; a letter from a
    // to f there would need the literal split in two.
    EXPECT_EQ(asciiLowered("Claim-ID 7 \xC3\x84rzte"), "claim-id 7 \xC3\x84rzte");
    EXPECT_EQ(asciiUppered("claim-id 7 \xC3\xA4rzte"), "CLAIM-ID 7 \xC3\xA4RZTE");
    EXPECT_EQ(asciiUpper('@'), '@');
    // '[' comes right after 'Z', so a range one character too wide would turn it into '{'.
    EXPECT_EQ(asciiLower('['), '[');
}

struct EndCase {
    const char* text;
    const char* suffix;
    bool ends;
};

class EndsWithIgnoringCase : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndsWithIgnoringCase, ComparesTheTailOnly) {
    EXPECT_EQ(endsWithIgnoringCase(GetParam().text, GetParam().suffix), GetParam().ends);
}

// "zip" is shorter than ".zip", so the lengths must be compared before the tails. An empty suffix
// ends any text, even an empty one.
INSTANTIATE_TEST_SUITE_P(Names, EndsWithIgnoringCase,
                         ::testing::Values(EndCase{"backup.ZIP", ".zip", true}, EndCase{"claim.Qvc", ".QVC", true},
                                           EndCase{"zip", ".zip", false}, EndCase{"backup.zipx", ".zip", false},
                                           EndCase{"", "", true}, EndCase{"a.zip", "", true}));

// The place found counts from the start of the text, not from where the search began.
struct FindCase {
    const char* text;
    const char* pattern;
    std::size_t from;
    std::size_t at;
};

class FindIgnoringCase : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindIgnoringCase, FindsTheFirstPlaceFromTheStart) {
    EXPECT_EQ(findIgnoringCase(GetParam().text, GetParam().pattern, GetParam().from), GetParam().at);
}

constexpr std::size_t nowhere = std::string_view::npos;
// In "ab AB ab" a search from 4 passes over the match at 3 and gives 6. An empty pattern is found
// even at the end of the text (3 in "abc"), while a start beyond the end gives npos.
INSTANTIATE_TEST_SUITE_P(Texts, FindIgnoringCase,
                         ::testing::Values(FindCase{"NM1*IL*Doe", "il", 0, 4}, FindCase{"ab AB ab", "AB", 1, 3},
                                           FindCase{"ab AB ab", "AB", 4, 6}, FindCase{"abc", "abcd", 0, nowhere},
                                           FindCase{"abc", "C", 3, nowhere}, FindCase{"abc", "", 3, 3},
                                           FindCase{"abc", "a", 9, nowhere}));

struct OrderCase {
    const char* a;
    const char* b;
    bool less;
};

class LessIgnoringCaseOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LessIgnoringCaseOrder, OrdersAsIfBothWereLowerCase) {
    EXPECT_EQ(lessIgnoringCase(GetParam().a, GetParam().b), GetParam().less);
}

// Equal names are tried both ways round and neither may be less, or a sorted container would keep
// them as two keys. A name that begins another comes first: "Claim" before "claims".
INSTANTIATE_TEST_SUITE_P(Names, LessIgnoringCaseOrder,
                         ::testing::Values(OrderCase{"Apple", "banana", true}, OrderCase{"banana", "Apple", false},
                                           OrderCase{"PATIENT", "patient", false}, OrderCase{"patient", "PATIENT", false},
                                           OrderCase{"Claim", "claims", true}, OrderCase{"claims", "Claim", false},
                                           // '_' lies between the upper and lower case letters; folded, it
                                           // comes before every letter
                                           OrderCase{"Z", "_", false}, OrderCase{"_", "Z", true}));

TEST(TextScan, ASetOrderedIgnoringCaseHoldsOneOfEachNameAndFindsItInAnyCase) {
    const std::set<std::string, LessIgnoringCase> names{"Patient Table", "PATIENT TABLE", "Claim Table"};
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(*names.begin(), "Claim Table");
    // Looking up by string_view compiles only because the comparator is transparent; no
    // std::string is built for the key.
    EXPECT_NE(names.find(std::string_view("patient table")), names.end());
    EXPECT_EQ(names.find(std::string_view("patient")), names.end());
}
