// The payer reports that are no X12: the message file, the pipe-delimited batch report and the
// fixed-column reject report.
#include "EngineTestSupport.h"

#include "ediscope/engine/modAnalyze.h"

#include <gtest/gtest.h>

namespace {

using ediscope::testing::crlfLines;
using ediscope::testing::expectLinesMatch;
using ediscope::testing::readBytes;

const std::string kBatchFormat = "Availity EBR Raw Data File";
const std::string kRejectFormat = "United HealthCare Medicare Part B and DMEPOS Electronic Claim Reject Report";

class PayerReport : public ediscope::testing::EngineTest {
protected:
    // Stores the bytes under one fixed name, analyzes them and hands back the report split into
    // lines. Each call overwrites path_, result_ and the report file, so a second call in the same
    // test leaves only the newer report on disk, while lines returned earlier stay valid as
    // copies.
    std::vector<std::string> analyze(const std::string& bytes, const std::string& format) {
        path_ = folder_.write("report.txt", bytes);
        result_ = analyzeAlone(path_, format, "");
        return crlfLines(readBytes(path_ + ".analyzed.txt"));
    }
    std::string path_;
    std::string result_;
};

TEST_F(PayerReport, ABatchReportListsItsRecordsInOrder) {
    const std::string path = copyFixture("availity-batch-report.txt");
    EXPECT_EQ(analyzeAlone(path, kBatchFormat, ""), path + ".analyzed.txt");
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    expectLinesMatch(readBytes(path + ".analyzed.txt"), "availity-batch-report.txt.analyzed.expected",
                     folder_.path().string());
}

TEST_F(PayerReport, ABlankLineEndsTheBatchReport) {
    const auto lines = analyze("2|FIRST\n\n2|SECOND\n", kBatchFormat);
    const std::string text = readBytes(path_ + ".analyzed.txt");
    EXPECT_NE(text.find(" Payer: FIRST\r\n"), std::string::npos);
    EXPECT_EQ(text.find("SECOND"), std::string::npos);
}

TEST_F(PayerReport, AShortBatchRecordEndsTheRun) {
    for (const char* record : {"3|DOE|x|C1\n", "3e|a|b|c|F|E1\n", "1\n"}) {
        // Each record gets a recorder of its own. Without it the messages of the earlier records
        // would add up and the check for exactly one message would fail from the second record on.
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        analyze(record, kBatchFormat);
        EXPECT_EQ(result_, "") << record;
        ASSERT_EQ(shownTexts().size(), 1u) << record;
        EXPECT_EQ(shownTexts()[0].rfind("modAnalyze: Analyze: ", 0), 0u) << shownTexts()[0];
    }
}

// A reject report with every field of the header and the first error record marked.
std::string rejectReport() {
    // The length is the 350-byte header plus twenty records of 194 bytes: 350 + 20 * 194 = 4230.
    // The replacements below keep every length, so the offsets after them stay put.
    std::string bytes(4230, ' ');
    bytes.replace(0, 16, "SUBMITTER-ID-16C");
    bytes.replace(89, 11, "00001234567");
    bytes.replace(129, 11, "00000000005");
    bytes.replace(213, 137, std::string(136, 'F') + "Z");
    bytes.replace(350, 12, "INSURED00001");
    // 159 + 35 = 194, so this field ends exactly where the second record begins; an offset or
    // width off by one would show in the text.
    bytes.replace(350 + 159, 35, "LAST FIELD OF THE FIRST RECORD.....");
    bytes.replace(350 + 194 * 19, 12, "LASTRECORD19");
    return bytes;
}

TEST_F(PayerReport, ARejectReportIsReadByOffsets) {
    const auto lines = analyze(rejectReport(), kRejectFormat);
    // Five opening lines, 25 header labels at 5 to 29, a blank line and the "Error Details"
    // heading come first. Each record then takes 19 lines, one blank and 18 labels, so record k
    // counted from zero starts at 32 + 19k. Four trailer lines end the report, 416 in all.
    ASSERT_EQ(lines.size(), 2u + 3u + 25u + 2u + 20u * 19u + 4u);
    EXPECT_EQ(lines[2], "Analyzing File: " + path_);
    EXPECT_EQ(lines[5], "SUBMITTER ID: SUBMITTER-ID-16C");
    // The amount field holds eleven digits, the last two being cents: 00001234567 becomes
    // 000012345.67 with its leading zeros kept.
    EXPECT_EQ(lines[5 + 13], "CHARGES SUBMITTED: $000012345.67");
    EXPECT_EQ(lines[5 + 17], "CHARGES REJECTED: $000000000.05");
    EXPECT_EQ(lines[5 + 24], "FILLER : " + std::string(136, 'F') + "Z");
    EXPECT_EQ(lines[30], "");
    EXPECT_EQ(lines[31], "Error Details");
    EXPECT_EQ(lines[32], "");
    EXPECT_EQ(lines[33], "  INSURED ID NUMBER: INSURED00001");
    EXPECT_EQ(lines[33 + 17], "  ERROR MESSAGE: LAST FIELD OF THE FIRST RECORD.....");
    EXPECT_EQ(lines[32 + 19 * 19 + 1], "  INSURED ID NUMBER: LASTRECORD19");
}

TEST_F(PayerReport, AShortRejectReportWritesEveryLabelEmptyPastItsEnd) {
    const std::string whole = rejectReport();
    const auto lines = analyze(whole.substr(0, 350 + 20), kRejectFormat);
    ASSERT_EQ(lines.size(), 2u + 3u + 25u + 2u + 20u * 19u + 4u) << "all twenty records are written";
    EXPECT_EQ(lines[33], "  INSURED ID NUMBER: INSURED00001");
    EXPECT_EQ(lines[34], "  PATIENT CONTROL NUMBER: ") << "a field cut by the end of the file is empty";
    EXPECT_EQ(lines[52], "  INSURED ID NUMBER: ");

    // The charges field covers bytes 89 to 99, so 95 bytes cut it after six digits. A partial
    // amount counts as empty, and only the dollar sign of its label remains.
    const auto headerOnly = analyze(whole.substr(0, 95), kRejectFormat);
    EXPECT_EQ(headerOnly[5 + 13], "CHARGES SUBMITTED: $");
}

TEST_F(PayerReport, AMessageFileIsShownWholeWithoutItsLastByte) {
    std::string big;
    while (big.size() < 40000) big += "SYSTEM MESSAGE LINE " + std::to_string(big.size()) + "\n";
    const auto lines = analyze(big + "\x1A" + "LAST\n", "FLBCBS");
    EXPECT_EQ(result_, path_ + ".analyzed.txt");
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[2], "System Messages");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "SYSTEM MESSAGE LINE 0");
    const std::string text = readBytes(path_ + ".analyzed.txt");
    EXPECT_NE(text.find("LAST\r\n\r\n----"), std::string::npos) << "end-of-file mark dropped, last line feed left out";
    // One line feed ends LAST, four belong to the opening lines and four to the trailer. The exact
    // sum shows that a text of more than 40000 bytes loses no line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(big.begin(), big.end(), '\n') + 1 + 4 + 4);
}

TEST_F(PayerReport, OtherFormatsGetOnlyTheOpeningAndTheTrailer) {
    // Six lines are two of opening and four of trailer, whose dashes follow a blank line.
    const auto lines = analyze("AA0SOMETHING\n", "NSF");
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], "----------------------------------------------------");
}

}  // namespace
