/*
 * Checks how code files are split into lines, how a line becomes fields, and how lines are written
 * back. The two parsers are tested with tables of cases and touch no file. The reading tests put
 * exact bytes into a temporary folder with write() and collect the handed-out lines with lines(),
 * or call ReadCodeFile directly where a refusal or a stop is expected. The writing tests compare
 * the finished file byte for byte and provoke failures on opening and on finishing.
 */
#include "quorvia/libraries/io/CodeFile.h"

#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The four texts count only when known is true; the refused cases leave them empty.
struct EntryCase {
    const char* entry;
    bool known;
    const char* code;
    const char* description;
    const char* charge;
    const char* productCode;
};

class CodeEntryForms : public ::testing::TestWithParam<EntryCase> {};

TEST_P(CodeEntryForms, TabCountDecidesTheFields) {
    const EntryCase& c = GetParam();
    const auto entry = ParseCodeEntry(c.entry);
    ASSERT_EQ(entry.has_value(), c.known);
    // A refused entry ends here, since reading through an empty optional is undefined.
    if (!entry) return;
    EXPECT_EQ(entry->code, c.code);
    EXPECT_EQ(entry->description, c.description);
    EXPECT_EQ(entry->charge, c.charge);
    EXPECT_EQ(entry->productCode, c.productCode);
}

// One tab means code and description. Four or five tabs put the charge second, the description
// fifth and the product code sixth. The other counts tried, 0, 2, 3 and 6, are refused. Blanks
// around a field are kept.
INSTANTIATE_TEST_SUITE_P(
    Entries, CodeEntryForms,
    ::testing::Values(EntryCase{"V70.0\tRoutine exam", true, "V70.0", "Routine exam", "", ""},
                      EntryCase{"25\t", true, "25", "", "", ""},
                      EntryCase{" 25 \t Padded ", true, " 25 ", " Padded ", "", ""},
                      EntryCase{"A\t10\t8\t2\tFour tabs", true, "A", "Four tabs", "10", ""},
                      EntryCase{"A\t10\t8\t2\tFive tabs\tA-1", true, "A", "Five tabs", "10", "A-1"},
                      EntryCase{"no tab at all", false, "", "", "", ""},
                      EntryCase{"a\tb\tc", false, "", "", "", ""},
                      EntryCase{"a\tb\tc\td", false, "", "", "", ""},
                      EntryCase{"a\tb\tc\td\te\tf\tg", false, "", "", "", ""}));

struct ProcLineCase {
    const char* line;
    std::vector<std::string> fields;
};

class ProcCodeLines : public ::testing::TestWithParam<ProcLineCase> {};

TEST_P(ProcCodeLines, TenFieldsAfterTrailingBlanksAndTabs) { EXPECT_EQ(ParseProcCodeLine(GetParam().line), GetParam().fields); }

// Short lines are filled up to ten fields, and an eleventh, the "k", is dropped. Blanks and tabs
// at the end go before splitting, so "Desc \t \t" ends as "Desc".
INSTANTIATE_TEST_SUITE_P(
    Lines, ProcCodeLines,
    ::testing::Values(
        ProcLineCase{"99213\t75.00\t60\t15\tOffice visit\t99213\t25\tVisits\tEst\t12345-678-90",
                     {"99213", "75.00", "60", "15", "Office visit", "99213", "25", "Visits", "Est", "12345-678-90"}},
        ProcLineCase{"99213\t75", {"99213", "75", "", "", "", "", "", "", "", ""}},
        ProcLineCase{"99213\t\t\t\tDesc \t \t", {"99213", "", "", "", "Desc", "", "", "", "", ""}},
        ProcLineCase{"a\tb\tc\td\te\tf\tg\th\ti\tj\tk", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        ProcLineCase{"\t\t", {"", "", "", "", "", "", "", "", "", ""}}));

class CodeFileReading : public ::testing::Test {
protected:
    // A second call with the default name replaces the earlier file, so a test can go through
    // several contents in turn.
    std::filesystem::path write(const std::string& bytes, const std::string& name = "codes.txt") {
        const auto path = folder.file(name);
        qv::test::SettingsSandbox::writeFile(path, bytes);
        return path;
    }
    std::vector<std::string> lines(const std::filesystem::path& path, CodeFileForm form = CodeFileForm::Text) {
        std::vector<std::string> out;
        const auto read = ReadCodeFile(path, form, [&](std::string&& line) { out.push_back(std::move(line)); });
        // The result has three states: empty for not opened, false for stopped, true for read to
        // the end. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(read.has_value() && *read);
        return out;
    }
    qv::test::TempFolder folder;
};

// Empty lines vanish, but a lone tab is a line, and the last line counts without a line end.
TEST_F(CodeFileReading, LineEndsAndEmptyLines) {
    EXPECT_EQ(lines(write("a\tA\r\nb\tB\n\r\n\nc\tC")), (std::vector<std::string>{"a\tA", "b\tB", "c\tC"}));
    EXPECT_EQ(lines(write("\t\r\n")), (std::vector<std::string>{"\t"}));
}

TEST_F(CodeFileReading, Utf8WithOrWithoutBomElseWindows1252) {
    // The literal is split after \xBF because a hex escape takes in all hex digits that follow,
    // and "caf" would be read as part of it.
    EXPECT_EQ(lines(write("\xEF\xBB\xBF" "caf\xC3\xA9\t\xE2\x80\x99\r\n")),
              (std::vector<std::string>{"caf\xC3\xA9\t\xE2\x80\x99"}));
    EXPECT_EQ(lines(write("caf\xC3\xA9\tx\n")), (std::vector<std::string>{"caf\xC3\xA9\tx"}));
    // One byte that is not UTF-8 makes the whole file Windows-1252, its earlier lines included.
    EXPECT_EQ(lines(write("\xC3\xA9\tA\nWorker\x92s\tB\n")),
              (std::vector<std::string>{"\xC3\x83\xC2\xA9\tA", "Worker\xE2\x80\x99s\tB"}));
}

TEST_F(CodeFileReading, LinesLongerThanTheReadChunk) {
    const std::string longLine = std::string(200000, 'x') + "\tlong";
    EXPECT_EQ(lines(write("a\tb\n" + longLine + "\r\nc\td")), (std::vector<std::string>{"a\tb", longLine, "c\td"}));
}

TEST_F(CodeFileReading, Utf16AndBinaryFilesAreRefused) {
    // The s suffix keeps the zero bytes; built from a plain char pointer, the string would end at
    // the first one.
    const std::string refused[] = {"\xFF\xFE" "a\0\t\0b\0\r\0\n\0"s, "abc\0def\tx\n"s};
    for (const std::string& bytes : refused) {
        int handed = 0;
        EXPECT_THROW(ReadCodeFile(write(bytes), CodeFileForm::Text, [&](std::string&&) { ++handed; }), CodeFileError);
        // The refusal must come before the first line is handed out, so a caller never acts on
        // part of such a file.
        EXPECT_EQ(handed, 0);
    }
}

TEST_F(CodeFileReading, MissingFileOrFolderIsNotOpened) {
    EXPECT_FALSE(ReadCodeFile(folder.file("none.txt"), CodeFileForm::Text, [](std::string&&) {}).has_value());
    EXPECT_FALSE(ReadCodeFile(folder.path(), CodeFileForm::Archived, [](std::string&&) {}).has_value());
}

TEST_F(CodeFileReading, StopAsked) {
    const auto path = write(std::string(300000, 'y') + "\ta\n");
    const auto read = ReadCodeFile(path, CodeFileForm::Text, [](std::string&&) {}, [](std::uint64_t, std::uint64_t) { return false; });
    // The file was opened, so there is a value; the false inside it reports the stop.
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(*read);
}

// The extension is expected without its dot, and its case matters.
TEST(CodeFileForms, OnlyLowerCaseDatIsArchived) {
    EXPECT_EQ(CodeFileFormFor("dat"), CodeFileForm::Archived);
    for (const char* other : {"DAT", "Dat", "txt", "", ".dat"}) {
        EXPECT_EQ(CodeFileFormFor(other), CodeFileForm::Text) << other;
    }
}

TEST(CodeFileWriting, Windows1252WithCrLf) {
    qv::test::TempFolder folder;
    CodeFileWriter writer(folder.file("out.txt"));
    writer.writeLine({"15", "Worker\xE2\x80\x99s Compensation"});
    writer.writeLine({"x", ""});
    writer.finish();
    // An empty last field still gets its tab, which keeps "x" a line of two fields.
    EXPECT_EQ(qv::test::readFileBytes(folder.file("out.txt")), "15\tWorker\x92s Compensation\r\nx\t\r\n");
}

TEST(CodeFileWriting, UnwritablePlacesAndFullDisk) {
    qv::test::TempFolder folder;
    EXPECT_THROW(CodeFileWriter(folder.file("missing/out.txt")), CodeFileError);
    EXPECT_THROW(CodeFileWriter(folder.path()), CodeFileError);
    // On Linux, writes to /dev/full fail for lack of space. The 20,000 lines make 960,000 bytes,
    // and the error is expected from finish(), not from writeLine(). Systems without this device
    // skip the step.
    if (std::filesystem::exists("/dev/full")) {
        CodeFileWriter writer("/dev/full");
        for (int i = 0; i < 20000; ++i) writer.writeLine({"code", "a description long enough to fill buffers"});
        EXPECT_THROW(writer.finish(), CodeFileError);
    }
}

}  // namespace
