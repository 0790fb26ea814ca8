// Switch parsing from a command text and from argument vectors, and the lookups.
#include "shared/CommandArgs.h"

#include "platform/testing/RecordingMessageService.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <utility>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

const std::vector<std::string> EdiscopeKeys = {"File", "Spec", "Detail", "Import"};

// Positions run from 1 to Count() inclusive. Key and Value throw outside that range, so a loop
// from 0 would end the test with an exception.
Pairs pairsOf(const CCommandArgs& args) {
    Pairs pairs;
    for (int i = 1; i <= args.Count(); ++i) {
        pairs.emplace_back(args.Key(i), args.Value(i));
    }
    return pairs;
}

// The delimiter and the keys have to be set before Parse, which uses both. The result comes back
// already parsed, and tests may set new input on it and parse again.
CCommandArgs parsedText(const std::string& text, const std::vector<std::string>& keys = EdiscopeKeys) {
    CCommandArgs args;
    args.Delim("/");
    args.KnownKeys(keys);
    args.TestString(text);
    args.Parse();
    return args;
}

// Every test runs with a recorder so that any message the parser shows is seen.
class CommandArgsTest : public ::testing::Test {
protected:
    // Installing returns the service that was active, which TearDown needs in order to put it back
    // for later tests.
    void SetUp() override { previous_ = qv::installMessageService(recorder_); }
    void TearDown() override {
        qv::installMessageService(previous_);
        // Checked after every test, parameterised cases included, so an unexpected message fails
        // even a test that never looks at the recorder.
        EXPECT_EQ(recorder_->shown().size(), expectedMessages_);
    }

    std::shared_ptr<qv::RecordingMessageService> recorder_ = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous_;
    // A test that provokes messages sets this to their number before it ends.
    std::size_t expectedMessages_ = 0;
};

struct TextCase {
    const char* text;
    Pairs pairs;
    // The arguments before the first switch, in order; they belong to no key.
    std::vector<std::string> leading;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. It makes a failing case show its command text instead of raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ParseText : public CommandArgsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ParseText, GivesTheSwitchesInOrderAndKeepsWhatStandsBefore) {
    const CCommandArgs args = parsedText(GetParam().text);
    EXPECT_EQ(pairsOf(args), GetParam().pairs);
    EXPECT_EQ(args.Leading(), GetParam().leading);
}

// The rules behind the rows: a switch without a value gets its own name as typed, so "/import"
// gives "import". Words after a switch are joined by one blank up to the next known switch, which
// is why "/Other y" ends up in File's value. The same words before any switch go to the leading
// list. A repeated key keeps both entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseText,
    ::testing::Values(
        TextCase{R"(/File c:\data\in.835 /Spec Generic /Detail 2)",
                 {{"File", R"(c:\data\in.835)"}, {"Spec", "Generic"}, {"Detail", "2"}}, {}},
        TextCase{R"(/File c:\my files\in.835)", {{"File", R"(c:\my files\in.835)"}}, {}},
        TextCase{R"(   /File    c:\in.835   )", {{"File", R"(c:\in.835)"}}, {}},
        TextCase{"/Import", {{"Import", "Import"}}, {}},
        TextCase{"/import", {{"import", "import"}}, {}},
        TextCase{"/File a /Spec", {{"File", "a"}, {"Spec", "Spec"}}, {}},
        TextCase{"/File /Detail 3", {{"File", "File"}, {"Detail", "3"}}, {}},
        TextCase{"report.835 /Detail 3", {{"Detail", "3"}}, {"report.835"}},
        TextCase{"report.835", {}, {"report.835"}},
        TextCase{"/File a /File b", {{"File", "a"}, {"File", "b"}}, {}},
        // Differences from scanning one text: a slash inside a value does not split it...
        TextCase{"/File c:/in.835", {{"File", "c:/in.835"}}, {}},
        // ...quotation marks group and are removed...
        TextCase{R"(/File "c:\my files\in.835")", {{"File", R"(c:\my files\in.835)"}}, {}},
        // ...and only a whole argument naming a known key is a switch.
        TextCase{"//", {}, {"//"}},
        TextCase{"/ x", {}, {"/", "x"}},
        TextCase{"/Files x /Detail 1", {{"Detail", "1"}}, {"/Files", "x"}},
        TextCase{"/Other x /File y", {{"File", "y"}}, {"/Other", "x"}},
        TextCase{"/File x /Other y", {{"File", "x /Other y"}}, {}}));

TEST_F(CommandArgsTest, ArgumentVectorKeepsPathsWithSlashesAndBlanks) {
    CCommandArgs args;
    args.Delim("/");
    args.KnownKeys(EdiscopeKeys);
    // The path begins with the delimiter but names no known key, so it remains a value. "/DETAIL"
    // matches Detail whatever its case, and Key returns the spelling given.
    args.SetArguments({"/File", "/home/ann/my files/in.835", "/DETAIL", "3"});
    args.Parse();
    EXPECT_EQ(pairsOf(args), (Pairs{{"File", "/home/ann/my files/in.835"}, {"DETAIL", "3"}}));

    // A path split at its blank arrives as two arguments and is joined again with one blank. The
    // delimiter and keys set above still hold for this second parse.
    args.SetArguments({"/File", "/home/ann/my", "files/in.835"});
    args.Parse();
    EXPECT_EQ(args.Item("File"), "/home/ann/my files/in.835");

    args.SetArguments({"/home/ann/in.835"});
    args.Parse();
    // Zero also shows that a successful parse drops the File entry of the previous one.
    EXPECT_EQ(args.Count(), 0);
    EXPECT_EQ(args.Leading(), std::vector<std::string>{"/home/ann/in.835"});
}

TEST_F(CommandArgsTest, OtherDelimitersWorkTheSameWay) {
    CCommandArgs args;
    // A delimiter may be longer than one character; all of it is removed from the name that serves
    // as the value.
    args.Delim("--");
    args.KnownKeys({"UploadClaims", "DownloadReports"});
    args.SetArguments({"--uploadclaims", "--DownloadReports"});
    args.Parse();
    EXPECT_EQ(args.Item("UploadClaims"), "uploadclaims");
    EXPECT_EQ(args.Item("DownloadReports"), "DownloadReports");
}

TEST_F(CommandArgsTest, WithoutKnownKeysNothingIsASwitch) {
    const CCommandArgs args = parsedText("/File x", {});
    EXPECT_EQ(args.Count(), 0);
    EXPECT_EQ(args.Leading(), (std::vector<std::string>{"/File", "x"}));
}

TEST_F(CommandArgsTest, ItemFindsTheFirstValueOfAKeyIgnoringCase) {
    const CCommandArgs args = parsedText("/import /File a /FILE b");
    // Two entries differ only in the case of their key. Item by key stops at the first, so the
    // second can be reached only by its position, 3.
    EXPECT_EQ(args.Item("Import"), "import");
    EXPECT_EQ(args.Item("file"), "a");
    EXPECT_EQ(args.Item("Spec"), "");
    EXPECT_EQ(args.Key(3), "FILE");
    EXPECT_EQ(args.Value(3), "b");
}

// An empty value means that the index finds no item.
struct PositionCase {
    const char* index;
    const char* value;
};

void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << '"' << c.index << '"';
}

class ItemByText : public CommandArgsTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ItemByText, TextThatReadsAsANumberIsAPosition) {
    // Keys that look like positions, so a lookup by key would give a different answer.
    const CCommandArgs args = parsedText("/1 one /2 two /3 three", {"1", "2", "3"});
    // Fatal on purpose: without three entries the lookup below would say nothing about how the
    // index is read.
    ASSERT_EQ(args.Count(), 3);
    EXPECT_EQ(args.Item(GetParam().index), GetParam().value) << "index " << GetParam().index;
}

// Blanks, a sign, decimals and an exponent are all accepted. A fraction goes to the nearest
// position, with 2.5 going to 2 and 2.51 to 3. Numbers outside 1 to 3, "inf" and empty text find
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ItemByText,
                         ::testing::Values(PositionCase{"3", "three"}, PositionCase{" 2 ", "two"},
                                           PositionCase{"+1", "one"}, PositionCase{"2.0", "two"},
                                           PositionCase{"2.5", "two"}, PositionCase{"2.51", "three"},
                                           PositionCase{"1e0", "one"}, PositionCase{"0", ""},
                                           PositionCase{"-1", ""}, PositionCase{"4", ""},
                                           PositionCase{"inf", ""}, PositionCase{"", ""}));

TEST_F(CommandArgsTest, PositionsOutsideTheListGiveEmptyItemsAndKeyOrValueThrow) {
    const CCommandArgs args = parsedText("/File a /Spec b");
    EXPECT_EQ(args.Item(1), "a");
    EXPECT_EQ(args.Item(2), "b");
    // The values just outside the two entries are 0 and 3; 1LL << 40 does not fit in 32 bits and
    // must be answered the same way, without an exception.
    for (const long long outside : {0LL, -1LL, 3LL, 1LL << 40}) {
        EXPECT_EQ(args.Item(outside), "") << outside;
    }
    // Key and Value are strict where Item is lenient: the same positions throw here.
    EXPECT_THROW(args.Key(0), std::out_of_range);
    EXPECT_THROW(args.Value(3), std::out_of_range);
    EXPECT_THROW(args.Key(-1), std::out_of_range);
}

TEST_F(CommandArgsTest, ParseWithNothingToParseKeepsTheEarlierResult) {
    CCommandArgs args = parsedText("report.835 /File a");
    // Empty text, an empty vector and an empty delimiter each make Parse leave the pairs and the
    // leading arguments untouched.
    args.TestString("");
    args.Parse();
    EXPECT_EQ(pairsOf(args), (Pairs{{"File", "a"}}));
    EXPECT_EQ(args.Leading(), std::vector<std::string>{"report.835"});

    args.SetArguments({});
    args.Parse();
    EXPECT_EQ(args.Count(), 1);

    args.Delim("");
    args.TestString("/Spec x");
    args.Parse();
    EXPECT_EQ(pairsOf(args), (Pairs{{"File", "a"}}));

    // The text set while the delimiter was empty is still waiting, so restoring the delimiter is
    // enough for Parse to take it. The new result replaces the old one entirely: File and
    // "report.835" are gone.
    args.Delim("/");
    args.Parse();
    EXPECT_EQ(pairsOf(args), (Pairs{{"Spec", "x"}}));
    EXPECT_TRUE(args.Leading().empty());
}

TEST_F(CommandArgsTest, TheInputSetLastIsParsed) {
    CCommandArgs args;
    args.Delim("/");
    args.KnownKeys(EdiscopeKeys);
    args.TestString("/File text");
    // Text and vector are not merged: whichever was set last is the input, tested here in both
    // orders.
    args.SetArguments({"/File", "vector"});
    args.Parse();
    EXPECT_EQ(args.Item("File"), "vector");
    args.TestString("/File text");
    args.Parse();
    EXPECT_EQ(args.Item("File"), "text");
}

TEST_F(CommandArgsTest, MoreSwitchesThanCountCanHoldAreReportedByParse) {
    CCommandArgs args;
    args.Delim("/");
    args.KnownKeys({"X"});
    // 40000 switches exceed 32767, the largest signed 16-bit number. Parse keeps the first 32767,
    // reports once and does not throw.
    args.SetArguments(std::vector<std::string>(40000, "/X"));
    args.Parse();
    EXPECT_EQ(args.Count(), 32767);
    const auto shown = recorder_->shown();
    // Fatal, because the lines below index shown[0], which does not exist in an empty list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Parse");
    EXPECT_EQ(shown[0].text, "Error: 6. Overflow");
    // Tells TearDown that the one message was intended; without it the check there would compare 1
    // with 0 and fail.
    expectedMessages_ = 1;
}

}  // namespace
