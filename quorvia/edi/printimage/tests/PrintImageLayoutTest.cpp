// Reading layout.txt: the header's notes switch, the entry lines and what odd lines do.
#include "quorvia/edi/printimage/PrintImageLayout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct LayoutCase {
    const char* name;
    std::string text;
    bool notes;
    int field;
    PrintImageEntry expected;
};

// Every case starts from field 45 at (1, 2, 3) so that a value left alone shows.
const LayoutCase LayoutCases[] = {
    {"plain entry", "0\n13, PatientName, 8, 1, 28\n", true, 13, {8, 1, 28}},
    {"header 120 turns the notes off", "120\n", false, 45, {1, 2, 3}},
    {"header 122 leaves them on", "122\n", true, 45, {1, 2, 3}},
    {"header of text leaves them on", "Layout of the form\n", true, 45, {1, 2, 3}},
    {"empty name shifts the numbers", "0\n45,,9,10,5\n", true, 45, {10, 5, 3}},
    {"missing tokens keep their values", "0\n45,Name,7\n", true, 45, {7, 2, 3}},
    {"blank line changes nothing", "0\n\n   \n", true, 45, {1, 2, 3}},
    {"line end and blanks after numbers", "0\n45, Name, 4 ,5 , 6 \r\n", true, 45, {4, 5, 6}},
    {"signs and trailing text", "0\n45,Name,+4x,-2,7mm\n", true, 45, {4, -2, 7}},
    {"field number above 149 is ignored", "0\n150,Name,9,9,9\n45,Name,4,4,4\n", true, 45, {4, 4, 4}},
    {"negative field number is ignored", "0\n-1,Name,9,9,9\n", true, 45, {1, 2, 3}},
    {"field 149 is read", "0\n149,Last,6,7,8\n", true, 149, {6, 7, 8}},
    {"a long line is read whole",
     "0\n45," + std::string(90, 'N') + ",11,12,13\n", true, 45, {11, 12, 13}},
    {"no header at all", "", true, 45, {1, 2, 3}},
};

class LayoutReading : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutReading, ReadsTheEntry) {
    const LayoutCase& c = GetParam();
    PrintImageLayout layout;
    layout.entries[45] = {1, 2, 3};
    std::istringstream in(c.text);
    ReadLayout(in, layout);
    EXPECT_EQ(layout.notes, c.notes);
    const PrintImageEntry& entry = layout[c.field];
    EXPECT_EQ(entry.line, c.expected.line);
    EXPECT_EQ(entry.column, c.expected.column);
    EXPECT_EQ(entry.width, c.expected.width);
}

INSTANTIATE_TEST_SUITE_P(LayoutCases, LayoutReading, ::testing::ValuesIn(LayoutCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(LayoutReadingLimits, StopsAfter150EntryLines) {
    std::string text = "0\n";
    for (int i = 0; i < 150; ++i) text += "1,Filler,1,1,1\n";
    text += "2,Late,5,5,5\n";
    PrintImageLayout layout;
    std::istringstream in(text);
    ReadLayout(in, layout);
    EXPECT_EQ(layout[1].width, 1);
    EXPECT_EQ(layout[2].width, 0);
}

TEST(LayoutReadingLimits, MissingFileIsNoLayout) {
    EXPECT_FALSE(ReadLayoutFile("/nonexistent-folder-for-layout/layout.txt").has_value());
}

}  // namespace
