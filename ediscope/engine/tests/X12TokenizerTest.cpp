// The X12 tokenizer: segments, elements and components at any delimiters, byte runs, and the
// line-break rules payers' files need.
#include "ediscope/engine/modUtilities.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using modUtilities::Bytes;

// Pins down how raw X12 bytes are cut into segments, elements and byte runs, mostly with small
// literals whose offsets can be counted by hand. GetSegmentFromArray takes its position by
// reference and moves it on, so the calls within a test depend on their order. SegmentReader keeps
// the position itself and is held to the copying routine's results, and ElementArray is likewise
// held to GetElementArray over one table of cases.
TEST(SegmentReading, CutsAtTheTerminatorAndMovesPastIt) {
    const Bytes bytes = "ST*835*0001~BPR*I~";
    std::size_t position = 0;
    EXPECT_EQ(modUtilities::GetSegmentFromArray(bytes, position, '~'), "ST*835*0001");
    // The segment fills bytes 0 to 10 and its terminator is byte 11, so the next read starts at
    // 12.
    EXPECT_EQ(position, 12u);
    EXPECT_EQ(modUtilities::GetSegmentFromArray(bytes, position, '~'), "BPR*I");
    EXPECT_EQ(position, bytes.size());
    EXPECT_EQ(modUtilities::GetSegmentFromArray(bytes, position, '~'), "");
    EXPECT_EQ(position, bytes.size()) << "a position past the end stays";
}

TEST(SegmentReading, LastSegmentWithoutTerminatorEndsTwoPastTheLastByte) {
    const Bytes bytes = "SE*2*1~GE*1";
    std::size_t position = 7;
    EXPECT_EQ(modUtilities::GetSegmentFromArray(bytes, position, '~'), "GE*1");
    // The end is treated as if a terminator stood at byte 11, so the position becomes 12 for 11
    // bytes. A loop must therefore test for a position at or past the size, not for equality with
    // it.
    EXPECT_EQ(position, bytes.size() + 1);
    EXPECT_EQ(modUtilities::GetSegmentFromArray(bytes, position, '~'), "");
    EXPECT_EQ(position, bytes.size() + 1);
}

TEST(SegmentReading, BlankSegmentsAndDoubleTerminatorsEndTheData) {
    const Bytes bytes = "A~~   ~B~";
    // Byte 2 is the second terminator, so the segment before it is empty; bytes 3 to 5 are blanks
    // and byte 6 ends them. Both reads give an empty text although B follows at byte 7, so the
    // text alone does not tell a blank segment from the end of the bytes.
    std::size_t position = 2;
    EXPECT_EQ(modUtilities::GetSegmentFromArray(bytes, position, '~'), "");
    EXPECT_EQ(position, 3u) << "past the second terminator";
    EXPECT_EQ(modUtilities::GetSegmentFromArray(bytes, position, '~'), "");
    EXPECT_EQ(position, 7u);
}

TEST(SegmentReading, LineBreaksAnywhereAreDroppedUnlessTheyAreTheTerminator) {
    const Bytes crlf = "ST*835\r\n*1~\r\nBPR~";
    std::size_t position = 0;
    EXPECT_EQ(modUtilities::GetSegmentFromArray(crlf, position, '~'), "ST*835*1");
    EXPECT_EQ(modUtilities::GetSegmentFromArray(crlf, position, '~'), "BPR");

    const Bytes lineFeedTerminated = "ST*835\nBPR*I\r\n";
    position = 0;
    EXPECT_EQ(modUtilities::GetSegmentFromArray(lineFeedTerminated, position, '\n'), "ST*835");
    EXPECT_EQ(modUtilities::GetSegmentFromArray(lineFeedTerminated, position, '\n'), "BPR*I") << "CR skipped";
}

TEST(SegmentReading, ReaderGivesTheSameSegmentsAsTheCopyingRoutine) {
    const Bytes bytes = "  ISA*1 ~\nGS*2\r*3~~X*\n4~TAIL";
    modUtilities::SegmentReader reader(bytes, 0);
    std::size_t position = 0;
    // The bytes hold five segments: ISA*1, GS*2*3, an empty one, X*4 and TAIL. Eight rounds make
    // three reads past the end, where text and position must still agree.
    for (int i = 0; i < 8; ++i) {
        const std::string expected = modUtilities::GetSegmentFromArray(bytes, position, '~');
        EXPECT_EQ(std::string(reader.Next('~')), expected) << "segment " << i;
        EXPECT_EQ(reader.Position(), position);
    }
}

// A reader that releases what it passed reads a file of many megabytes exactly as one that does
// not; the memory well behind it is given back (it reads as zeros), never the segment at hand. A
// file large enough for huge pages is given back a whole huge page at a time, its end page by page.
TEST(SegmentReading, ReleasingWhatWasPassedChangesNoSegment) {
    Bytes block;   // 30,000 segments, about 1 MB
    for (int i = 0; i < 30000; ++i) block += "SVC*HC:99213*" + std::to_string(100000 + i) + "*0000000000000~";
    for (const int blocks : {12, 42}) {   // about 12 MB in small pages; 42 MB advised into huge ones
        Bytes copy;
        for (int i = 0; i < blocks; ++i) copy += block;
        const int segments = 30000 * blocks;
        Bytes bytes;
        // The advice is for an address range, so the buffer must have its final place and room
        // first; the assignment below then fits without growing.
        bytes.reserve(copy.size());
        modUtilities::AdviseHugePages(bytes.data(), copy.size());
        bytes = copy;
        modUtilities::SegmentReader reader(bytes, 0);
        modUtilities::SegmentReader plain(copy, 0);
        reader.ReleasePassed(bytes);
        for (int i = 0; i < segments; ++i) {
            const std::string_view expected = plain.Next('~');
            ASSERT_EQ(reader.Next('~'), expected) << "segment " << i << " of " << segments;
            if (i == segments / 2) {
                // Halfway through, the byte at a quarter lies some 3 MB behind the reader even in
                // the smaller file.
                EXPECT_EQ(bytes[bytes.size() / 4], '\0') << "given back as the reader goes";
            }
        }
        EXPECT_EQ(reader.Next('~'), "");
        EXPECT_EQ(bytes[bytes.size() - (std::size_t{3} << 20)], '\0') << "the small pages near the end too";
        EXPECT_EQ(bytes.back(), '~') << "the last bytes are kept";
    }
    Bytes bytes = "ST*835~";
    // Equal text in another buffer: the check is on which bytes the reader was made over, not on
    // what they hold.
    const Bytes copy = bytes;

    modUtilities::SegmentReader other(copy, 0);
    EXPECT_THROW(other.ReleasePassed(bytes), std::logic_error) << "only the reader's own bytes";

    // A file without terminators is one segment: it is handed out whole, nothing of it let go.
    Bytes unterminated(std::size_t{12} << 20, 'X');
    modUtilities::SegmentReader whole(unterminated, 0);
    whole.ReleasePassed(unterminated);
    const std::string_view segment = whole.Next('~');
    ASSERT_EQ(segment.size(), unterminated.size());
    // A byte given back would read as zero and be found here.
    EXPECT_EQ(segment.find_first_not_of('X'), std::string_view::npos);
}

struct SplitCase {
    const char* text;
    char separator;
    std::vector<std::string> slots;  // the count is slots.size() - 1; the last slot is empty
};

class ElementSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ElementSplit, SlotsFollowTheWordRules) {
    const SplitCase& c = GetParam();
    std::vector<std::string> elements;
    const std::size_t count = modUtilities::GetElementArray(c.text, c.separator, elements);
    EXPECT_EQ(count, c.slots.size() - 1);
    EXPECT_EQ(elements, c.slots);
    modUtilities::ElementArray view;
    view.Split(c.text, c.separator);
    EXPECT_EQ(view.Count(), count);
    EXPECT_EQ(std::vector<std::string>(view.Slots().begin(), view.Slots().end()), c.slots);
}

// "REF*EJ*123*" has four elements, as the separator at its end opens an empty one; with the
// closing slot that makes five. An empty text still counts as one element.
INSTANTIATE_TEST_SUITE_P(
    Segments, ElementSplit,
    ::testing::Values(SplitCase{"ST*835*0001", '*', {"ST", "835", "0001", ""}},
                      SplitCase{"CLP*1**3", '*', {"CLP", "1", "", "3", ""}},
                      SplitCase{"REF*EJ*123*", '*', {"REF", "EJ", "123", "", ""}},
                      // Blanks before a separator stay, after one they go; the last piece is trimmed.
                      SplitCase{"NM1*IL *1*  DOE  ", '*', {"NM1", "IL ", "1", "DOE", ""}},
                      SplitCase{"ISA*00*          *ZZ*SENDER    *", '*', {"ISA", "00", "", "ZZ", "SENDER    ", "", ""}},
                      SplitCase{"", '*', {"", ""}},
                      SplitCase{"HC:X:Y", ':', {"HC", "X", "Y", ""}},
                      SplitCase{"X", ':', {"X", ""}},
                      SplitCase{"A|B\t|C", '|', {"A", "B\t", "C", ""}}));

TEST(Elements, GetElementGivesTheDefaultForAbsentAndEmptySlots) {
    std::vector<std::string> elements;
    modUtilities::GetElementArray("REF*EJ*123*", '*', elements);
    EXPECT_EQ(modUtilities::GetElement(elements, 2, std::nullopt), "123");
    EXPECT_EQ(modUtilities::GetElement(elements, 3, std::nullopt), std::nullopt);
    EXPECT_EQ(modUtilities::GetElement(elements, 10, std::string("dflt")), "dflt");
}

TEST(Elements, ReadingByPositionPastTheEmptyLastSlotIsAnError) {
    modUtilities::ElementArray elements;
    // Three elements fill slots 0 to 2 and slot 3 is the empty one after them. At throws from slot
    // 4 on, while Get reads empty even at 40.
    elements.Split("TRN*1*CHK", '*');
    EXPECT_EQ(elements.At(3), "") << "the slot at the count reads empty";
    EXPECT_THROW((void)elements.At(4), modUtilities::SubscriptError);
    EXPECT_EQ(elements.Get(40), "");
    EXPECT_FALSE(elements.Has(3));
    EXPECT_TRUE(elements.Has(2));
}

TEST(ByteRuns, AWholeRunOrNothing) {
    const Bytes bytes(100, 'x');
    // The length comes first, then the start: 106 bytes asked of 100 give nothing, not the 100
    // there are.
    EXPECT_EQ(modUtilities::GetStringFromBytes(bytes, 106, 0), "");
    EXPECT_EQ(modUtilities::GetStringFromBytes(bytes, 100, 0).size(), 100u);
    EXPECT_EQ(modUtilities::GetStringFromBytes(bytes, 0, 5), "");
    EXPECT_EQ(modUtilities::GetStringFromBytes(bytes, 1, 100), "");
    EXPECT_EQ(modUtilities::GetStringFromBytes("ABCDEF", 3, 2), "CDE");
}

TEST(ByteRuns, DisplayTextWidensLineFeedsAndDropsEndOfFileMarks) {
    // The carriage return stays and the line feed becomes a pair of its own, hence two returns in
    // a row; the end mark 0x1A goes.
    EXPECT_EQ(modUtilities::GetTextFromBytes(Bytes("A\r\nB\x1A"), 5, 0), "A\r\r\nB");
}

TEST(LineBreaks, OnlyCarriageReturnLineFeedPairsAreRemoved) {
    // Where two returns precede a line feed, the second pairs with it and the first stays.
    const std::pair<const char*, const char*> cases[] = {
        {"A\r\nB\rC\nD\r", "AB\rC\nD\r"},
        {"\r\n\r\n", ""},
        {"", ""},
        {"no breaks", "no breaks"},
        {"\r\rA\r", "\r\rA\r"},
        {"A\r\r\nB\n\r\nC\r\n", "A\rB\nC"},
        {"ST*835~\r\nBPR*I~\r\n", "ST*835~BPR*I~"},
    };
    for (const auto& [given, left] : cases) {
        Bytes bytes = given;
        modUtilities::RemoveCRLFFromChars(bytes);
        EXPECT_EQ(bytes, left) << given;
    }
}

TEST(Words, CountAndFirstWord) {
    EXPECT_EQ(modUtilities::CountDelimitedWords("", ","), 1);
    EXPECT_EQ(modUtilities::CountDelimitedWords("45, 23,96", ","), 3);
    // The hits at 0 and 1 overlap, and two hits make three words; without overlap it would be two.
    EXPECT_EQ(modUtilities::CountDelimitedWords("aaa", "aa"), 3) << "hits are searched from one past each hit";
    EXPECT_EQ(modUtilities::CountDelimitedWords("a,b", ""), 1);
    std::string rest;
    // The cut is at the first delimiter only: the blank before it stays with the word, the rest is
    // trimmed at both ends and keeps its own delimiter.
    EXPECT_EQ(modUtilities::GetFirstWord("  IL *  next * x ", rest, "*"), "IL ");
    EXPECT_EQ(rest, "next * x");
    EXPECT_EQ(modUtilities::GetFirstWord(" last ", rest, "*"), "last");
    EXPECT_EQ(rest, "");
}

TEST(Words, LongSegmentsAreNotLimitedToSixteenBits) {
    std::string segment = "REF";
    // 40,000 is past 32,767, the most a signed 16-bit count holds.
    for (int i = 0; i < 40000; ++i) segment += "*E";
    modUtilities::ElementArray elements;
    elements.Split(segment, '*');
    EXPECT_EQ(elements.Count(), 40001u);
    EXPECT_EQ(elements.At(40000), "E");
    const Bytes bytes(70000, 'x');
    EXPECT_EQ(modUtilities::GetStringFromBytes(bytes, 40000, 30000).size(), 40000u);
}

}  // namespace
