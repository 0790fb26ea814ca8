/*
 * Runs the file helpers against real files in a temporary folder: the search by name, the taking
 * of a file by one workstation, and the reading of its lines into UTF-8. Each test has a folder of
 * its own, so it can count what is left there.
 */
#include "quorvia/admin/exchange/ExchangeFiles.h"

#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using exchange::TakenFile;

TEST(FindFiles, MatchesNamesWithoutRegardToCase) {
    qv::test::TempFolder folder;
    // The pattern has to match the whole name, so c.QVO.taken-1-2 is not found; e.QVO is left out
    // because it is a folder.
    for (const char* name : {"a.QVO", "b.qvo", "c.QVO.taken-1-2", "QvSchedule.axf", "d.txt"})
        std::ofstream(folder.file(name)) << "x";
    std::filesystem::create_directory(folder.file("e.QVO"));
    std::vector<std::string> found;
    for (const auto& path : exchange::FindFiles(folder.path(), "*.QVO")) found.push_back(path.filename().string());
    EXPECT_EQ(found, (std::vector<std::string>{"a.QVO", "b.qvo"}));
    ASSERT_EQ(exchange::FindFiles(folder.path(), "QvSchedule.AXF").size(), 1u);
}

TEST(TakenFile, OneWorkstationTakesAFileAndGivesItBackUnlessRemoved) {
    qv::test::TempFolder folder;
    const auto file = folder.file("QvSchedule.AXF");
    std::ofstream(file) << "line\n";
    {
        auto first = TakenFile::take(file);
        ASSERT_TRUE(first);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(first->path().parent_path(), folder.path());
        EXPECT_FALSE(TakenFile::take(file));   // the second workstation finds nothing to take
    }
    EXPECT_TRUE(std::filesystem::exists(file));   // back after a failure
    auto again = TakenFile::take(file);
    ASSERT_TRUE(again);
    // After remove() neither the file nor a renamed copy of it may be left.
    EXPECT_TRUE(again->remove());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

TEST(ReadCp1252Lines, SplitsLinesOfAnyLengthAndConverts) {
    qv::test::TempFolder folder;
    const std::string longLine(100000, 'a');
    // Byte FC is ü in Windows-1252. Both kinds of line end are cut, and the last line counts
    // without one.
    std::ofstream(folder.file("f"), std::ios::binary) << "M\xFCller\r\n" << longLine << "\nlast";
    int error = 0;
    const auto lines = exchange::ReadCp1252Lines(folder.file("f"), error);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"Müller", longLine, "last"}));
    EXPECT_FALSE(exchange::ReadCp1252Lines(folder.file("missing"), error));
    EXPECT_EQ(error, ENOENT);
}

}  // namespace
