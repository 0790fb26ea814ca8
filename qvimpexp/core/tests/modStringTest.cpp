/*
 * Checks the text routines of modString: cutting and counting words, replacing, padding, case, ZIP
 * codes, arrays, wrapping and passwords. Most checks are rows of one table, where a stored call
 * yields a string that is compared with the expected one; small helpers turn numbers, flags and
 * nullable results into text so they fit the same column. Routines that fill arrays, give random
 * results or show messages have tests of their own. Only the failure test installs a message
 * recorder.
 */
#include "qvimpexp/core/modString.h"

#include "platform/testing/RecordingMessageService.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace modString;

namespace {

struct TextCase {
    const char* name;
    // Run inside the test body, not while the table is built. Routines with a second result join
    // the two with a bar: GetFirstWord on \" a, b ,c \" gives a|b ,c, the word and then the
    // trimmed remainder.
    std::function<std::string()> call;
    // Text is UTF-8 and the routines count characters, not bytes: the accented e is two bytes but
    // one character, so padding it to 3 adds two blanks and makes four bytes.
    std::string expected;
};

class TextRoutine : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextRoutine, GivesTheExpectedText) {
    EXPECT_EQ(GetParam().call(), GetParam().expected) << GetParam().name;
}

std::string number(std::int32_t n) { return std::to_string(n); }
std::string flag(bool b) { return b ? "true" : "false"; }
// Keeps null apart from empty text, which would otherwise look alike in the table: EmptyToNull on
// an empty string must show as <null>, not as nothing.
std::string nullable(const std::optional<std::string>& v) { return v ? *v : "<null>"; }

// A delimiter of several characters is counted whole but cut at its first character. In a;b|c the
// pair ;| does not occur, so there is one word and word 2 is empty; in a;b;|c it occurs once, so
// word 2 exists, and cutting at each ; makes it b. Counting may overlap: aaa holds aa twice, which
// gives 3 words. Replaced text is not searched again, so a to aa turns aXa into aaXaa and comes to
// an end.
INSTANTIATE_TEST_SUITE_P(Cases, TextRoutine, ::testing::Values(
    TextCase{"word 1 of a,,c", [] { return GetDelimitedWord("a,,c", 1, ","); }, "a"},
    TextCase{"word 2 of a,,c", [] { return GetDelimitedWord("a,,c", 2, ","); }, ""},
    TextCase{"word 3 of a,,c", [] { return GetDelimitedWord("a,,c", 3, ","); }, "c"},
    TextCase{"word 4 of a,,c", [] { return GetDelimitedWord("a,,c", 4, ","); }, ""},
    TextCase{"word 1 of ,b", [] { return GetDelimitedWord(",b", 1, ","); }, ""},
    TextCase{"word 0 is the first", [] { return GetDelimitedWord("x y,z", 0, ","); }, "x y"},
    TextCase{"counted by the whole delimiter", [] { return GetDelimitedWord("a;b|c", 2, ";|"); }, ""},
    TextCase{"cut at its first character", [] { return GetDelimitedWord("a;b;|c", 2, ";|"); }, "b"},
    TextCase{"word of the empty text", [] { return GetDelimitedWord("", 1, ","); }, ""},
    TextCase{"count a,b,", [] { return number(CountDelimitedWords("a,b,", ",")); }, "3"},
    TextCase{"count overlapping", [] { return number(CountDelimitedWords("aaa", "aa")); }, "3"},
    TextCase{"count empty text", [] { return number(CountDelimitedWords("", ",")); }, "1"},
    TextCase{"strip", [] { return StripChars("\"O'Neil\", Ann", "\"',"); }, "ONeil Ann"},
    TextCase{"replace char", [] { return ReplaceChars("a-b-c", "-", "--"); }, "a--b--c"},
    TextCase{"replace two chars matches nothing", [] { return ReplaceChars("a-b", "-b", "x"); }, "a-b"},
    TextCase{"replace string not again", [] { return ReplaceString("aXa", "a", "aa", true); }, "aaXaa"},
    TextCase{"replace string any case", [] { return ReplaceString("Abc abc", "ABC", "x", false); }, "x x"},
    TextCase{"replace string exact case", [] { return ReplaceString("Abc abc", "abc", "x", true); }, "Abc x"},
    TextCase{"replace empty search", [] { return ReplaceString("abc", "", "x", true); }, "abc"},
    TextCase{"numbers", [] { return nullable(GetNumbers(std::string("a1b2c3"))); }, "123"},
    TextCase{"no numbers", [] { return nullable(GetNumbers(std::string("abc"))); }, "<null>"},
    TextCase{"numbers of null", [] { return nullable(GetNumbers(std::nullopt)); }, "<null>"},
    TextCase{"empty to null", [] { return nullable(EmptyToNull(std::string())); }, "<null>"},
    TextCase{"null stays null", [] { return nullable(EmptyToNull(std::nullopt)); }, "<null>"},
    TextCase{"zero stays", [] { return nullable(EmptyToNull(std::string("0"))); }, "0"},
    TextCase{"alpha in digits and hyphen", [] { return flag(ContainsAlpha("12-34")); }, "false"},
    TextCase{"alpha blank", [] { return flag(ContainsAlpha("12 34")); }, "true"},
    TextCase{"alpha empty", [] { return flag(ContainsAlpha("")); }, "false"},
    TextCase{"count words", [] { return number(CountWords("  one two   three ")); }, "3"},
    TextCase{"first word", [] { std::string r; return GetFirstWord(" a, b ,c ", r, ",") + "|" + r; }, "a|b ,c"},
    TextCase{"first word none", [] { std::string r; return GetFirstWord(" abc ", r, ",") + "|" + r; }, "abc|"},
    TextCase{"last word", [] { std::string r; return GetLastWord(" a,b,c ", r, ",") + "|" + r; }, "c|a,b,"},
    TextCase{"last word blank", [] { std::string r; return GetLastWord("Ann Lee Smith", r, " ") + "|" + r; }, "Smith|Ann Lee"},
    TextCase{"pad left", [] { return PadLeftString("7", "0", 3); }, "007"},
    TextCase{"pad left cuts", [] { return PadLeftString("12345", "0", 3); }, "345"},
    TextCase{"pad right", [] { return PadRightString("ab", "*", 4); }, "ab**"},
    TextCase{"pad right cuts", [] { return PadRightString("abcdef", "*", 4); }, "abcd"},
    TextCase{"pad counts characters", [] { return PadLeftString("\xC3\xA9", " ", 3); }, "  \xC3\xA9"},
    TextCase{"fill", [] { return FillString("ab", 3); }, "ababab"},
    TextCase{"fill none", [] { return FillString("ab", -1); }, ""},
    TextCase{"insert", [] { return InsertString("abc", "X", 1); }, "aXbc"},
    TextCase{"insert at 0", [] { return InsertString("abc", "X", 0); }, "abcX"},
    TextCase{"insert beyond", [] { return InsertString("abc", "X", 9); }, "abcX"},
    TextCase{"enclose", [] { return EncloseString("a", "(", ")", false); }, "(a)"},
    TextCase{"enclose only if missing", [] { return EncloseString("(a", "(", ")", true); }, "(a"},
    TextCase{"trim nulls", [] { return TrimNulls(std::string("ab\0cd", 5)); }, "ab"},
    TextCase{"ampersand", [] { return CleanAmpersand("A&B"); }, "A&&B"},
    TextCase{"quotes", [] { return CleanQuotes("say \"hi\""); }, "say 'hi'"},
    TextCase{"occurrences overlap", [] { return number(CountOccurrences("aaaa", "aa")); }, "3"},
    TextCase{"char numeric", [] { return flag(IsCharNumeric("5x")); }, "true"},
    TextCase{"char letter accented", [] { return flag(IsCharLetter("\xC3\x80x")); }, "true"},
    TextCase{"char letter digit", [] { return flag(IsCharLetter("1")); }, "false"},
    TextCase{"case lower", [] { return CaseConvert("AbC\xC3\x89", 1); }, "abc\xC3\xA9"},
    TextCase{"case upper", [] { return CaseConvert("abc", 2); }, "ABC"},
    TextCase{"case words", [] { return CaseConvert("mary-ann smith", 3); }, "Mary-Ann Smith"},
    TextCase{"case unknown mode", [] { return CaseConvert("abc", 4); }, ""},
    TextCase{"suffix 13", [] { return NumberSuffix(13); }, "13th"},
    TextCase{"suffix 111", [] { return NumberSuffix(111); }, "111st"},
    TextCase{"suffix 22", [] { return NumberSuffix(22); }, "22nd"},
    TextCase{"suffix -1", [] { return NumberSuffixOnly(-1); }, "th"},
    TextCase{"zip nine with hyphen", [] { return ValidateZip("12345-6789"); }, "12345-6789"},
    TextCase{"zip nine", [] { return ValidateZip("123456789"); }, "12345-6789"},
    TextCase{"zip five", [] { return ValidateZip("12345"); }, "12345"},
    TextCase{"zip short", [] { return ValidateZip("1234"); }, "<error>"},
    TextCase{"zip letters", [] { return ValidateZip("1234A"); }, "<error>"},
    TextCase{"mid past end", [] { return MidChars("abc", 2, 10); }, "bc"},
    TextCase{"mid beyond", [] { return MidChars("abc", 5, 1); }, ""},
    TextCase{"mid characters", [] { return MidChars("\xC3\xA9t\xC3\xA9", 2, 2); }, "t\xC3\xA9"}));

// An empty item between two delimiters is kept, so the list survives the way back with another
// delimiter. WordsToArray differs: runs of blanks count as one gap and blanks at the ends add no
// word.
TEST(ModStringArrays, SplitAndJoinRoundTrip) {
    std::vector<std::string> items;
    EXPECT_EQ(StringToArray("a,,c", items, ","), 3);
    EXPECT_EQ(items, (std::vector<std::string>{"a", "", "c"}));
    std::string joined;
    ArrayToString(items, joined, ";");
    EXPECT_EQ(joined, "a;;c");
    std::vector<std::string> words;
    EXPECT_EQ(WordsToArray("  two  words ", words), 2);
    EXPECT_EQ(words, (std::vector<std::string>{"two", "words"}));
}

TEST(ModStringWrap, BreaksAfterTheLastBreakCharacterAndEmptiesTheText) {
    std::string text = "one two three-four";
    // One element is enough to start with, since the routine enlarges the vector as lines are
    // added.
    std::vector<std::string> lines(1);
    EXPECT_EQ(WrapTextToArray(text, lines, 8), 2);
    EXPECT_EQ(lines[0], "one two ");
    // The break character stays at the end of its line. Of the next eight characters, three-fo,
    // the hyphen is the last break, so the line ends there and four is left over.
    EXPECT_EQ(lines[1], "three-");
    EXPECT_EQ(lines[2], "four");
    // The text is passed by reference and used up line by line, so a caller that still needs it
    // must keep a copy.
    EXPECT_TRUE(text.empty());
    std::string unbroken = "abcdefghij";
    std::vector<std::string> cut(1);
    EXPECT_EQ(WrapTextToArray(unbroken, cut, 3), 2);
    // Without a break character the text is cut at one character more than the given width: width
    // 3 gives pieces of 4, 4 and 2 characters, which is why index 2 holds ij.
    EXPECT_EQ(cut[0], "abcd");
    EXPECT_EQ(cut[2], "ij");
}

// The word is random, so only its pattern is checked, which must hold whatever letters are drawn.
TEST(ModStringPassword, PronounceableAlternatesConsonantsAndVowels) {
    const std::string vowels = "AEIOU";
    const std::string word = GenRandomPassword(8, true);
    ASSERT_EQ(word.size(), 8u);
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Positions count from 0: even ones hold consonants, odd ones vowels, so a word starts
        // with a consonant. Y counts as a consonant, as it is missing from the vowels.
        EXPECT_EQ(vowels.find(word[i]) != std::string::npos, i % 2 == 1) << word;
        EXPECT_TRUE(word[i] >= 'A' && word[i] <= 'Z');
    }
    EXPECT_EQ(GenRandomPassword(0, false), "");
}

TEST(ModStringFailure, IsShownUnderTheRoutinesNameAndGivesTheFallback) {
    // Has to be installed before the first failing call, or that message would go to another
    // service and the count below would be short.
    impexp::test::MessageRecording recording;
    auto& recorder = recording.recorder;
    EXPECT_FALSE(IsCharNumeric(""));
    // An empty pad string can never fill the width, so the routine reports a failure and falls
    // back to empty text instead of the unpadded 7.
    EXPECT_EQ(PadLeftString("7", "", 3), "");
    const auto shown = recorder->shown();
    // Fatal on purpose: the lines below index both messages, in the order of the two calls.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "IsCharNumeric");
    EXPECT_EQ(shown[0].text.rfind("Error: ", 0), 0u);
    EXPECT_EQ(shown[1].caption, "PadLeftString");
}

}  // namespace
