// Input that is damaged, short or not X12: a clear message, no trailer (or, for a file cut
// between segments, a note that it is cut short), nothing read outside the data, and nothing
// written but the report and the log.
#include "EngineTestSupport.h"

#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/model/clsClaimPaymentCol.h"

#include <gtest/gtest.h>

namespace {

using ediscope::testing::readBytes;
using ediscope::testing::replaced;

// The ISA is padded to its fixed 106 characters, terminator included; a test below cuts it off at
// exactly that length.
const std::string kHead =
    "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *230115*1200*^*00501*000000005*0*P*:~"
    "GS*HP*S*R*20230115*1200*5~ST*835*1~";
// A payment segment without faults, with amount 10 in BPR02 and a date in BPR16, placed before the
// segments under test so that the fault found is theirs.
const std::string kBpr = "BPR*I*10*C*CHK************20230116~";
// The end of the transaction and the interchange that kHead begins.
const std::string kTail = "SE*9*1~GE*1*5~IEA*1*000000005~";

struct BadCase {
    // Also becomes the last part of the test's name, so it must be unique in its table and hold
    // only letters, digits and underscores.
    const char* name;
    std::string body;      // the segments after ST
    // Compared in full, not by prefix: the tests fix the wording the user sees.
    const char* message;   // the last message shown
    // Decides three expectations together: the completion flag, the result ("835" or empty) and
    // whether the report has its "End of Output" line.
    bool completes;        // the run still reaches its trailer
};

class BadSegments : public ediscope::testing::EngineTest, public ::testing::WithParamInterface<BadCase> {};

// The report is read in both outcomes, since a run that ends early still leaves the lines written
// before the fault.
TEST_P(BadSegments, EndTheRunThroughTheHandlerWithItsMessage) {
    const BadCase& c = GetParam();
    const std::string path = folder_.write("bad.x12", kHead + c.body + kTail);
    const std::string result = analyzeAlone(path, "ANSI", "");
    ASSERT_FALSE(shownTexts().empty());
    EXPECT_EQ(shownTexts().back(), c.message);
    EXPECT_EQ(lastRun_.LastAnalysisCompleted, c.completes);
    EXPECT_EQ(result, c.completes ? "835" : "");
    const std::string report = readBytes(path + ".analyzed.txt");
    EXPECT_EQ(report.find("End of Output") != std::string::npos, c.completes);
}

// Data elements are counted without the segment's tag: "BPR*I*0" has 2, so asking for element 4
// fails. '1O' ends in the letter O. A status code longer than two characters only brings a
// warning, so "CLP*12-A*100*20*10" completes; "CLP*1-A*100" has the same long status but ends the
// run, because its element 4 is missing. A missing PLB04 is read as '' and reported as no amount,
// not as out of range. The cases ahead of the first CLP or SVC fail because no record exists yet
// to hold their value.
INSTANTIATE_TEST_SUITE_P(
    Handlers, BadSegments,
    ::testing::Values(
        BadCase{"ShortBpr", "BPR*I*0~", "modAnalyze: Analyze: Subscript out of range: element 4 of a BPR segment that has 2 data elements", false},
        BadCase{"BprAmount", "BPR*I*1O*C*CHK************20230116~",
                "modAnalyze: Analyze: Type mismatch: BPR02 '1O' is not an amount", false},
        BadCase{"BprDate", "BPR*I*10*C*CHK************2023~", "modAnalyze: Analyze: Type mismatch: BPR16 '2023' is not a date", false},
        BadCase{"ShortTrn", "TRN*1~", "modAnalyze: Analyze: Subscript out of range: element 3 of a TRN segment that has 1 data elements", false},
        BadCase{"ClaimDateBeforeClp", "DTM*232*20230101~",
                "modAnalyze: Analyze: A claim statement period (DTM 232) before the first CLP segment: there is no claim "
                "payment to hold it",
                false},
        BadCase{"SvcBeforeClp", kBpr + "SVC*HC:1*1*1~",
                "modAnalyze: Analyze: A service line (SVC) before the first CLP segment: there is no claim payment to hold it",
                false},
        BadCase{"ClpWithoutElements", "CLP~", "modAnalyze: Analyze: Subscript out of range: element 2 of a CLP segment that has 0 data elements", false},
        BadCase{"LongStatusShortClp", "CLP*1-A*100~",
                "modAnalyze: Analyze: Subscript out of range: element 4 of a CLP segment that has 2 data elements", false},
        BadCase{"LongStatusFullClp", kBpr + "CLP*12-A*100*20*10~",
                "There was an error in the CLP segment.  Field 2 (Claim Status Code) has a maximum of 2 characters.  This "
                "file will not be processed correctly.\n\nCLP*12-A*100*20*10...",
                true},
        BadCase{"RemarkBeforeSvc", kBpr + "CLP*1-A*1*10*5*5~LQ*HE*N1~",
                "modAnalyze: Analyze: A remark code (LQ HE) before the first SVC segment: there is no service line to hold it",
                false},
        BadCase{"ReferenceWithoutElements", "REF~", "modAnalyze: Analyze: Subscript out of range: element 2 of a REF segment that has 0 data elements", false},
        BadCase{"PlbWithoutAmount", kBpr + "PLB*1*20231231*WO:1~",
                "modAnalyze: Analyze: Type mismatch: PLB04 '' is not an amount", false}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// A claim's own element that is no value of its kind sets that claim aside, named in the report
// with its segment and element; the analysis goes on to its end.
struct UnreadableCase {
    const char* name;
    std::string body;      // the segments after ST
    // Names segment, element and value, and for a service line its number too; it must match the
    // report letter for letter.
    const char* problem;   // as the report names it
};

// Kept apart from BadSegments because the outcome is the opposite: a bad value inside a claim
// costs that claim, not the run.
class UnreadableClaimElements : public ediscope::testing::EngineTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableClaimElements, SetTheirClaimAsideAndTheRunGoesOn) {
    const UnreadableCase& c = GetParam();
    const std::string path = folder_.write("bad.x12", kHead + c.body + kTail);
    EXPECT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    const std::string report = readBytes(path + ".analyzed.txt");
    // The problem must directly follow the fixed words, so a message that names another element
    // first does not pass.
    EXPECT_NE(report.find("THIS CLAIM IS SET ASIDE, nothing of it is staged for Quorvia: " + std::string(c.problem)),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("End of Output"), std::string::npos);
}

// Each body has one bad element in an otherwise readable claim. '1000000000000000' is all digits
// but larger than an amount can be. '1e3' shows that exponents are not accepted as numbers.
// 20231340 has month 13, 20230229 is a day that 2023 does not have, and 2023O105 has the letter O
// in place of a zero. A CAS or AMT that stops before its amount is reported with the empty value
// ''.
INSTANTIATE_TEST_SUITE_P(
    Claims, UnreadableClaimElements,
    ::testing::Values(
        UnreadableCase{"ClaimWeight", kBpr + "CLP*1-A*1*10*5*5*12*P*11*1**DRG*heavy~",
                       "CLP, element CLP12: 'heavy' is not a number"},
        UnreadableCase{"ClaimCharge", kBpr + "CLP*1-A*1*1O*5*5~", "CLP, element CLP03: '1O' is not an amount"},
        UnreadableCase{"DeductibleWithoutAmount", kBpr + "CLP*1-A*1*10*5*5~SVC*HC:1*10*5~CAS*PR*1~",
                       "CAS of service line 1 (1), element CAS03: '' is not an amount"},
        UnreadableCase{"AllowedBeyondMoney", kBpr + "CLP*1-A*1*10*5*5~SVC*HC:1*10*5~AMT*B6*1000000000000000~",
                       "AMT*B6 of service line 1 (1), element AMT02: '1000000000000000' is not an amount"},
        UnreadableCase{"AllowedWithoutAmount", kBpr + "CLP*1-A*1*10*5*5~SVC*HC:1*10*5~AMT*B6~",
                       "AMT*B6 of service line 1 (1), element AMT02: '' is not an amount"},
        UnreadableCase{"UnitsNotANumber", kBpr + "CLP*1-A*1*10*5*5~SVC*HC:1*10*5**1e3~",
                       "SVC of service line 1 (1), element SVC05: '1e3' is not a number"},
        UnreadableCase{"ServiceDate", kBpr + "CLP*1-A*1*10*5*5~SVC*HC:1*10*5~DTM*472*20231340~",
                       "DTM*472 of service line 1 (1), element DTM02: '20231340' is not a date"},
        UnreadableCase{"ServiceDateNoSuchDay", kBpr + "CLP*1-A*1*10*5*5~SVC*HC:1*10*5~DTM*472*20230229~",
                       "DTM*472 of service line 1 (1), element DTM02: '20230229' is not a date"},
        UnreadableCase{"ServiceDateNotDigits", kBpr + "CLP*1-A*1*10*5*5~SVC*HC:1*10*5~DTM*472*2023O105~",
                       "DTM*472 of service line 1 (1), element DTM02: '2023O105' is not a date"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

class BadFiles : public ediscope::testing::EngineTest {};

TEST_F(BadFiles, TooShortForAnInterchange) {
    // Exactly one complete ISA segment and nothing behind it: a length of 106 must still count as
    // too short.
    const std::string isaOnly = kHead.substr(0, 106);
    // The third file has 126 bytes and so passes the size check, but 120 of them are line breaks
    // and its ISA is found short. The fourth is long enough but its ISA is not padded: ISA, GS and
    // ST take 70 characters, so character 104 falls on the last digit of the first BPR date, the
    // '6' of the message. In a padded ISA that character is the separator before the last element.
    const std::pair<std::string, std::string> cases[] = {
        {"", "modAnalyze: Analyze: Subscript out of range: the file holds 0 bytes, too few for an X12 interchange (an "
             "ISA segment of 106 characters and the segments after it)"},
        {isaOnly, "modAnalyze: Analyze: Subscript out of range: the file holds 106 bytes, too few for an X12 interchange "
                  "(an ISA segment of 106 characters and the segments after it)"},
        {"ISA*00" + replaced(std::string(60, '#'), "#", "\r\n"),
         "modAnalyze: Analyze: Subscript out of range: the ISA segment is shorter than 106 characters"},
        {"ISA*00*SHORT*ZZ*S*ZZ*R*230115*1200*^*00501*5*0*P*:~GS*HP*S*R~ST*835*1~" + kBpr + kBpr,
         "modAnalyze: Analyze: The ISA segment is not 106 characters long: character 104 ('6') is not the element "
         "separator that follows \"ISA\" ('*')."},
    };
    for (const auto& [bytes, message] : cases) {
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        const std::string path = folder_.write("short.x12", bytes);
        EXPECT_EQ(analyzeAlone(path, "ANSI", ""), "");
        // Exactly one message: the fault must not be followed by a second report of the same
        // failure. The ASSERT also guards the index below.
        ASSERT_EQ(shownTexts().size(), 1u);
        EXPECT_EQ(shownTexts()[0], message);
        EXPECT_FALSE(lastRun_.LastAnalysisCompleted);
    }
}

TEST_F(BadFiles, InterchangeDateThatIsNoDate) {
    // The separators in the search text limit the change to ISA09; the GS date 20230115 contains
    // the same digits but not "*230115*". The new value has month 13.
    const std::string path = folder_.write("date.x12", replaced(kHead, "*230115*", "*231315*") + kBpr);
    EXPECT_EQ(analyzeAlone(path, "ANSI", ""), "");
    EXPECT_EQ(shownTexts().back(), "modAnalyze: Analyze: Type mismatch: the interchange date (ISA09) '231315' is not a date");
    const std::string report = readBytes(path + ".analyzed.txt");
    // The date is written as it stands in the file before it is converted, so the report has this
    // line and stops ahead of the interchange time.
    EXPECT_NE(report.find("Interchange Date: 231315\r\n"), std::string::npos);
    EXPECT_EQ(report.find("Interchange Time"), std::string::npos);
}

TEST_F(BadFiles, EmptyAndBinaryFilesAreNotAnalyzedThroughTheIntake) {
    std::string binary;
    // 7919 is odd, so every 256 steps produce each byte value once, NUL, CR and LF among them. The
    // first byte is 0, so the data cannot begin with "ISA".
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
    const std::pair<std::string, std::string> cases[] = {
        {"", "modUtilities: GetFileFormat: Input past end of file: '{PATH}' holds nothing to analyze"},
        {binary, "The file\n\n{PATH}\n\nis not an X12 interchange (it does not begin with \"ISA\"), and the chooser of "
                 "other file formats is not available in this release."},
    };
    for (const auto& [bytes, message] : cases) {
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        std::string path = folder_.write("input.dat", bytes);
        // AnalyzeFile takes the path by reference and may change it; the checks need the name as
        // it was given.
        const std::string original = path;
        // The last argument asks for a quiet run, yet the refusal must still be shown.
        EXPECT_FALSE(analyzeFileAlone(path, "", true));
        ASSERT_EQ(shownTexts().size(), 1u);
        EXPECT_EQ(shownTexts()[0], replaced(message, "{PATH}", original));
        EXPECT_FALSE(std::filesystem::exists(original + ".analyzed.txt"));
    }
    // Both passes write the same input.dat, so one entry is right after the loop; a report, log or
    // temporary copy left by either pass would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), std::filesystem::directory_iterator()), 1)
        << "nothing but the input in the folder";
}

TEST_F(BadFiles, OverlongElementsAreReportedWhole) {
    const std::string longName(200000, 'N');
    const std::string longNumber(70000, '7');
    // CLP01 is split at its hyphen: the 70000 digits become the claim number and the 200000
    // letters the submitter's ID. The same long name is repeated in NM1 and in a REF of unknown
    // kind, which the report writes out.
    const std::string path = folder_.write(
        "long.x12", kHead + kBpr + "CLP*" + longNumber + "-" + longName + "*1*10*5*5~NM1*QC*1*" + longName + "~REF*XY*" +
                        longName + "~" + kTail);
    EXPECT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    const auto claim = modAnalyze::ClaimPaymentCollection()->Item(1);
    EXPECT_EQ(claim->ClaimFID(), "-1") << "a number beyond 32 bits is no claim number";
    EXPECT_EQ(claim->ClaimSubmitterID(), longName);
    EXPECT_EQ(claim->PatientLastName(), longName);
    // The line break directly after the name proves that the report did not shorten it.
    EXPECT_NE(readBytes(path + ".analyzed.txt").find("Unknown Reference ID: 'XY': " + longName + "\r\n"), std::string::npos);
}

TEST_F(BadFiles, TruncatedAnywhereNeverReadsPastTheDataAndSaysItIsCutShort) {
    const std::string whole = ediscope::testing::fixture("835-claim-with-service-lines.x12");
    int cutShort = 0;
    // Steps of 11 put the cuts at varying places: in the ISA, inside segments and between them.
    // Size 0 is included; the full size is not.
    for (std::size_t size = 0; size < whole.size(); size += 11) {
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        const std::string cut = whole.substr(0, size);
        const std::string path = folder_.write("cut.x12", cut);
        const std::string result = analyzeAlone(path, "ANSI", "");
        // Once the IEA segment has begun, the whole interchange is there.
        const bool keepsTheEnd = cut.find("\nIEA") != std::string::npos;
        EXPECT_EQ(lastRun_.LastAnalysisCompleted, keepsTheEnd) << size;
        if (keepsTheEnd) continue;
        ASSERT_FALSE(shownTexts().empty()) << size;
        // Two endings are allowed for a cut file. An empty result means that a fault ended the
        // run, with the handler's message; otherwise the run reached the end of the data and must
        // say so both on screen and in the report.
        if (result.empty()) {
            EXPECT_EQ(shownTexts().back().rfind("modAnalyze: Analyze: ", 0), 0u) << shownTexts().back();
        } else {
            ++cutShort;
            EXPECT_EQ(shownTexts().back().rfind(path + ":\r\nThis file is cut short: ", 0), 0u) << shownTexts().back();
            EXPECT_NE(readBytes(path + ".analyzed.txt").find("\r\nThis file is cut short: "), std::string::npos) << size;
        }
    }
    // Without this count the test would also pass if each cut ended in a fault and the cut-short
    // note were not checked at all.
    EXPECT_GT(cutShort, 10) << "a file cut between segments is read to where it ends";
}

}  // namespace
