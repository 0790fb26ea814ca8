/*
 * Writes small files into a temporary folder, opens them with ImportFile and checks what ReadLine
 * hands back until it returns false. The parameterized cases pair raw bytes with the expected
 * lines and the expected IsUtf8 answer. The other tests cover input that the constructor refuses
 * and a line far longer than usual. Expected lines are UTF-8 throughout, also where the file
 * itself is taken as Windows-1252.
 */
#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/ImportFile.h"

#include "platform/testing/TempFolder.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    bool utf8;
};

class ImportFileLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ImportFileLines, CutsAndDecodesAsTheFileIsWritten) {
    qv::test::TempFolder folder;
    ImportFile file(folder.write("in.txt", GetParam().bytes));
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(file.IsUtf8(), GetParam().utf8);
    // The count covers bytes that no line shows: the case with a byte order mark yields 5 bytes of
    // text, yet 3 for the mark and 2 for the line end bring it to 10.
    EXPECT_EQ(file.BytesRead(), file.Size());
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportFileLines, ::testing::Values(
    LinesCase{"crlf", "a\r\nb\r\n", {"a", "b"}, true},
    LinesCase{"last line without end", "a\r\nb", {"a", "b"}, true},
    LinesCase{"lone cr and empty lines", "a\rb\r\r\nc", {"a", "b", "", "c"}, true},
    LinesCase{"lf only file", "a\nb\n\nc", {"a", "b", "", "c"}, true},
    LinesCase{"lf with one crlf", "a\nb\r\nc\nd\n", {"a", "b", "c", "d"}, true},
    LinesCase{"lf with a crlf last line", "a\nb\nc\r\n", {"a", "b", "c"}, true},
    LinesCase{"crlf heading over lf lines", "h\r\na\nb\n", {"h", "a", "b"}, true},
    LinesCase{"cr alone", "a\rb\rc", {"a", "b", "c"}, true},
    LinesCase{"lf cr is two ends", "a\n\rb", {"a", "", "b"}, true},
    LinesCase{"empty file", "", {}, true},
    LinesCase{"utf-8 with bom", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n", {"\xC3\xA9t\xC3\xA9"}, true},
    LinesCase{"windows-1252", "caf\xE9 \x80\r\n", {"caf\xC3\xA9 \xE2\x82\xAC"}, false},
    LinesCase{"truncated utf-8 is windows-1252", "ab\xC3", {"ab\xC3\x83"}, false},
    LinesCase{"surrogate is windows-1252", "\xED\xA0\x80", {"\xC3\xAD\xC2\xA0\xE2\x82\xAC"}, false}),
    impexp::test::CaseName());

TEST(ImportFileRefusal, NulBytesAndUtf16AreRefusedWithAClearMessage) {
    qv::test::TempFolder folder;
    // The explicit length keeps the text after the NUL, which a plain literal would cut to "ab".
    // The two UTF-16 samples hold no zero byte, so their byte order mark alone has to cause the
    // refusal.
    for (const std::string& bytes : {std::string("ab\0c", 4), std::string("\xFE\xFF\x4E\x2D", 4),
                                     std::string("\xFF\xFE\x2D\x4E", 4)}) {
        try {
            ImportFile file(folder.write("in.txt", bytes));
            FAIL() << "accepted";
        } catch (const ImportError& error) {
            EXPECT_EQ(error.Number(), ImportErrorNumber::UnreadableFile);
            EXPECT_NE(std::string(error.what()).find("in.txt"), std::string::npos);
        }
    }
    EXPECT_THROW(ImportFile(folder / "missing.txt"), ImportError);
    // An existing path is not enough: a folder is refused too.
    EXPECT_THROW(ImportFile(folder.path()), ImportError);
}

TEST(ImportFileLongLine, AMegabyteLineComesBackWhole) {
    qv::test::TempFolder folder;
    const std::string big(1 << 20, 'x');
    ImportFile file(folder.write("in.txt", big + "\r\nend"));
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, big);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "end");
    EXPECT_FALSE(file.ReadLine(line));
}

}  // namespace
