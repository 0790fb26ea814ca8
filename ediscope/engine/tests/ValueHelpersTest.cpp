// Display forms of X12 dates and amounts, the text and null-aware helpers, the code page,
// and the X12 code lists.
#include "EngineTestSupport.h"

#include "platform/types/Cp1252.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/engine/modUtilities.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace modUtilities;

// Pins down the small conversions that the engine's output is built from, mostly as tables of
// input and exact expected text. Dates, amounts, words and nulls are covered first, then the
// Windows-1252 conversion, and last the code lists that turn X12 codes into descriptions. Many
// rows hold odd or malformed input, because these helpers return something definite for it instead
// of failing. Tests that may raise a message use the engine fixture, which collects messages for
// checking.
struct DateCase {
    const char* text;
    const char* ccyymmdd;
    const char* yymmdd;
};

// The year comes from the front, the month from a fixed place and the day from the last two
// characters. So "991231" read as CCYYMMDD gives year 9912, month 31 and, from the end again, day
// 31. "2023" has nothing in the month's place and gives "/23/2023".
TEST(DateForms, PiecesAreTakenByPositionWithoutValidation) {
    const DateCase cases[] = {
        {"20230115", "01/15/2023", "23/15/20"},
        {"991231", "31/31/9912", "12/31/99"},
        {"2023", "/23/2023", "23/23/20"},
        {"", "", ""},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(FormatCCYYMMDDDate(c.text), c.ccyymmdd) << c.text;
        EXPECT_EQ(FormatYYMMDDDate(c.text), c.yymmdd) << c.text;
    }
    EXPECT_EQ(FormatCCYYMMDDDateRange("20230101-20230131", 1), "01/01/2023");
    // Just 1 selects the start of the range; each other number tried here gives its end.
    for (const int which : {0, 2, 3}) {
        EXPECT_EQ(FormatCCYYMMDDDateRange("20230101-20230131", which), "01/31/2023");
    }
    EXPECT_EQ(FormatCCYYMMDDDateRange("", 1), "");
}

class CurrencyForm : public ediscope::testing::EngineTest {};

// Amounts are rounded to cents, grouped by thousands and put in parentheses when negative. The
// sign is judged after rounding: -0.004 becomes $0.00 without parentheses. Blanks around the
// number and a leading plus are accepted, and empty text gives empty text with no message.
TEST_F(CurrencyForm, FixedUsFormWhateverTheMachineLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"80", "$80.00"}, {"1234.567", "$1,234.57"}, {"-5", "($5.00)"}, {".5", "$0.50"},
        {"+7", "$7.00"},  {" 12.5 ", "$12.50"},       {"0", "$0.00"},   {"-0.004", "$0.00"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(FormatCurrency(text), shown) << text;
    }
    EXPECT_TRUE(messages_->shown().empty());
}

// Exponent notation is refused like any other stray letter. Each bad text gives one message and an
// empty result, so the caller carries on.
TEST_F(CurrencyForm, TextThatIsNoAmountIsReportedAndShowsNothing) {
    EXPECT_EQ(FormatCurrency("12a"), "");
    EXPECT_EQ(FormatCurrency("1e3"), "");
    ASSERT_EQ(shownTexts().size(), 2u);
    EXPECT_EQ(shownTexts()[0], "modUtilities: FormatCurrency: Type mismatch: '12a' is not an amount");
    EXPECT_EQ(messages_->shown()[0].caption, "EDI Ediscope - Version 1.0.0");
}

// Words are counted from 1, and 0 gives the first word too. Blanks around a word are dropped, and
// an empty word before the first or after the last delimiter still counts.
TEST(TextHelpers, DelimitedWordsStripAndReplace) {
    EXPECT_EQ(GetDelimitedWord("45, 23,96", 2, ","), "23");
    EXPECT_EQ(GetDelimitedWord(",a,b", 1, ","), "");
    EXPECT_EQ(GetDelimitedWord("a,b,", 3, ","), "");
    // The comma alone ends the word, so the delimiters are a set of characters and not one
    // sequence.
    EXPECT_EQ(GetDelimitedWord("a,b", 0, ",;"), "a");
    EXPECT_EQ(GetDelimitedWord("a,b", 5, ","), "") << "past the last word";
    EXPECT_EQ(StripChars("\"C:\\Data\\remit.835\"", "\""), "C:\\Data\\remit.835");
    EXPECT_EQ(StripChars("a b c", " "), "abc");
    // Here the characters are one sequence: "a b c" holds no "ab", so nothing is removed.
    EXPECT_EQ(StripChars("a b c", "ab"), "a b c");
    EXPECT_EQ(ReplaceString("O'Neil's", "'", " ", false), "O Neil s");
    EXPECT_EQ(ReplaceString("aXbx", "x", "xx", false), "axxbxx") << "the replacement is not searched again";
    // The last argument asks for matching case: the capital X stays, while with false both are
    // replaced. An empty search text, as in the next check, leaves the input alone.
    EXPECT_EQ(ReplaceString("aXbx", "x", "y", true), "aXby");
    EXPECT_EQ(ReplaceString("abc", "", "y", true), "abc");
}

// The length of 38 is 32 hex digits, 4 hyphens and 2 braces. The opening brace moves each hyphen
// one place to the right, to 9, 14, 19 and 24. Letters must be upper case.
TEST(TextHelpers, GuidsAreNewAndWellFormed) {
    const std::string first = NewGUIDString();
    const std::string second = NewGUIDString();
    ASSERT_EQ(first.size(), 38u);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.front(), '{');
    EXPECT_EQ(first.back(), '}');
    for (const std::size_t hyphen : {9u, 14u, 19u, 24u}) {
        EXPECT_EQ(first[hyphen], '-');
    }
    for (const char c : first) {
        EXPECT_FALSE(c >= 'a' && c <= 'z') << first;
    }
}

// An empty name, a folder and a path through a missing folder all give false instead of an error.
TEST(TextHelpers, FileExistsOnlyForOrdinaryFiles) {
    qv::test::TempFolder folder;
    const std::string file = folder.write("remit.835", "ISA");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(folder.path().string()));
    EXPECT_FALSE(FileExists(folder / "gone/remit.835"));
}

TEST(NullAwareHelpers, NullsAreIgnoredAndEmptyTextsReplaced) {
    EXPECT_EQ(MinOfTwo(3.0, Null{}), Variant(3.0));
    EXPECT_EQ(MinOfTwo(Null{}, Null{}), Variant(Null{}));
    EXPECT_EQ(MinOfTwo(5.0, 5.0), Variant(5.0));
    EXPECT_EQ(MinOfTwo(std::string("10"), 9.0), Variant(9.0)) << "a numeric text compares as a number";
    EXPECT_EQ(MinOfTwo(std::string("b"), std::string("a")), Variant(std::string("a")));
    EXPECT_EQ(NullIfZLS(std::string()), Variant(Null{}));
    EXPECT_EQ(NullIfZLS(0.0), Variant(0.0));
    EXPECT_EQ(ZeroIfZLS(Null{}), Variant(0.0));
    EXPECT_EQ(ZeroIfZLS(std::string(" ")), Variant(std::string(" ")));
}

TEST(CodePage, Windows1252RoundTripsThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    // All 256 byte values must survive the round trip, including those to which Windows-1252
    // assigns no character.
    EXPECT_EQ(qv::cp1252::fromUtf8(qv::cp1252::toUtf8(all)), all);
    EXPECT_EQ(qv::cp1252::toUtf8("Taxpayer\x92s"), "Taxpayer\u2019s");
    // The euro sign has a place in the code page, at 0x80. A character without one becomes a
    // single question mark whatever its length in UTF-8, and so does a malformed byte.
    EXPECT_EQ(qv::cp1252::fromUtf8("\u20ac \u4e00 \xff"), "\x80 ? ?");
    // One high byte anywhere, in or after the whole words of a text, is found.
    for (std::size_t length = 0; length <= 17; ++length) {
        // Lengths up to 17 cover two eight-byte words with one byte left over, as well as each
        // shorter remainder. The high byte is tried at each position.
        const std::string ascii(length, 'A');
        EXPECT_TRUE(qv::cp1252::isAscii(ascii)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string text = ascii;
            text[at] = '\xe9';
            EXPECT_FALSE(qv::cp1252::isAscii(text)) << length << " " << at;
            EXPECT_EQ(qv::cp1252::toUtf8(text), ascii.substr(0, at) + "\u00e9" + ascii.substr(at + 1));
        }
    }
}

// An absent text means that the lookup gives no answer at all, which differs from answering with
// an "Unknown Code" text.
struct LookupCase {
    const char* code;
    const char* element;
    std::optional<std::string> text;
};

// What an unknown code gives depends on the element: 1033 answers "Unknown Code: co", 1034 puts "
// -Unknown Code" after the code, and several others give nothing. For 1331, "XY" comes back as it
// is. Codes are matched exactly, so "co" and " 45" are not found.
TEST(CodeLists, TextsUnknownCodesAndListsWithoutEntries) {
    const LookupCase cases[] = {
        {"CO", "1033", "Contractual Obligations"},
        {"co", "1033", "Unknown Code: co"},
        {"1", "1034", "1-Deductible Amount"},
        {"45", "1034", "45-Charges exceed your contracted/ legislated fee arrangement."},
        {"67", "1034", "67-Lifetime reserve days. (Handled in QTY, QTY01=LA)"},
        {"70", "1034", "70-Cost outlier - Adjustment to compensate for additonal costs."},
        {"126", "1034", "126-Deductible -- Major Medical"},
        {"A0", "1034", "A0 -Patient refund amount."},
        {"A8", "1034", "A8 -Claim denied; ungroupable DRG"},
        {"D10", "1034", "D10-Claim/service denied. Completed physician financial relationship form not on file."},
        {"D11", "1034", "D11 -Claim lacks completed pacemaker registration form."},
        {"W1", "1034", "W1 -Workers Compensation State Fee Schedule Adjustment"},
        {"165", "1034", "165 -Unknown Code"},
        {"", "1034", " -Unknown Code"},
        {" 45", "1034", " 45 -Unknown Code"},
        {"I", "1322", "Initial"},
        {"Z", "1322", std::nullopt},
        {"Z", "673", std::nullopt},
        {"Z", "355", std::nullopt},
        {"Z", "615", std::nullopt},
        {"Z", "678", std::nullopt},
        {"Z", "679", std::nullopt},
        {"Y", "678", "None (Also Used to Cancel or Override a Previous Pattern)"},
        {"Y", "679", "None (Also Used to Cancel or Override a Previous Pattern)"},
        {"C", "679", "C 3rd Shift"},
        {"SX", "678", "Wednesday and Thursday"},
        {"XY", "1331", "XY"},
    };
    for (const LookupCase& c : cases) {
        EXPECT_EQ(LookupCode(c.code, c.element), c.text) << c.code << " / " << c.element;
    }
}

// The ranges add up to 164 + 9 + 23 + 20 + 1 = 217 codes. Numeric codes are followed by "-" and
// lettered ones by " -", except for six D codes that take the plain hyphen: "D10-" but "D11 -".
TEST(CodeLists, ReasonCodesCoverThePublishedRangesWithTheirSeparators) {
    std::vector<std::string> codes;
    for (int n = 1; n <= 164; ++n) codes.push_back(std::to_string(n));
    for (int n = 0; n <= 8; ++n) codes.push_back("A" + std::to_string(n));
    for (int n = 1; n <= 23; ++n) codes.push_back("B" + std::to_string(n));
    for (int n = 1; n <= 20; ++n) codes.push_back("D" + std::to_string(n));
    codes.push_back("W1");
    ASSERT_EQ(codes.size(), 217u);
    const std::set<std::string> plainHyphen = {"D10", "D16", "D17", "D18", "D19", "D20"};
    for (const std::string& code : codes) {
        const std::string text = LookupCode(code, "1034").value_or("");
        const bool numeric = code[0] >= '0' && code[0] <= '9';
        const std::string separator = numeric || plainHyphen.count(code) ? "-" : " -";
        ASSERT_EQ(text.substr(0, code.size() + separator.size()), code + separator) << text;
        EXPECT_GT(text.size(), code.size() + separator.size() + 3) << code << " has a description";
    }
}

// A reason's description alone is the list's text after its code and separator, for every code.
TEST(CodeLists, AReasonsDescriptionIsItsTextWithoutCodeAndSeparator) {
    EXPECT_EQ(AdjustmentReasonDescription("16"), "Claim/service lacks information which is needed for adjudication.");
    EXPECT_EQ(AdjustmentReasonDescription("A8"), "Claim denied; ungroupable DRG");
    // Unlike LookupCode, which always has some text for a reason, this gives nothing for an
    // unknown code. Blanks are not trimmed and case counts.
    for (const char* unknown : {"165", "", " 16", "16 ", "a8"}) EXPECT_EQ(AdjustmentReasonDescription(unknown), std::nullopt) << unknown;
    for (const ReasonCode& reason : AdjustmentReasonCodes()) {
        const std::optional<std::string_view> description = AdjustmentReasonDescription(reason.code);
        ASSERT_TRUE(description) << reason.code;
        // A code listed twice with different descriptions would fail here, since a lookup by code
        // can return just one of them.
        EXPECT_EQ(*description, reason.description) << reason.code;
        EXPECT_TRUE(LookupCode(reason.code, "1034").value_or("").ends_with(*description)) << reason.code;
    }
}

class ProviderAdjustments : public ediscope::testing::EngineTest {};

// The text before the separator is the code and the text after it the reference. The second line
// is written in each case: an unknown or lower-case code leaves the first line empty, and a
// missing separator leaves the reference empty. The separator is passed in, so '>' works as well
// as ':'.
TEST_F(ProviderAdjustments, DescriptionLineBreakAndReference) {
    EXPECT_EQ(modMain::GetProviderAdjustmentDesc("WO:12345", ':'), "WO-Overpayment Recovery\r\nReference Identifier: 12345");
    EXPECT_EQ(modMain::GetProviderAdjustmentDesc("QQ:9", ':'), "\r\nReference Identifier: 9");
    EXPECT_EQ(modMain::GetProviderAdjustmentDesc("L6", ':'), "L6-Interest Owed\r\nReference Identifier: ");
    EXPECT_EQ(modMain::GetProviderAdjustmentDesc("wo:1", ':'), "\r\nReference Identifier: 1");
    // The apostrophe is the single Windows-1252 byte 0x92, so this text is not yet UTF-8.
    EXPECT_EQ(modMain::GetProviderAdjustmentDesc("AM", ':'), "AM-Applied to Borrower\x92s Account\r\nReference Identifier: ");
    EXPECT_EQ(modMain::GetProviderAdjustmentDesc("WO>7", '>'), "WO-Overpayment Recovery\r\nReference Identifier: 7");
}

}  // namespace
