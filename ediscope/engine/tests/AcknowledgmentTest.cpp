// The 997, 824 and 864 acknowledgments: their lines, the code texts and the codes that are no
// numbers.
#include "EngineTestSupport.h"

#include "ediscope/engine/modAnalyze.h"

#include <gtest/gtest.h>

namespace {

using ediscope::testing::expectLinesMatch;
using ediscope::testing::readBytes;

// Closes the set, group and interchange that linesOf opens. SE announces nine segments whatever
// body a test puts in front, and the short 997 bodies below are still expected to complete.
const std::string kEnd = "SE*9*1~GE*1*1~IEA*1*5~";

class Acknowledgment : public ediscope::testing::EngineTest {
protected:
    // Wraps the body in an interchange, analyzes it and returns lines of the written result. The
    // caller supplies the trailer, usually kEnd. Each call writes to the same file name and
    // replaces path_ and result_, so checks on them must come before the next call.
    std::vector<std::string> linesOf(const std::string& set, const std::string& segments) {
        modAnalyze::ProgramOptions().OutputDetailLevel = 1;
        path_ = folder_.write("in.x12", ediscope::testing::kTestIsa + "GS*FA*S*R~ST*" + set + "*1~" + segments);
        result_ = analyzeAlone(path_, "ANSI", "");
        return ediscope::testing::branchLines(readBytes(path_ + ".analyzed.txt"));
    }
    std::string path_;
    std::string result_;
};

TEST_F(Acknowledgment, AFunctionalAcknowledgmentIsSpelledOut) {
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    const std::string path = copyFixture("997-rejected-and-partial.x12");
    EXPECT_EQ(analyzeAlone(path, "ANSI", ""), path + ".analyzed.txt");
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    expectLinesMatch(readBytes(path + ".analyzed.txt"), "997-rejected-and-partial.x12.analyzed.expected",
                     folder_.path().string());
    EXPECT_FALSE(std::filesystem::exists(path + ".log.txt"));
}

TEST_F(Acknowledgment, SyntaxCodesPickTheirRowOrNothing) {
    struct Case {
        const char* segment;
        const char* line;
    };
    // Syntax codes are matched by value but printed as written: "2.0" finds row 2, while 2.5, 0
    // and -1 find none and leave the text empty. AK5 and AK9 number their lists differently: the
    // S4S text is 25 in one and 26 in the other. Acknowledgement codes are letters and case
    // counts, so "a" is unknown.
    const Case cases[] = {
        {"AK3*CLM*1*2300*1~", "   Segment Syntax Error Code: 1 - Unrecognized segment ID"},
        {"AK3*CLM*1*2300*9~", "   Segment Syntax Error Code: 9 - "},
        {"AK3*CLM*1*2300*2.0~", "   Segment Syntax Error Code: 2.0 - Unexpected segment"},
        {"AK3*CLM*1*2300*2.5~", "   Segment Syntax Error Code: 2.5 - "},
        {"AK3*CLM*1*2300*0~", "   Segment Syntax Error Code: 0 - "},
        {"AK3*CLM*1*2300*-1~", "   Segment Syntax Error Code: -1 - "},
        {"AK5*A*16~", "Transaction Set Syntax Error Code: 16 - "},
        {"AK5*A*25~", "Transaction Set Syntax Error Code: 25 - S4S Security Start Segment Missing for S4E Security End Segment"},
        {"AK5*A*26~", "Transaction Set Syntax Error Code: 26 - "},
        {"AK9*A*1*1*1*26~", "Functional Group Syntax Error Code: 26 - S4S Security Start Segment Missing for S4E Security End Segment"},
        {"AK9*A*1*1*1*19~", "Functional Group Syntax Error Code: 19 - "},
        {"AK5*X~", "  Transaction Set Acknowledgement Code: X - Rejected, Content After Decryption Could Not Be Analyzed"},
        {"AK5*a~", "  Transaction Set Acknowledgement Code: a - Unknown Code"},
        {"AK9*M*1*1*0~", "Functional Group Acknowledgement Code: M - Rejected, Message Authentication Code (MAC) Failed"},
    };
    for (const Case& c : cases) {
        const auto lines = linesOf("997", c.segment + kEnd);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.segment;
        EXPECT_TRUE(lastRun_.LastAnalysisCompleted) << c.segment;
    }
}

TEST_F(Acknowledgment, ACodeThatIsNoNumberOrAMissingElementEndsTheRun) {
    const char* const cases[] = {"AK3*CLM*1*2300*X1~", "AK4*1*2*~", "AK4*1*2~", "AK4*1~", "AK5*R*5**3~",
                                 "AK9*A*1~", "AK9*A*1*1*1*E~", "AK2~"};
    for (const char* segment : cases) {
        // A fresh recorder for each case, so the count of one message below covers this run alone.
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        linesOf("997", std::string("AK1*HC*5~") + segment + kEnd);
        EXPECT_EQ(result_, "") << segment;
        // ASSERT rather than EXPECT, because the next line reads element 0 and needs it to exist.
        ASSERT_EQ(shownTexts().size(), 1u) << segment;
        EXPECT_EQ(shownTexts()[0].rfind("modAnalyze: Analyze: ", 0), 0u) << shownTexts()[0];
        // The control number comes from the AK1 put before each failing segment, which shows that
        // output written before the stop is kept.
        EXPECT_NE(readBytes(path_ + ".analyzed.txt").find("Functional Group Control Number: 5\r\n"), std::string::npos)
            << "the lines before stay";
    }
}

TEST_F(Acknowledgment, AnApplicationAdviceListsErrorsAndNotes) {
    EXPECT_EQ(linesOf("824", "BGN*11*X~TED*024*BAD NPI*NM1*7*A~TED*010*NO FIELD*CLM**~NTE*ADD*CALL US~" + kEnd),
              (std::vector<std::string>{"", "Error: BAD NPI", "Segment: NM1  Field: A  Line: 7", "Error: NO FIELD",
                                        "Segment: CLM  Field:   Line: ", "Info: CALL US", ""}));
}

// The double space in "SECOND  PAGE" must survive, and the MSG without an element must not add
// text or stop the run.
TEST_F(Acknowledgment, ATextMessageBreaksPagesAtMIT) {
    EXPECT_EQ(linesOf("864", "BMG*00~MSG*FIRST PAGE~MIT*2~MSG*SECOND  PAGE~MSG~" + kEnd),
              (std::vector<std::string>{"FIRST PAGE", "", "---- New Page ----", "", "SECOND  PAGE", ""}));
}

}  // namespace
