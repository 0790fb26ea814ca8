// The 277 claim status account, its payer variant, and the payer's EOB message look-up.
#include "EngineTestSupport.h"

#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modEOBCodes.h"

#include <gtest/gtest.h>

namespace {

using ediscope::testing::expectLinesMatch;
using ediscope::testing::readBytes;

using ediscope::testing::kTestIsa;

class ClaimStatus : public ediscope::testing::EngineTest {
protected:
    // Runs one interchange made of the given GS and segments and returns only the lines the
    // transaction set wrote, so the tests need not repeat the report's header and trailer. The
    // result of Analyze goes to result_, because the return value is taken by the lines.
    std::vector<std::string> accountOf(const std::string& group, const std::string& segments) {
        modAnalyze::ProgramOptions().OutputDetailLevel = 1;
        path_ = folder_.write("in.x12", kTestIsa + group + segments);
        result_ = analyzeAlone(path_, "ANSI", "");
        return ediscope::testing::branchLines(readBytes(path_ + ".analyzed.txt"));
    }
    std::string path_;
    std::string result_;
};

TEST_F(ClaimStatus, TwoSetsGiveOneAccountInFileOrder) {
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    const std::string path = copyFixture("277-claim-status-two-sets.x12");
    // This branch returns the path of its report, where the 835 and 278 runs return the number of
    // the transaction set.
    EXPECT_EQ(analyzeAlone(path, "ANSI", ""), path + ".analyzed.txt");
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    EXPECT_TRUE(shownTexts().empty());
    expectLinesMatch(readBytes(path + ".analyzed.txt"), "277-claim-status-two-sets.x12.analyzed.expected",
                     folder_.path().string());
    EXPECT_FALSE(std::filesystem::exists(path + ".log.txt")) << "the branch writes no log";
}

TEST_F(ClaimStatus, NamesFollowTheFormOfTheirBranch) {
    struct Case {
        const char* sender;
        const char* segment;
        std::vector<std::string> lines;
    };
    // The GS sender 617591011C21T selects the payer variant. For the same NM1*41 the usual form
    // prints "CLINIC" alone, the variant "CLINIC, JANE Q". In the usual IL form the comma and both
    // blanks stay when the given names are empty, hence "DOE,  ".
    const Case cases[] = {
        {"S", "NM1*41*2*CLINIC*JANE*Q~", {"Name: CLINIC"}},
        {"617591011C21T", "NM1*41*2*CLINIC*JANE*Q~", {"Name: CLINIC, JANE Q"}},
        {"S", "NM1*IL*1*DOE**~", {"Name: DOE,  "}},
        {"617591011C21T", "NM1*IL*1*DOE*JOHN*Q***MI*ABC~", {"Name: DOE, JOHN Q", "ID Number: ABC"}},
        {"S", "NM1*41*2*CLINIC~", {"Name: CLINIC"}},
    };
    for (const Case& c : cases) {
        const auto account = accountOf(std::string("GS*HN*") + c.sender + "*R~", std::string("ST*277*1~") + c.segment + "SE*3*1~GE*1*1~IEA*1*5~");
        EXPECT_EQ(account, c.lines) << c.sender << " " << c.segment;
    }
}

TEST_F(ClaimStatus, ThePayerVariantReadsAnySetOfItsGroup) {
    // The sender decides before the kind of set does: an 835 in an HP group still goes to the
    // variant, which passes over BPR and prints the trace after an empty line.
    const auto account = accountOf("GS*HP*617591011C21T*R~", "ST*835*1~BPR*I*5~TRN*1*T9~SE*4*1~GE*1*1~IEA*1*5~");
    EXPECT_EQ(account, (std::vector<std::string>{"", "Trace Number: T9"}));
}

TEST_F(ClaimStatus, StatusLinesOnlyForPresentElements) {
    // STC04 is absent, so no amount line appears. The look-up takes the composite "A1:20" whole
    // and does not find it.
    EXPECT_EQ(accountOf("GS*HN*S*R~", "ST*277*1~STC*A1:20*20230101*WQ~SE*3*1~GE*1*1~IEA*1*5~"),
              (std::vector<std::string>{"Status Code: A1:20", "Description: UNKNOWN CODE", "Date: 01/01/2023",
                                        "Action Code: WQ"}));
    // An amount of 0 is present and prints as $0.00, while the empty date and action code print
    // nothing.
    EXPECT_EQ(accountOf("GS*HN*S*R~", "ST*277*1~STC*00207***0~SE*3*1~GE*1*1~IEA*1*5~"),
              (std::vector<std::string>{"Status Code: 00207", "Description: SERVICE NOT A BENEFIT.", "Amount: $0.00"}));
}

TEST_F(ClaimStatus, AMissingDirectElementEndsTheRunKeepingItsLines) {
    struct Case {
        const char* sender;
        const char* segments;
    };
    // The variant reads the first name of NM1*41 directly, so the segment that the usual form
    // accepts above is a fault here. The other two lack the DTP date and every TRN element.
    const Case cases[] = {
        {"617591011C21T", "NM1*41*2*CLINIC~"},
        {"S", "DTP*150~"},
        {"S", "TRN~"},
    };
    for (const Case& c : cases) {
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        // The REF stands ahead of the faulty segment, so its line must already be in the report
        // when the run ends.
        accountOf(std::string("GS*HN*") + c.sender + "*R~", std::string("ST*277*1~REF*1K*KEPT~") + c.segments + "SE*3*1~");
        EXPECT_EQ(result_, "") << c.segments;
        ASSERT_EQ(shownTexts().size(), 1u) << c.segments;
        EXPECT_EQ(shownTexts()[0].rfind("modAnalyze: Analyze: ", 0), 0u) << shownTexts()[0];
        EXPECT_NE(readBytes(path_ + ".analyzed.txt").find("ICN Number: KEPT\r\n"), std::string::npos);
    }
}

TEST_F(ClaimStatus, AFileCutShortInsideTheSetIsSaidSo) {
    accountOf("GS*HN*S*R~", "ST*277*1~TRN*2*T1~");
    // A result that is not empty does not prove a complete run; only LastAnalysisCompleted tells
    // the two apart.
    EXPECT_FALSE(result_.empty());
    EXPECT_FALSE(lastRun_.LastAnalysisCompleted);
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_NE(shownTexts()[0].find("This file is cut short"), std::string::npos);
}

struct EobCase {
    const char* code;
    const char* text;
};
// Derives from the plain test class because the look-up is called directly, without a file or a
// run.
class EobLookUp : public ::testing::TestWithParam<EobCase> {};

TEST_P(EobLookUp, MatchesTheWholeCodeExactly) {
    EXPECT_EQ(modEOBCodes::GetEOBCodeDesc(GetParam().code), GetParam().text);
}

// Texts come back as stored: %1 and %2 unfilled, double and trailing blanks kept, and one text may
// serve two codes (00393 and 06031). The code must match in full, so "45", " 00045" and "00045:1"
// do not find 00045. Gaps such as 00126, and 91817 just after a known code, give the unknown text,
// as does an empty code.
INSTANTIATE_TEST_SUITE_P(
    Codes, EobLookUp,
    ::testing::Values(EobCase{"00001", "MILEAGE/PAYMENT REDUCED TO NEAREST APPROPRIATE FACILITY"},
                      EobCase{"00045", "DENIED ON CLAIM %1 ON %2."},
                      EobCase{"00138", "THESE PSYCHIATRIC SERVICES ARE PAID AT 62.5% OF ALLOWED AMOUNT."},
                      EobCase{"00393", "FINANCIAL ACTION DUE TO TDH DIRECTIVE."},
                      EobCase{"06031", "FINANCIAL ACTION DUE TO TDH DIRECTIVE."},
                      EobCase{"01101", "CSHCN DURABLE MEDICAL EQUIPMENT AND PARTS  MUST BE NEW, NOT USED, "
                                       "RECONDITIONED OR DAMAGED "},
                      EobCase{"91816", "THE NUMBER OF DETAILS IN THE HEADER DOES NOT MATCH THE ACTUAL NUMBER OF "
                                       "DETAILS SUBMITTED ON THE CLAIM"},
                      EobCase{"45", "UNKNOWN CODE"}, EobCase{" 00045", "UNKNOWN CODE"},
                      EobCase{"00045 ", "UNKNOWN CODE"}, EobCase{"00045:1", "UNKNOWN CODE"},
                      EobCase{"00000", "UNKNOWN CODE"}, EobCase{"00126", "UNKNOWN CODE"},
                      EobCase{"01148", "UNKNOWN CODE"}, EobCase{"91817", "UNKNOWN CODE"}, EobCase{"", "UNKNOWN CODE"}));

}  // namespace
