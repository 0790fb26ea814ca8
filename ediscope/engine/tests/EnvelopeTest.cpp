// The interchange envelope: ISA, TA1 and GS blocks, detail levels, the choice of the branch,
// and what the report holds for transaction sets no branch reads.
#include "EngineTestSupport.h"

#include "ediscope/engine/modAnalyze.h"

#include <gtest/gtest.h>

namespace {

using ediscope::testing::crlfLines;
using ediscope::testing::readBytes;

// Builds small interchanges from a fixed ISA segment, runs them through the analyzer and compares
// the text report written beside the input. The fixture's analyze() sets the detail level, writes
// the file, runs it and returns the report below its header lines. It leaves the path and the
// analyzer's return value in members, so a test may read these after that call and not before.
const std::string kIsa =
    "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *230115*1200*^*00501*000000005*0*T*:~";

class Envelope : public ediscope::testing::EngineTest {
protected:
    // Analyzes the bytes and returns the report's lines from the line after "Detail Level".
    std::vector<std::string> analyze(const std::string& bytes, int detail = 3) {
        modAnalyze::ProgramOptions().OutputDetailLevel = detail;
        path_ = folder_.write("in.x12", bytes);
        result_ = analyzeAlone(path_, "ANSI", "");
        std::vector<std::string> lines = crlfLines(readBytes(path_ + ".analyzed.txt"));
        return lines.size() > 5 ? std::vector<std::string>(lines.begin() + 5, lines.end()) : lines;
    }
    std::string path_;
    std::string result_;
};

// With no GS after the TA1, the IEA is read in its place: its second element, 000000005, prints as
// the sender code and the absent third as an empty receiver. With no ST to name a set, the call
// returns the report's path, where a recognized set returns its number, such as "835".
TEST_F(Envelope, TA1AndAnIEAReadAsGroupHeaderWithNoBranch) {
    const auto lines = analyze(kIsa + "TA1*000000004*230114*1100*A*000~IEA*1*000000005~");
    const std::vector<std::string> expected = {
        "",
        "ISA Header Information",
        "----------------------------------------------------",
        kIsa,
        "----------------------------------------------------",
        "Interchange Sender ID: SENDER         ",
        "Interchange Receiver ID: RECEIVER       ",
        "Interchange Date: 230115",
        "Interchange Time: 1200",
        "Interchange Control Number: 000000005",
        "Usage Indicator: Test",
        "",
        "TA1 Header Information",
        "----------------------------------------------------",
        "TA1*000000004*230114*1100*A*000",
        "----------------------------------------------------",
        "Interchange Control Number: 000000004",
        "Interchange Date: 230114",
        "Interchange Time: 1100",
        "Interchange Acknowledgement Code: A",
        "Interchange Note Code: 000 - No error",
        "",
        "GS Header Information",
        "----------------------------------------------------",
        "IEA*1*000000005",
        "----------------------------------------------------",
        "Application's Sender Code: 000000005",
        "Application's Receiver Code: ",
        "",
        "Transaction Set: ",
        "",
        "----------------------------------------------------",
        "End of Output",
        "EDI Ediscope - Version 1.0.0",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(result_, path_ + ".analyzed.txt");
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
}

// Code 032 has no text in the table, so the line ends after the dash, while 000 above gives "No
// error". Level 1 drops the echoed segments and the rule below each of them.
TEST_F(Envelope, NoteCodesOutsideTheTableAndDetailLevelOne) {
    const auto lines = analyze(kIsa + "TA1*1*2*3*R*032~GS*HP*S*R~ST*999*1~SE*2*1~GE*1*1~IEA*1*000000005~", 1);
    const std::vector<std::string> expected = {
        "",
        "ISA Header Information",
        "----------------------------------------------------",
        "Interchange Sender ID: SENDER         ",
        "Interchange Receiver ID: RECEIVER       ",
        "Interchange Date: 230115",
        "Interchange Time: 1200",
        "Interchange Control Number: 000000005",
        "Usage Indicator: Test",
        "",
        "TA1 Header Information",
        "----------------------------------------------------",
        "Interchange Control Number: 1",
        "Interchange Date: 2",
        "Interchange Time: 3",
        "Interchange Acknowledgement Code: R",
        "Interchange Note Code: 032 - ",
        "",
        "GS Header Information",
        "----------------------------------------------------",
        "Application's Sender Code: S",
        "Application's Receiver Code: R",
        "",
        "Transaction Set: 999",
        "",
        "----------------------------------------------------",
        "End of Output",
        "EDI Ediscope - Version 1.0.0",
    };
    EXPECT_EQ(lines, expected);
}

// Calls the analyzer directly because analyze() cuts off the line under test, index 4. Level 5 has
// no name, yet the line is still written and ends in a space.
TEST_F(Envelope, TheDetailLevelIsNamedInTheHeader) {
    const std::pair<int, std::string> cases[] = {{1, "Summary"}, {2, "Normal"}, {3, "All"}, {5, ""}};
    for (const auto& [level, name] : cases) {
        modAnalyze::ProgramOptions().OutputDetailLevel = level;
        const std::string path = folder_.write("level.x12", kIsa + "GS*HP*S*R~ST*999*1~");
        analyzeAlone(path, "ANSI", "");
        EXPECT_EQ(crlfLines(readBytes(path + ".analyzed.txt")).at(4), "Detail Level: " + name);
    }
}

// The doubled "~" makes an empty segment. The one after ST is skipped, so T1 is read; the one
// after the first TRN ends the branch, so T2 is left out though the report still gets its closing
// lines.
TEST_F(Envelope, AnEmptySegmentRightAfterSTIsPassedButALaterOneEndsTheBranch) {
    const auto lines =
        analyze(kIsa + "GS*HP*S*R*1*2*9~ST*835*1~~TRN*1*T1*X~~TRN*1*T2*X~", 1);
    const std::string text = readBytes(path_ + ".analyzed.txt");
    EXPECT_NE(text.find("(TRN02): T1\r\n"), std::string::npos);
    EXPECT_EQ(text.find("(TRN02): T2"), std::string::npos);
    EXPECT_EQ(lines.back(), "EDI Ediscope - Version 1.0.0");
}

}  // namespace
