// Tests of the positional edits, searches and field extraction of CStringTools.
#include "quorvia/base/StringTools.h"

#include <gtest/gtest.h>

namespace {

struct EditCase {
    const char* name;
    const char* text;
    int position;
    int count;  // unused by InsertAt
    const char* insert;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const EditCase& c) {
    return out << c.name;
}

class StringToolsInsertAt : public ::testing::TestWithParam<EditCase> {};

TEST_P(StringToolsInsertAt, InsertsAndPadsPastTheEnd) {
    CStringTools text(GetParam().text);
    EXPECT_EQ(text.InsertAt(GetParam().position, GetParam().insert), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringToolsInsertAt, ::testing::Values(
    EditCase{"middle", "AB", 1, 0, "X", "AXB"},
    EditCase{"start", "AB", 0, 0, "XY", "XYAB"},
    EditCase{"atEnd", "AB", 2, 0, "X", "ABX"},
    EditCase{"pastEndPads", "AB", 5, 0, "X", "AB   X"},
    EditCase{"emptyTextPastEndChangesNothing", "AB", 5, 0, "", "AB"},
    EditCase{"intoEmpty", "", 2, 0, "X", "  X"},
    EditCase{"negativeCountsAsStart", "AB", -3, 0, "X", "XAB"}));

class StringToolsDeleteAt : public ::testing::TestWithParam<EditCase> {};

TEST_P(StringToolsDeleteAt, RemovesUpToTheEnd) {
    CStringTools text(GetParam().text);
    EXPECT_EQ(text.DeleteAt(GetParam().position, GetParam().count), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringToolsDeleteAt, ::testing::Values(
    EditCase{"middle", "ABCDE", 1, 2, "", "ADE"},
    EditCase{"zeroCount", "ABCDE", 1, 0, "", "ABCDE"},
    EditCase{"negativeCountToEnd", "ABCDE", 2, -1, "", "AB"},
    EditCase{"countPastEnd", "ABCDE", 3, 99, "", "ABC"},
    EditCase{"countReachesEnd", "ABCDE", 3, 2, "", "ABC"},
    EditCase{"positionAtEnd", "ABCDE", 5, 1, "", "ABCDE"},
    EditCase{"positionPastEnd", "ABCDE", 9, 1, "", "ABCDE"},
    EditCase{"hugeCount", "ABCDE", 1, 2147483647, "", "A"}));

class StringToolsReplaceAt : public ::testing::TestWithParam<EditCase> {};

TEST_P(StringToolsReplaceAt, DeletesThenInserts) {
    CStringTools text(GetParam().text);
    EXPECT_EQ(text.ReplaceAt(GetParam().position, GetParam().count, GetParam().insert), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringToolsReplaceAt, ::testing::Values(
    EditCase{"sameLength", "ABCDE", 1, 2, "xy", "AxyDE"},
    EditCase{"longer", "ABCDE", 4, 1, "xyz", "ABCDxyz"},
    EditCase{"restOfText", "ABCDE", 2, -1, "!", "AB!"},
    EditCase{"pastEndPads", "AB", 4, 1, "X", "AB  X"}));

TEST(StringToolsEdit, ReturnsItselfSoEditsChain) {
    CStringTools text("ABC");
    text.InsertAt(3, "D").DeleteAt(0, 1).ReplaceAt(0, 1, "b");
    EXPECT_EQ(text, "bCD");
}

TEST(StringToolsFind, FindsFromTheStartPosition) {
    CStringTools text("a*b*c");
    EXPECT_EQ(text.FindChar('*', 0), 1);
    EXPECT_EQ(text.FindChar('*', 1), 1);
    EXPECT_EQ(text.FindChar('*', 2), 3);
    EXPECT_EQ(text.FindChar('*', 4), -1);
    EXPECT_EQ(text.FindChar('*', 99), -1);
    EXPECT_EQ(text.FindChar('*', -5), 1);
    EXPECT_EQ(text.FindChar('z', 0), -1);

    EXPECT_EQ(text.FindText("b*", 0), 2);
    EXPECT_EQ(text.FindText("b*", 3), -1);
    EXPECT_EQ(text.FindText("a*b*c", 0), 0);
    EXPECT_EQ(text.FindText("a*b*cd", 0), -1);
    EXPECT_EQ(text.FindText("", 0), -1);
    EXPECT_EQ(text.FindText("c", 99), -1);
}

struct ReplaceCase {
    const char* text;
    const char* search;
    const char* replacement;
    bool all;
    int replaced;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const ReplaceCase& c) {
    return out << '"' << c.text << "\" " << c.search << " -> " << c.replacement << (c.all ? " all" : " first");
}

class StringToolsFindReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(StringToolsFindReplace, ReplacesWithoutRescanningTheReplacement) {
    CStringTools text(GetParam().text);
    EXPECT_EQ(text.FindReplace(GetParam().search, GetParam().replacement, GetParam().all), GetParam().replaced);
    EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringToolsFindReplace, ::testing::Values(
    ReplaceCase{"aXa", "a", "aa", true, 2, "aaXaa"},
    ReplaceCase{"aXa", "a", "aa", false, 1, "aaXa"},
    ReplaceCase{"aaaa", "aa", "b", true, 2, "bb"},
    ReplaceCase{"one two one", "one", "", true, 2, " two "},
    ReplaceCase{"abc", "x", "y", true, 0, "abc"},
    ReplaceCase{"abc", "", "y", true, 0, "abc"},
    ReplaceCase{"", "a", "b", true, 0, ""},
    ReplaceCase{"'a' 'b'", "'", "\"", true, 4, "\"a\" \"b\""}));

struct FieldCase {
    const char* text;
    char delimiter;
    int n;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
    return out << '"' << c.text << "\" field " << c.n;
}

class StringToolsGetField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(StringToolsGetField, TakesTheNthFieldOrEmpty) {
    CStringTools text(GetParam().text);
    EXPECT_EQ(text.GetField(GetParam().delimiter, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringToolsGetField, ::testing::Values(
    FieldCase{"A*B*", '*', 0, "A"}, FieldCase{"A*B*", '*', 1, "B"}, FieldCase{"A*B*", '*', 2, ""},
    FieldCase{"A*B*", '*', 3, ""}, FieldCase{"A*B*C", '*', 2, "C"}, FieldCase{"A*B*C", '*', -1, ""},
    FieldCase{"ABC", '*', 0, "ABC"}, FieldCase{"ABC", '*', 1, ""}, FieldCase{"*A", '*', 0, ""},
    FieldCase{"A**C", '*', 2, "C"}, FieldCase{"", '*', 0, ""}, FieldCase{"x\ty", '\t', 1, "y"}));

TEST(StringToolsFields, CountsOnePlusTheDelimiters) {
    EXPECT_EQ(CStringTools("A*B*").GetFieldCount('*'), 3);
    EXPECT_EQ(CStringTools("").GetFieldCount('*'), 1);
    EXPECT_EQ(CStringTools("AB").GetFieldCount('*'), 1);
    EXPECT_EQ(CStringTools("**").GetFieldCount('*'), 3);

    EXPECT_EQ(CStringTools("a~~b~~c").GetFieldCountByText("~~"), 3);
    EXPECT_EQ(CStringTools("~~~").GetFieldCountByText("~~"), 2);  // non-overlapping
    EXPECT_EQ(CStringTools("abc").GetFieldCountByText("~~"), 1);
    EXPECT_EQ(CStringTools("abc").GetFieldCountByText(""), 1);
}

TEST(StringToolsFields, SplitsAtADelimiterText) {
    CStringTools text("N1*PR~~N3*MAIN~~");
    EXPECT_EQ(text.GetFieldByText("~~", 0), "N1*PR");
    EXPECT_EQ(text.GetFieldByText("~~", 1), "N3*MAIN");
    EXPECT_EQ(text.GetFieldByText("~~", 2), "");
    EXPECT_EQ(text.GetFieldByText("~~", 7), "");
    EXPECT_EQ(text.GetFieldByText("~~", -1), "");
    EXPECT_EQ(CStringTools("a~~~b").GetFieldByText("~~", 1), "~b");
    EXPECT_EQ(text.GetFieldByText("", 0), "N1*PR~~N3*MAIN~~");
    EXPECT_EQ(text.GetFieldByText("", 1), "");
}

TEST(StringToolsFields, FindFieldIndexGivesTheLastMatchCountingFromOne) {
    EXPECT_EQ(CStringTools("A/B/A").FindFieldIndex('/', "A"), 3);
    EXPECT_EQ(CStringTools("A/B/A").FindFieldIndex('/', "B"), 2);
    EXPECT_EQ(CStringTools("A/B/A").FindFieldIndex('/', "a"), -1);
    EXPECT_EQ(CStringTools("A/B/A").FindFieldIndex('/', "A/B"), -1);
    EXPECT_EQ(CStringTools("A//B").FindFieldIndex('/', ""), 2);
    EXPECT_EQ(CStringTools("A/B/").FindFieldIndex('/', ""), 3);
    EXPECT_EQ(CStringTools("").FindFieldIndex('/', ""), 1);
    EXPECT_EQ(CStringTools("AB").FindFieldIndex('/', "AB"), 1);
}

struct DelimitedCase {
    const char* text;
    const char* start;
    const char* end;
    int n;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const DelimitedCase& c) {
    return out << '"' << c.text << "\" " << c.start << " .. " << c.end << " #" << c.n;
}

class StringToolsGetDelimitedField : public ::testing::TestWithParam<DelimitedCase> {};

TEST_P(StringToolsGetDelimitedField, TakesTheTextAfterTheNthStart) {
    CStringTools text(GetParam().text);
    EXPECT_EQ(text.GetDelimitedField(GetParam().start, GetParam().end, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringToolsGetDelimitedField, ::testing::Values(
    DelimitedCase{"REF*1~LQ*UT*A1~DTP*2~LQ*UT*B2~", "LQ*UT*", "~", 0, "A1"},
    DelimitedCase{"REF*1~LQ*UT*A1~DTP*2~LQ*UT*B2~", "LQ*UT*", "~", 1, "B2"},
    DelimitedCase{"REF*1~LQ*UT*A1~DTP*2~LQ*UT*B2~", "LQ*UT*", "~", 2, ""},
    DelimitedCase{"REF*1~LQ*UT*A1~DTP*2~LQ*UT*B2~", "LQ*UT*", "~", -1, ""},
    DelimitedCase{"LQ*UT*A1", "LQ*UT*", "~", 0, ""},          // no end text
    DelimitedCase{"<a><b>x</b>", "<", ">", 1, "b"},
    DelimitedCase{"[]", "[", "]", 0, ""},
    // An end text longer than the start text must not skip the next start text.
    DelimitedCase{"**x~~~", "*", "~~~", 1, "x"},
    DelimitedCase{"abc", "", "c", 0, ""},
    DelimitedCase{"abc", "a", "", 0, ""}));

}  // namespace
