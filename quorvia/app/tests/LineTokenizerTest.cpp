// Tests of the quote- and escape-aware line splitting.
#include "quorvia/app/LineTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string line;
    LineTokenizerConfig config;
    Fields expected;
};

// Lets the test framework print a failing case by its name instead of by its raw contents.
std::ostream& operator<<(std::ostream& out, const SplitCase& c) {
    return out << c.name;
}

class LineTokenizerSplit : public ::testing::TestWithParam<SplitCase> {};

// The returned count, the stored count and the fields must agree. The error text stays empty in
// every case, even for a quote that is not closed.
TEST_P(LineTokenizerSplit, GivesTheExpectedFields) {
    CLineTokenizer tokenizer;
    int count = tokenizer.Split(GetParam().line, GetParam().config);
    EXPECT_EQ(tokenizer.GetFields(), GetParam().expected);
    EXPECT_EQ(count, static_cast<int>(GetParam().expected.size()));
    EXPECT_EQ(tokenizer.GetFieldCount(), count);
    EXPECT_EQ(tokenizer.GetLastError(), "");
}

// The first three values are delimiter, quote and escape character, where 0 turns off quoting or
// escaping. The fourth merges runs of delimiters, and the last keeps the enclosing quotes in the
// field.
const LineTokenizerConfig scheduler = SchedulerImportConfig;
const LineTokenizerConfig plainComma{',', 0, 0, false, false, false};
const LineTokenizerConfig quotedWithTrailing{',', '"', 0, false, false, false};
const LineTokenizerConfig blanks{' ', 0, 0, false, false, false};
const LineTokenizerConfig collapsingBlanks{' ', 0, 0, true, false, false};
const LineTokenizerConfig keepingQuotes{',', '"', 0, false, false, true};
const LineTokenizerConfig escaped{',', '"', '\\', false, false, false};

// Quoting may start inside a field: in ab"c,d"e,f the quotes go, the comma between them stays, and
// the field runs on to "abc,de". Inside quotes a doubled quote stands for one, so four quotes in a
// row are an opening, one literal quote and a closing. A trailing comma opens no field, yet a lone
// comma still ends an empty first one.
INSTANTIATE_TEST_SUITE_P(Scheduler, LineTokenizerSplit, ::testing::Values(
    SplitCase{"quotedFieldKeepsItsComma", "a,\"b,c\",d", scheduler, {"a", "b,c", "d"}},
    SplitCase{"trailingCommaOpensNoField", "a,b,", scheduler, {"a", "b"}},
    SplitCase{"emptyMiddleField", "a,,b", scheduler, {"a", "", "b"}},
    SplitCase{"quotedFirstField", "\"Smith, John\",42", scheduler, {"Smith, John", "42"}},
    SplitCase{"doubledQuoteIsOneQuote", "\"say \"\"hi\"\"\"", scheduler, {"say \"hi\""}},
    SplitCase{"doubledQuoteThenMoreFields", "\"a\"\"b\",c", scheduler, {"a\"b", "c"}},
    SplitCase{"quotedLoneQuote", "x,\"\"\"\",y", scheduler, {"x", "\"", "y"}},
    SplitCase{"emptyQuotedFields", "\"\",\"\",z", scheduler, {"", "", "z"}},
    SplitCase{"emptyQuotedLastField", "a,\"\"", scheduler, {"a", ""}},
    SplitCase{"quoteInsideUnquotedField", "ab\"c,d\"e,f", scheduler, {"abc,de", "f"}},
    SplitCase{"unclosedQuoteRunsToTheEnd", "\"abc,def", scheduler, {"abc,def"}},
    SplitCase{"loneQuote", "\"", scheduler, {""}},
    SplitCase{"onlyAComma", ",", scheduler, {""}},
    SplitCase{"emptyLine", "", scheduler, {}},
    SplitCase{"noDelimiter", "abc", scheduler, {"abc"}},
    SplitCase{"blanksKept", " a , b ", scheduler, {" a ", " b "}}));

// Here a trailing delimiter does open an empty field, so "a,b," gives three. A collapsed run acts
// as one delimiter, so a leading run still leaves one empty field before it. Escapes count only
// directly before a quote, where each pair becomes one: two leave one and the quote closes, while
// three leave one and the quote is literal. Anywhere else they are copied unchanged, and an
// escaped delimiter still splits.
INSTANTIATE_TEST_SUITE_P(Options, LineTokenizerSplit, ::testing::Values(
    SplitCase{"trailingDelimiterOpensEmptyField", "a,b,", quotedWithTrailing, {"a", "b", ""}},
    SplitCase{"trailingQuotedEmptyIsOneField", "a,\"\"", quotedWithTrailing, {"a", ""}},
    SplitCase{"onlyACommaGivesTwoFields", ",", quotedWithTrailing, {"", ""}},
    SplitCase{"noQuoteCharacterCopiesQuotes", "\"a,b\"", plainComma, {"\"a", "b\""}},
    SplitCase{"collapseRuns", "a   b  c", collapsingBlanks, {"a", "b", "c"}},
    SplitCase{"collapseLeadingRunLeavesOneEmptyField", "  a", collapsingBlanks, {"", "a"}},
    SplitCase{"collapseTrailingRun", "a   ", collapsingBlanks, {"a", ""}},
    SplitCase{"noCollapse", "a  b", blanks, {"a", "", "b"}},
    SplitCase{"keepQuotesKeepsEveryOpeningAndClosingQuote", "\"a,b\",\"c\"", keepingQuotes, {"\"a,b\"", "\"c\""}},
    SplitCase{"keepQuotesDoubledQuoteStaysSingle", "\"a\"\"b\"", keepingQuotes, {"\"a\"b\""}},
    SplitCase{"escapedQuoteIsLiteral", "a\\\"b,c", escaped, {"a\"b", "c"}},
    SplitCase{"escapedQuoteInsideQuoting", "\"x\\\",y\",z", escaped, {"x\",y", "z"}},
    SplitCase{"evenEscapesHalveBeforeAQuote", "\"x\\\\\",y", escaped, {"x\\", "y"}},
    SplitCase{"oddEscapesHalveAheadOfTheLiteralQuote", "a\\\\\\\"b", escaped, {"a\\\"b"}},
    SplitCase{"escapesNotBeforeAQuoteStay", "a\\\\b\\n,c\\", escaped, {"a\\\\b\\n", "c\\"}},
    SplitCase{"escapedDelimiterStillSplits", "a\\,b", escaped, {"a\\", "b"}}));

// A number outside the fields, negative or too high, gives empty text, the same as an empty field;
// only the field count tells the two apart.
TEST(LineTokenizer, FieldsAreReadByNumber) {
    CLineTokenizer tokenizer;
    ASSERT_EQ(tokenizer.Split("1001,\"Doe, Jane\",01/02/2003", SchedulerImportConfig), 3);
    EXPECT_EQ(tokenizer.GetField(0), "1001");
    EXPECT_EQ(tokenizer.GetField(1), "Doe, Jane");
    EXPECT_EQ(tokenizer.GetField(2), "01/02/2003");
    EXPECT_EQ(tokenizer.GetField(3), "");
    EXPECT_EQ(tokenizer.GetField(-1), "");
}

// Going from four fields to one shows that nothing of the longer line is left behind. The last
// split fills the tokenizer again so that Clear has something to remove.
TEST(LineTokenizer, ASplitReplacesThePreviousFieldsAndClearEmpties) {
    CLineTokenizer tokenizer;
    ASSERT_EQ(tokenizer.Split("a,b,c,d", SchedulerImportConfig), 4);
    ASSERT_EQ(tokenizer.Split("x", SchedulerImportConfig), 1);
    EXPECT_EQ(tokenizer.GetFields(), Fields{"x"});
    EXPECT_EQ(tokenizer.Split("", SchedulerImportConfig), 0);
    EXPECT_EQ(tokenizer.GetFieldCount(), 0);
    tokenizer.Split("p,q", SchedulerImportConfig);
    tokenizer.Clear();
    EXPECT_EQ(tokenizer.GetFieldCount(), 0);
    EXPECT_EQ(tokenizer.GetField(0), "");
}

}  // namespace
