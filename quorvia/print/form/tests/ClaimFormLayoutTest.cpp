/*
 * Checks how the table of print positions is filled: built-in values come first, and the lines of
 * playout.csv then replace single entries. One route loads from a folder, where the file may be
 * absent; the other reads a stream, which lets the parsing cases run without files. Both start
 * from a zeroed table, so a value that is not zero came from the built-ins, the file or the test
 * itself.
 */
#include "quorvia/print/form/ClaimFormLayout.h"

#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Parses the text as a layout file. The result holds the built-in values wherever the text sets
// nothing.
ClaimFormLayout read(const std::string& file) {
    ClaimFormLayout layout{};
    std::istringstream in(file);
    ReadClaimFormLayout(layout, in);
    return layout;
}

TEST(ClaimFormLayout, NoFileGivesTheBuiltInValues) {
    qv::test::TempFolder folder("qv-layout");
    ClaimFormLayout layout{};
    // Entries 0 and 140 lie outside the range the built-ins cover, so values planted there show
    // whether loading writes past it.
    layout[0] = {7, 8, 9};
    layout[140] = {1, 2, 3};
    ASSERT_TRUE(LoadClaimFormLayout(layout, folder.path()));
    EXPECT_EQ(layout[83].y, 1800);
    EXPECT_EQ(layout[104].x, 1710);
    EXPECT_EQ(layout[104].y, 2390);
    EXPECT_EQ(layout[1].x, 1000);
    EXPECT_EQ(layout[1].y, -350);
    EXPECT_EQ(layout[93].x, 1840);
    EXPECT_EQ(layout[112].x, 2345);
    EXPECT_EQ(layout[0].x, 7);     // outside 1 to 126: untouched
    EXPECT_EQ(layout[140].y, 2);
}

TEST(ClaimFormLayout, AFileNamingOneEntryKeepsEveryOtherBuiltIn) {
    qv::test::TempFolder folder("qv-layout");
    std::ofstream(folder.file("playout.csv")) << "Index,Name,X,Y,Extra\n83,Line1,0,1700,0\n";
    ClaimFormLayout layout{};
    ASSERT_TRUE(LoadClaimFormLayout(layout, folder.path()));
    EXPECT_EQ(layout[83].y, 1700);
    EXPECT_EQ(layout[104].x, 1710);
    EXPECT_EQ(layout[1].y, -350);
}

// One file text and what a single entry must hold after it is read.
struct LineCase {
    const char* name;
    std::string file;
    int index;
    LayoutEntry expected;
};

// Empty fields are skipped, not counted: in "5,,100,200" the 100 is taken as the name and 200
// becomes x. Fields a line does not reach keep the built-in value, as y 2390 does for entry 104.
TEST(ClaimFormLayout, LinesAreReadAsTheFormatWasWritten) {
    const std::string header = "Index,Name,X,Y,Extra\n";
    const LineCase cases[] = {
        {"an empty field is no field", header + "5,,100,200\n", 5, {200, 0, 0}},
        {"a short line keeps the rest", header + "104,Total,99\n", 104, {99, 2390, 0}},
        {"signs and junk read as atoi", header + "90,x, -12abc,+7,zz\n", 90, {-12, 7, 0}},
        {"the fifth column is kept", header + "91,c,1,2,3\r\n", 91, {1, 2, 3}},
        {"a header without a newline ends the file", "no newline at all", 83, {0, 1800, 0}},
    };
    for (const LineCase& c : cases) {
        const ClaimFormLayout layout = read(c.file);
        const LayoutEntry& entry = layout[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(entry.x, c.expected.x) << c.name;
        EXPECT_EQ(entry.y, c.expected.y) << c.name;
        EXPECT_EQ(entry.extra, c.expected.extra) << c.name;
    }
}

TEST(ClaimFormLayout, IndexesOutsideTheTableAndLinesAfterThe150thChangeNothing) {
    std::string file = "header\n-1,a,5,5\n150,b,6,6\n99999999999,c,7,7\n";
    // With the three lines above, these 147 make 150 data lines, so the next one is the first past
    // the limit.
    for (int i = 0; i < 147; ++i) file += "2,filler,1,1\n";
    file += "3,late,9,9\n";
    const ClaimFormLayout layout = read(file);
    EXPECT_EQ(layout[2].x, 1);
    EXPECT_EQ(layout[3].x, 0);   // the 151st data line
    ClaimFormLayout builtIn{};
    ApplyBuiltInClaimFormLayout(builtIn);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (i == 2) continue;
        EXPECT_EQ(layout[i].x, builtIn[i].x) << i;
        EXPECT_EQ(layout[i].y, builtIn[i].y) << i;
    }
}

TEST(ClaimFormLayout, ALongLineIsReadAsSeveralPiecesOf79Characters) {
    // The first 79 characters end inside the padding; the rest is read as a line of its own.
    const std::string line = "84,name" + std::string(72, ' ') + "85,n,11,12\n";
    ASSERT_EQ(line.find("85,"), 79u);
    const ClaimFormLayout layout = read("header\n" + line);
    EXPECT_EQ(layout[84].x, 0);
    EXPECT_EQ(layout[85].x, 11);
    EXPECT_EQ(layout[85].y, 12);
}

}  // namespace
