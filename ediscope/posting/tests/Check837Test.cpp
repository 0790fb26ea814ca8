// The 837 check against rule files, through the installed writer: the rule file's syntax and
// its faults, the four findings in the report, the finding rows with their claim keys in a real
// billing database, and which rule file a rule set name reaches.
#include "ediscope/engine/tests/EngineTestSupport.h"
#include "ediscope/engine/tests/Mutation.h"

#include "ediscope/engine/RuleSets.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/ValidationRules.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/Statement.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using ediscope::testing::crlfLines;
using ediscope::testing::readBytes;

// Runs the analyzer on small 837 claim files and compares its report lines, its messages and the
// finding rows it stores with expected values. Tests on the fixture write a rule file into a
// temporary folder and analyze a file that begins with this interchange header. The report is then
// read back from disk, and in database mode the rows are read through the connection the writer
// holds. That connection, the rules folder and the program options live outside the fixture, so
// the set-up and tear-down have to reset them. The last two tests call the rule file readers
// directly, without an analysis.
const std::string kIsa =
    "ISA*00*          *00*          *ZZ*SUB1           *ZZ*RECV1          *240315*0905*U*00401*000000042*1*T*:~";

// One rule: the fifteen items of a rule file line.
std::string rule(const std::string& loopName, const std::string& field, const std::string& loop,
                 const std::string& segment, const std::string& qualifier, const std::string& number,
                 const std::string& component, const std::string& loopId, const std::string& valid, int min, int max,
                 int required) {
    // The page (12), the screen and the box are fixed, so findings read "Screen - Box" and "Page
    // 12". The loop level goes in without quotes, and as text, so that a test can pass "x" where a
    // number belongs. Nothing is escaped: a quotation mark in an argument would end its item
    // early.
    return "\"" + loopName + "\",\"" + field + "\",\"12\",\"" + loop + "\",\"" + segment + "\",\"" + qualifier +
           "\",\"" + number + "\",\"" + component + "\",\"Screen\",\"Box\"," + loopId + ",\"" + valid + "\"," +
           std::to_string(min) + "," + std::to_string(max) + "," + std::to_string(required) + "\r\n";
}

// Gives each test its own rules folder and database folder and a freshly reset writer. A test
// writes its rules first, calls useDatabase if it needs rows, then check, and only then looks at
// findings or responseRows.
class Check837 : public ediscope::testing::EngineTest {
protected:
    // The connection is dropped before the settings are created, so the run opens the database
    // this test names and not one left over from an earlier test. The override makes the analyzer
    // look for rule files in the temporary folder.
    void SetUp() override {
        EngineTest::SetUp();
        resetModule();
        modOptions::CreateProgramSettings();
        ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
        ediscope::OverrideRulesFolder(rules_.path());
    }
    // The connection is closed here because the database folder is a member, destroyed only after
    // this method; the file is no longer open by then. Clearing the override keeps later tests
    // from looking in a folder that belonged to this one.
    void TearDown() override {
        ediscope::OverrideRulesFolder({});
        resetModule();
        EngineTest::TearDown();
    }
    // The connection is held globally and outlives a test. The null test lets this run when no
    // database was opened, as in the tests that read only the report.
    static void resetModule() {
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
    }

    // Writing the same name again changes the rules for the next check; the tests that loop over
    // cases depend on this.
    void writeRules(const std::string& name, const std::string& text) { rules_.write(name, text); }

    // Returns the report, which the analyzer writes next to the claim file, as lines. The detail
    // level is set on every call, so a level from an earlier check does not carry over. What the
    // analysis itself returned stays in result_, for tests that expect it to stop.
    std::vector<std::string> check(const std::string& segments, const std::string& ruleSet = {}, int detail = 1) {
        modAnalyze::ProgramOptions().OutputDetailLevel = detail;
        path_ = folder_.write("claims.837", kIsa + segments);
        result_ = analyzeAlone(path_, "ANSI", ruleSet);
        return crlfLines(readBytes(path_ + ".analyzed.txt"));
    }
    // The lines after "Results" and its two separator lines, up to the trailer.
    std::vector<std::string> findings(const std::vector<std::string>& lines) {
        // A report that stopped before its results has no such line and gives an empty list, which
        // a test sees as a plain mismatch.
        auto at = std::find(lines.begin(), lines.end(), "Results");
        if (at == lines.end()) return {};
        std::vector<std::string> out(at + 3, lines.end());
        // The last four lines are the trailer. With fewer than four left there is no whole trailer
        // to cut, and the lines stay as they are.
        if (out.size() >= 4) out.resize(out.size() - 4);
        return out;
    }

    // Must come before check, because the analysis reads the path and the save option when it
    // runs. Working on a copy keeps the installed database unchanged for other tests.
    void useDatabase() {
        const std::string path = db_ / "QvData.db";
        qv::test::copyInstalledDatabase(path);
        modOptions::ProgramSettings()->WriteEntry("Database", path);
        modAnalyze::ProgramOptions().SaveResultsToDatabase = true;
    }
    // Needs an analysis in database mode to have run, since that opens the connection used here.
    // quote() keeps NULL, numbers and text apart: a missing sequence number reads NULL, a severity
    // stored as text reads '6', and a claim key reads -1. Ordering by the row's key gives the
    // findings in the order they were stored.
    std::vector<std::string> responseRows() {
        qv::Statement rows = modWriteToDB::gDBConnection()->prepare(
            "SELECT quote(ExportFID), quote(ClaimRecordIndicator), quote(ClaimSequenceNo), quote(ClaimFieldName), "
            "quote(ClaimFieldValue), quote(AnalyzerText), quote(Severity), quote(ANSILoopSegField) "
            "FROM \"Claim Response Table\" ORDER BY ClaimResponseID");
        std::vector<std::string> out;
        while (rows.step()) {
            std::string row;
            for (int i = 0; i < 8; ++i) row += (i ? "|" : "") + rows.getText(i);
            out.push_back(row);
        }
        return out;
    }

    qv::test::TempFolder rules_{"ediscope-rules"};
    qv::test::TempFolder db_{"ediscope-db"};
    std::string path_;
    // Empty when the analysis stopped before finishing its report.
    std::string result_;
};

// The rule file used when no rule set is named, or when the named one does not exist.
const std::string kGeneric = "Generic ANSI 837 Rules.txt";

// An ASSERT cannot be used in a function that returns a value, so an unreadable file is recorded
// as a failure and the caller goes on with empty rules.
std::string shippedGenericRules() {
    const std::string rules = readBytes(std::filesystem::path(QV_SHIPPED_DATA) / kGeneric);
    EXPECT_FALSE(rules.empty()) << "the shipped rule set is not read";
    return rules;
}

// Four rules look at one CLM segment and each gives a finding of another kind; the findings come
// out in the order of the rules.
TEST_F(Check837, FindingsOfEachKindInTheReport) {
    writeRules(kGeneric, rule("Claim Information", "Claim Frequency Type Code", "2300", "CLM", "", "5", "3", "4",
                              "1*7*8", 0, 0, 1) +
                             rule("Claim Information", "Total Claim Charge Amount", "2300", "CLM", "", "2", "", "4", "",
                                  1, 4, 1) +
                             rule("Claim Information", "Release of Information Code", "2300", "CLM", "", "9", "", "4",
                                  "Y*N*", 0, 0, 1) +
                             rule("Claim Information", "Claim Note", "2300", "CLM", "", "12", "", "4", "", 0, 0, 1));
    // Element 5 is 11::8 and its third component is 8, refused because "1*7*8" has no asterisk
    // after the 8. Element 2, 12345, has length 5 against a maximum of 4. Element 9 is X, not in
    // "Y*N*". Element 12 lies well past the nine elements present, so it is reported as missing.
    const auto lines = findings(check("GS*HC*S*R~ST*837*1~HL*1**20*1~HL*2*1*22*0~CLM*7-A*12345***11::8*Y*A*Y*X~SE*5*1~GE*1*8~IEA*1*000000042~"));
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    // An invalid component is shown with its whole element, '11::8'. Segments are numbered from ST
    // as 0001, which makes the CLM 0004. The closing asterisk of "Y*N*" leaves an empty last code,
    // hence the trailing comma and blank after N. A missing element prints one line, with no loop
    // or segment above it.
    const std::vector<std::string> expected = {
        "Loop 2300 - Claim Information",
        "0004 CLM*7-A*12345***11::8*Y*A*Y*X",
        "     INVALID VALUE: '11::8'",
        "         QUORVIA LOCATION: Screen - Box",
        "         ANSI INFO: Claim Frequency Type Code - CLM 5 - Page 12",
        "         VALID VALUES: 1, 7, 8",
        "",
        "Loop 2300 - Claim Information",
        "0004 CLM*7-A*12345***11::8*Y*A*Y*X",
        "     INVALID LENGTH: '12345' CURRENT LENGTH: 5",
        "         QUORVIA LOCATION: Screen - Box",
        "         ANSI INFO: Total Claim Charge Amount - CLM 2 - Page 12",
        "         MIN LENGTH: 1 MAX LENGTH:4",
        "",
        "Loop 2300 - Claim Information",
        "0004 CLM*7-A*12345***11::8*Y*A*Y*X",
        "     INVALID VALUE: 'X'",
        "         QUORVIA LOCATION: Screen - Box",
        "         ANSI INFO: Release of Information Code - CLM 9 - Page 12",
        "         VALID VALUES: Y, N, ",
        "",
        "     MISSING: Claim Note - Screen - Box - CLM 12 - Page 12",
    };
    EXPECT_EQ(lines, expected);
}

// Each case pairs one rule text with one segment and compares only the headline of each finding,
// so a case shows which test fired without repeating the detail lines.
TEST_F(Check837, RuleChecksCaseByCase) {
    struct Case {
        const char* what;
        std::string rules;
        const char* segment;
        std::vector<std::string> findingLines;  // the lines starting with five blanks
    };
    // A required element has two outcomes past the end. For element 4, CLM*1-A*5*X has three
    // elements, so 4 is the next one and counts as empty data; CLM*1-A*5 has two, so 4 is further
    // out and is missing. The qualifier case finds 35 inside "435*472" and also accepts an empty
    // qualifier, while 999 is not in the text, so three DTP segments give two findings.
    const Case cases[] = {
        {"a code without its closing asterisk is never accepted",
         rule("L", "Code", "2300", "CLM", "", "6", "", "4", "Y*N", 0, 0, 0), "CLM*1-A*5****N~",
         {"     INVALID VALUE: 'N'"}},
        {"the first code is accepted", rule("L", "Code", "2300", "CLM", "", "6", "", "4", "Y*N", 0, 0, 0),
         "CLM*1-A*5****Y~", {}},
        {"required element one past the end is empty", rule("L", "F", "2300", "CLM", "", "4", "", "4", "", 0, 0, 1),
         "CLM*1-A*5*X~", {"     MISSING DATA:"}},
        {"required element further out is missing", rule("L", "F", "2300", "CLM", "", "4", "", "4", "", 0, 0, 1),
         "CLM*1-A*5~", {"     MISSING: F - Screen - Box - CLM 4 - Page 12"}},
        {"a component that is not there", rule("L", "F", "2300", "CLM", "", "5", "3", "4", "", 0, 0, 1),
         "CLM*1-A*5***11~", {"     MISSING DATA:"}},
        {"minimum 1 and maximum 0 refuse every value", rule("L", "F", "2300", "CLM", "", "2", "", "4", "", 1, 0, 1),
         "CLM*1-A*5~", {"     INVALID LENGTH: '5' CURRENT LENGTH: 1"}},
        {"minimum 0 checks presence only", rule("L", "F", "2300", "CLM", "", "2", "", "4", "", 0, 0, 1),
         "CLM*1-A*123456789~", {}},
        {"value and length of one element", rule("L", "F", "2300", "CLM", "", "2", "", "4", "AB*", 1, 1, 1),
         "CLM*1-A*XY~", {"     INVALID VALUE: 'XY'", "     INVALID LENGTH: 'XY' CURRENT LENGTH: 2"}},
        {"a rule of another loop", rule("L", "F", "2400", "CLM", "", "2", "", "4", "AB*", 0, 0, 1), "CLM*1-A*XY~",
         {}},
        {"the qualifier is a piece of text", rule("L", "F", "2300", "DTP", "435*472", "3", "", "4", "", 0, 0, 1),
         "CLM*1-A~DTP*35*D8~DTP*999*D8~DTP**D8~", {"     MISSING DATA:", "     MISSING DATA:"}},
        {"two identical rules find twice",
         rule("L", "F", "2300", "CLM", "", "9", "", "4", "", 0, 0, 1) + rule("L", "F", "2300", "CLM", "", "9", "", "4", "", 0, 0, 1),
         "CLM*1-A~", {"     MISSING: F - Screen - Box - CLM 9 - Page 12", "     MISSING: F - Screen - Box - CLM 9 - Page 12"}},
    };
    for (const Case& c : cases) {
        writeRules(kGeneric, c.rules);
        const auto lines = findings(check(std::string("GS*HC*S*R~ST*837*1~HL*1**20*1~") + c.segment + "SE*5*1~GE*1*8~IEA*1*1~"));
        std::vector<std::string> found;
        // Headlines are indented by exactly five blanks and their details by more, so a sixth
        // blank excludes a line.
        for (const std::string& line : lines)
            if (line.rfind("     ", 0) == 0 && line.rfind("      ", 0) != 0) found.push_back(line);
        EXPECT_EQ(found, c.findingLines) << c.what;
    }
}

// The sender is padded to 15 characters in the interchange header. The code test finds SUB1 in
// "SUB1*" once the blanks are trimmed, but the length test measures all 15 characters against a
// minimum and maximum of 4. Trimmed, the value would have passed both.
TEST_F(Check837, PaddedInterchangeValuesPassTheCodeTestTrimmed) {
    writeRules(kGeneric, rule("H", "Sender", "0000A", "ISA", "", "6", "", "0", "SUB1*", 4, 4, 1));
    const auto lines = findings(check("GS*HC*S*R~ST*837*1~SE*1*1~GE*1*1~IEA*1*1~"));
    // The finding's headline is the third line, after the loop and the segment, so the list must
    // be that long before it is indexed.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "     INVALID LENGTH: 'SUB1           ' CURRENT LENGTH: 15");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("INVALID VALUE") != std::string::npos; }), 0);
}

// At level 3 every segment is printed under its loop, with or without a finding. The three name
// rules are all met, so the expected lines hold no findings. The third HL element picks the loop:
// 20 gives 2000A, 22 gives 2000B and 23 gives 2000C.
TEST_F(Check837, LoopsClaimLinesAndSegmentNumbersAtDetailAll) {
    writeRules(kGeneric, rule("Billing Provider Name", "Name", "2010AA", "NM1", "85", "3", "", "1", "", 0, 0, 1) +
                             rule("Subscriber Name", "Name", "2010BA", "NM1", "IL", "3", "", "2", "", 0, 0, 1) +
                             rule("Patient Name", "Name", "2010CA", "NM1", "QC", "3", "", "3", "", 0, 0, 1));
    const auto lines = findings(check("GS*HC*S*R~ST*837*1~HL*1**20*1~NM1*85*2*CLINIC~HL*2*1*22*1~SBR*P*01~"
                                      "NM1*IL*1*DOE*JOHN****MI*W77~HL*3*2*23*0~NM1*QC*1*DOE*JANE~CLM*5-A~LX*1~SE*9*1~GE*1*1~IEA*1*1~",
                                      "", 3));
    // The claim line comes ahead of the name segment it is taken from. At the subscriber it shows
    // the insured ID alone; at the patient it shows DOE, JANE together with the subscriber's W77,
    // which is carried over.
    const std::vector<std::string> expected = {
        "Loop 2000A - Billing/Pay-To Provider Hierarchical Level", "----------------------------------------------------",
        "0002 HL*1**20*1", "", "Loop 2010AA - Billing Provider Name", "----------------------------------------------------",
        "0003 NM1*85*2*CLINIC", "", "Loop 2000B - Subscriber Hierarchical Level",
        "----------------------------------------------------", "0004 HL*2*1*22*1", "0005 SBR*P*01",
        "Checking Claim For Insured ID - W77", "", "Loop 2010BA - Subscriber Name",
        "----------------------------------------------------", "0006 NM1*IL*1*DOE*JOHN****MI*W77", "",
        "Loop 2000C - Patient Hierarchical Level", "----------------------------------------------------",
        "0007 HL*3*2*23*0", "Checking Claim For DOE, JANE - W77", "", "Loop 2010CA - Patient Name",
        "----------------------------------------------------", "0008 NM1*QC*1*DOE*JANE", "",
        "Loop 2300 - Claim Information", "----------------------------------------------------", "0009 CLM*5-A", "",
        "Loop 2400 - Service Line", "----------------------------------------------------", "0010 LX*1", "",
        "Transaction Set Footer Records", "----------------------------------------------------", "0011 SE*9*1",
        "0012 GE*1*1", "", "Header Records", "----------------------------------------------------", "0013 IEA*1*1",
    };
    // The header records before HL are left out of the comparison.
    const auto from = std::find(lines.begin(), lines.end(), expected[0]);
    ASSERT_NE(from, lines.end());
    const std::vector<std::string> actual(from, lines.end());
    // Comparing up to the shorter length names the first line that differs and stays inside both
    // lists; the size check after the loop catches extra or absent lines.
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << i;
    }
    EXPECT_EQ(actual.size(), expected.size());
}

// A stored finding carries the number before the dash in its claim's identifier, or -1 when there
// is none.
TEST_F(Check837, FindingRowsTakeTheKeyOfTheirClaim) {
    writeRules(kGeneric, rule("H", "Receiver", "0000B", "GS", "", "3", "", "0", "", 0, 0, 1) +
                             rule("S", "Insured ID", "2000B", "SBR", "", "3", "", "2", "", 0, 0, 1) +
                             rule("C", "Claim Field Name That Is Longer Than 28", "2300", "CLM", "", "2", "", "4", "",
                                  1, 3, 1));
    useDatabase();
    // The first SBR stands before its CLM, yet its row gets that claim's key, 1234. NODASH has no
    // dash and -5 has nothing before it, so both claims give -1. The GS finding belongs to no
    // claim and also gives -1. NODASH's amount, 1, is within the lengths 1 to 3 and adds no row,
    // which leaves six.
    check("GS*HC*S~ST*837*1~HL*1**20*1~HL*2*1*22*0~SBR*P~CLM*1234-X*123456789012345678901~"
          "HL*3*1*22*0~SBR*P~CLM*NODASH*1~HL*4*1*22*0~SBR*P~CLM*-5*1234~SE*9*1~GE*1*8~IEA*1*1~");
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    EXPECT_FALSE(lastRun_.StagingFailed);
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(shownTexts().empty()) << shownTexts().front();
    const std::string missing = "'Blank'|'Missing Data in field: Screen - Box'|'6'";
    // Long texts are cut to fit: the field name to 28 characters, ending in "Lon", and the
    // 21-digit value to its first 18. An absent element is stored with the value 'Blank'.
    EXPECT_EQ(responseRows(), (std::vector<std::string>{
                                  "-1|NULL|NULL|'Receiver'|" + missing + "|'0000B-GS-3'",
                                  "1234|NULL|NULL|'Insured ID'|" + missing + "|'2000B-SBR-3'",
                                  "1234|NULL|NULL|'Claim Field Name That Is Lon'|'123456789012345678'|"
                                  "'Invalid Length Data on Screen - Box'|'6'|'2300-CLM-2'",
                                  "-1|NULL|NULL|'Insured ID'|" + missing + "|'2000B-SBR-3'",
                                  "-1|NULL|NULL|'Insured ID'|" + missing + "|'2000B-SBR-3'",
                                  "-1|NULL|NULL|'Claim Field Name That Is Lon'|'1234'|"
                                  "'Invalid Length Data on Screen - Box'|'6'|'2300-CLM-2'",
                              }));
}

// The file's findings and claim keys are committed together: the database file's change counter
// (bytes 24 to 27 of its header, raised by every commit) moves as much for a file of sixty
// findings as for a file of one.
TEST_F(Check837, TheFindingsOfAFileAreStoredInOneTransaction) {
    writeRules(kGeneric, rule("C", "Note", "2300", "CLM", "", "3", "", "4", "", 0, 0, 1));
    useDatabase();
    const std::string database = (db_ / "QvData.db").string();
    // Returns how far one check of the given number of claims moves the change counter. Each claim
    // lacks element 3 and so gives exactly one finding.
    const auto commitsOfACheck = [&](int claims) {
        const auto changeCounter = [&database] {
            const std::string bytes = readBytes(database);
            std::uint32_t counter = 0;
            // The counter is stored with its highest byte first. The cast to unsigned char keeps
            // bytes of 128 and above from being extended with sign bits that would spoil the sum.
            for (int i = 24; i < 28; ++i) counter = counter << 8 | static_cast<unsigned char>(bytes.at(i));
            return counter;
        };
        std::string segments;
        for (int claim = 1; claim <= claims; ++claim) segments += "CLM*" + std::to_string(claim) + "-A*5~";
        const std::uint32_t before = changeCounter();
        check("GS*HC*S*R~ST*837*1~HL*1**20*1~" + segments + "SE*4*1~GE*1*1~IEA*1*1~");
        EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
        EXPECT_FALSE(lastRun_.StagingFailed);
        // The second check expects 60 rows and not 61, so the row of the first check of this same
        // path must be gone by then.
        EXPECT_EQ(responseRows().size(), static_cast<std::size_t>(claims));
        return changeCounter() - before;
    };
    const std::uint32_t ofOne = commitsOfACheck(1);
    // Were each finding committed by itself, sixty claims would move the counter further than one
    // claim does.
    EXPECT_EQ(commitsOfACheck(60), ofOne);
}

// The first claim's key, X'1, is no number and its row cannot be stored; the second claim, 77,
// must still be checked and stored.
TEST_F(Check837, AClaimKeyThatIsNoNumberFailsItsRowsButTheWalkGoesOn) {
    writeRules(kGeneric, rule("C", "Note", "2300", "CLM", "", "3", "", "4", "", 0, 0, 1));
    useDatabase();
    // The run is started directly and not through check, because its success value is what matters
    // here. The detail level that check would set is therefore set by hand.
    const std::string path = folder_.write("claims.837", kIsa + "GS*HC*S*R~ST*837*1~HL*1**20*1~CLM*X'1-A*5~"
                                                               "CLM*77-B*5~SE*4*1~GE*1*1~IEA*1*1~");
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    std::string file = path;
    EXPECT_FALSE(analyzeFileAlone(file, "", true)) << "a finding that was not stored fails the run";
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted) << "the walk reached its end";
    const auto texts = shownTexts();
    // Two messages are expected for the failed row, first from the statement and then from the
    // writer that called it.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("modWriteToDB: ExecuteSQL: ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1].rfind("modWriteToDB: WriteToDB: ", 0), 0u) << texts[1];
    EXPECT_EQ(responseRows(), (std::vector<std::string>{"77|NULL|NULL|'Note'|'Blank'|'Missing Data in field: Screen - "
                                                        "Box'|'6'|'2300-CLM-3'"}));
}

// The analyzer appends " Rules.txt" to the requested name and looks for that file. "Acme 837" is
// found; "Acme 837 Rules" becomes "Acme 837 Rules Rules.txt", which does not exist, and the
// generic file is used. Names with a path in them also end at the generic file.
TEST_F(Check837, WhichRuleFileARuleSetNameReaches) {
    writeRules(kGeneric, rule("C", "Generic", "2300", "CLM", "", "9", "", "4", "", 0, 0, 1));
    writeRules("Acme 837 Rules.txt", rule("C", "Acme", "2300", "CLM", "", "9", "", "4", "", 0, 0, 1));
    struct Case {
        const char* name;
        // Null when the report must hold no request line at all, as for an empty name.
        const char* requestedLine;
        const char* used;
    };
    const Case cases[] = {
        {"", nullptr, "Generic ANSI 837 Rules.txt"},
        {"Acme 837", "Rule set requested: Acme 837 Rules.txt", "Acme 837 Rules.txt"},
        {"Acme 837 Rules", "Rule set requested: Acme 837 Rules Rules.txt", "Generic ANSI 837 Rules.txt"},
        {"../Acme 837", "Rule set requested: ../Acme 837 Rules.txt", "Generic ANSI 837 Rules.txt"},
        {"sub/Acme 837", "Rule set requested: sub/Acme 837 Rules.txt", "Generic ANSI 837 Rules.txt"},
    };
    for (const Case& c : cases) {
        const auto lines = check("GS*HC*S*R~ST*837*1~CLM*1-A~SE*3*1~GE*1*1~IEA*1*1~", c.name);
        const bool requested = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind("Rule set requested: ", 0) == 0;
        });
        EXPECT_EQ(requested, c.requestedLine != nullptr) << c.name;
        if (c.requestedLine) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.requestedLine), lines.end()) << c.name;
        }
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("Rule set used during analysis: ") + c.used),
                  lines.end()) << c.name;
        // Falling back to the generic file is reported only in the report; no message is shown.
        EXPECT_EQ(shownTexts(), std::vector<std::string>{}) << c.name;
    }
    // In window use the chooser answers for a check started without a rule set.
    ediscope::SetRuleSetChooser([] { return std::string("Acme 837"); });
    const auto chosen = check("GS*HC*S*R~ST*837*1~CLM*1-A~SE*3*1~GE*1*1~IEA*1*1~");
    // The chooser is global, so it is removed before the expectations and cannot answer for a
    // later test.
    ediscope::SetRuleSetChooser(nullptr);
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), "Rule set used during analysis: Acme 837 Rules.txt"), chosen.end());
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), "Rule set requested: Acme 837 Rules.txt"), chosen.end());
}

// The rules folder stays empty, so the fallback fails as well. The message names the generic file,
// the last one tried, and not the requested Acme file.
TEST_F(Check837, NoRuleFileEndsTheAnalysisAndFailsABatchRun) {
    const std::string path = folder_.write("claims.837", kIsa + "GS*HC*S*R~ST*837*1~CLM*1-A~SE*3*1~GE*1*1~IEA*1*1~");
    std::string file = path;
    EXPECT_FALSE(analyzeFileAlone(file, "Acme 837", true));
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_EQ(shownTexts()[0], "The specification file '" + (rules_.path() / kGeneric).string() +
                                   "' could not be found.  Ending analysis.");
    EXPECT_EQ(messages_->shown()[0].caption, "EDI Ediscope");
    const auto lines = crlfLines(readBytes(path + ".analyzed.txt"));
    EXPECT_EQ(lines.back(), "Rule set requested: Acme 837 Rules.txt") << "the report stops there";
}

// A fault in the rule file ends the analysis with an empty result and a single message that begins
// with the reason.
TEST_F(Check837, RuleFileFaultsStopTheAnalysisWithTheirReason) {
    const std::string good = rule("C", "F", "2300", "CLM", "", "2", "", "4", "", 0, 0, 1);
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Items are read in sequence across line ends, so a wrong count shows up later. With fourteen
    // items in the last rule, the file ends before the fifteenth. With sixteen in the first, "x"
    // becomes the first item of the next rule and shifts it by one, so its eleventh item, the
    // numeric loop level, receives "Box".
    const Case cases[] = {
        {"fourteen items", good + "\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"1\",\"\",\"s\",\"f\",0,\"\",0,0\r\n",
         "Input past end of file"},
        {"sixteen items", "\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"1\",\"\",\"s\",\"f\",0,\"\",0,0,1,\"x\"\r\n" + good,
         "Type mismatch"},
        {"a number beyond 16 bits", rule("C", "F", "2300", "CLM", "", "2", "", "4", "", 0, 40000, 1), "Overflow"},
        {"a loop level that is no number", rule("C", "F", "2300", "CLM", "", "2", "", "x", "", 0, 0, 1),
         "Type mismatch"},
        {"an element number that is no number", rule("C", "F", "2300", "CLM", "", "two", "", "4", "", 0, 0, 1),
         "Type mismatch"},
        {"a component number below 1", rule("C", "F", "2300", "CLM", "", "2", "0", "4", "", 0, 0, 1),
         "Type mismatch"},
        {"a negative element number", rule("C", "F", "2300", "CLM", "", "-2", "", "4", "", 0, 0, 1),
         "Subscript out of range"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case makes the count of one message apply to that case alone.
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        writeRules(kGeneric, c.text);
        check("GS*HC*S*R~ST*837*1~HL*1**20*1~CLM*1-A*5~SE*3*1~GE*1*1~IEA*1*1~");
        EXPECT_EQ(result_, "") << c.what;
        ASSERT_EQ(shownTexts().size(), 1u) << c.what << ": " << testing::PrintToString(shownTexts());
        EXPECT_EQ(shownTexts()[0].rfind(std::string("modAnalyze: Analyze: ") + c.reason, 0), 0u) << c.what << ": " << shownTexts()[0];
    }
}

// Damaged claim files checked against the generic rule set that ships with the analyzer, in
// database mode: a report or the handler's message, never a crash (the sanitizer build runs
// this too).
TEST_F(Check837, DamagedClaimFilesGiveAReportOrAMessage) {
    // The shipped rules are copied into the temporary folder, because the override makes the
    // analyzer read from there.
    writeRules(kGeneric, shippedGenericRules());
    useDatabase();
    const std::string seed =
        kIsa + "GS*HC*SUB1*RECV1*20240315*0905*8*X*004010X098A1~ST*837*0001~BHT*0019*00*43*20240315*0905*CH~"
               "NM1*41*2*CLINIC*****46*SUB1~PER*IC*ANN*TE*5551234567~NM1*40*2*PAYER*****46*RECV1~HL*1**20*1~"
               "NM1*85*2*CLINIC*****XX*1234567893~N3*1 MAIN ST~N4*COLUMBUS*OH*43215~HL*2*1*22*1~SBR*P*18*******CI~"
               "NM1*IL*1*SMITH*PAT****MI*W77~DMG*D8*19480506*M~NM1*PR*2*ACME*****PI*ACME9~HL*3*2*23*0~PAT*01~"
               "NM1*QC*1*SMITH*ANN~CLM*1001-A*75.5***11::1*Y*A*Y*Y~HI*BK:25000~NM1*82*1*DOC*A****XX*1~SBR*S*01*******MB~"
               "NM1*IL*1*SMITH*PAT****MI*W77~NM1*PR*2*MCR*****PI*M1~LX*1~SV1*HC:99213*75*UN*1***1~"
               "DTP*472*D8*20240301~SVD*M1*60*HC:99213**1~LQ*UT*01.02~SE*30*0001~GE*1*8~IEA*1*000000042~";
    // The fixed seed gives the same random numbers on every run, so the iteration number in a
    // failure leads back to the same damaged file.
    std::mt19937 random(837);
    int reported = 0;
    int stopped = 0;
    for (int iteration = 0; iteration < 150; ++iteration) {
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        // Cycles through the detail levels 1, 2 and 3, so that each gets fifty of the files.
        modAnalyze::ProgramOptions().OutputDetailLevel = 1 + iteration % 3;
        const std::string path = folder_.write("fuzz.837", ediscope::testing::mutate(seed, random));
        const std::string result = analyzeAlone(path, "ANSI", "");
        // A result promises a complete report, down to its closing line. Without one, the last
        // message must come from the analyzer's own handler.
        if (!result.empty()) {
            ++reported;
            ASSERT_NE(readBytes(path + ".analyzed.txt").find("End of Output\r\n"), std::string::npos) << iteration;
        } else {
            ++stopped;
            ASSERT_FALSE(shownTexts().empty()) << iteration;
            ASSERT_EQ(shownTexts().back().rfind("modAnalyze: Analyze: ", 0), 0u) << shownTexts().back();
        }
    }
    // Both outcomes have to occur often enough; otherwise the damage would be too heavy or too
    // light for the loop to exercise both paths.
    EXPECT_GT(reported, 50);
    EXPECT_GT(stopped, 2);
}

// The shipped generic rule set names no pages of the guide: its findings of every kind say where
// the value is entered and which element it is, and no page.
TEST_F(Check837, TheShippedGenericRulesNameNoPage) {
    writeRules(kGeneric, shippedGenericRules());
    // BHT element 6 holds XX, a code the rules refuse. The first NM1 ends at element 3, so element
    // 9 is missing, while PER element 2 is present but empty and counts as missing data.
    const std::vector<std::string> all = check(
        "GS*HC*SUB1*RECV1*20240315*0905*8*X*004010X098A1~ST*837*0001~BHT*0019*00*43*20240315*0905*XX~"
        "NM1*41*2*CLINIC~PER*IC**TE*5551234567~NM1*40*2*PAYER*****46*RECEIVER-ID-FAR-TOO-LONG~SE*6*0001~GE*1*8~"
        "IEA*1*000000042~");
    const std::vector<std::string> lines = findings(all);
    const std::vector<std::string> expected = {
        "     INVALID VALUE: 'XX'",
        "         ANSI INFO: Claim or Encounter Identifier - BHT 6",
        "     MISSING: Submitter Primary Identifier - Submitter Information - Submitter ID - NM1 9",
        "     MISSING DATA:",
        "         ANSI INFO: Submitter Contact Name - PER 2",
    };
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << testing::PrintToString(lines);
    // Goes over every line and not just the expected ones, so a page in any other finding fails
    // too.
    for (const std::string& line : lines) EXPECT_EQ(line.find("Page"), std::string::npos) << line;
}

// A comma inside quotes belongs to the item, an unquoted item loses its outer blanks, and nothing
// between two commas is an empty item. The blank line between the rules is skipped, and the last
// line ends without a carriage return.
TEST(RuleFileReader, ItemSyntaxAndLoopLevelRounding) {
    qv::test::TempFolder folder("rule-files");
    const auto path = folder.write("r.txt", "  \"Name, with comma\" , plain text  ,\"3\",\"2300\",\"CLM\",,\"5\",\"3\","
                                            "\"S\",\"F\",2.5,\"1*7*8*\",-2,32767,-1\r\n\r\n"
                                            "\"L\",\"I\",\"p\",\"2400\",\"SV1\",\"\",\"1\",\"\",\"S\",\"F\",3.5,\"\",0,0,0\n");
    ValidationRules rules;
    rules.ReadFormat(path.string());
    // Stops the test before the items, counted from 1, are dereferenced.
    ASSERT_EQ(rules.Fields()->Count(), 2);
    const Field& first = *rules.Fields()->Item(1);
    EXPECT_EQ(first.LoopName, "Name, with comma");
    EXPECT_EQ(first.IndustryFieldName, "plain text");
    EXPECT_EQ(first.ANSIQualifier, "");
    EXPECT_EQ(first.ANSISubFieldNumber, "3");
    EXPECT_EQ(first.LoopID, 2) << "halves round to the even number";
    EXPECT_EQ(first.MinLength, -2);
    // 32767 is the largest value a 16-bit number holds and is still accepted; the fault cases
    // above show 40000 overflowing.
    EXPECT_EQ(first.MaxLength, 32767);
    EXPECT_TRUE(first.FieldRequired);
    // 3.5 becomes 4 where 2.5 became 2; rounding halves upward would have given 4 and 3.
    EXPECT_EQ(rules.Fields()->Item(2)->LoopID, 4);
    EXPECT_FALSE(rules.Fields()->Item(2)->FieldRequired);
    EXPECT_EQ(rules.Fields()->Item(2)->Key, "");
}

// A record here has nine items. The third record has only seven, so reading throws, but the two
// complete records before it stay in the list.
TEST(RuleFileReader, NsfRulesKeepTheRecordsBeforeAFault) {
    qv::test::TempFolder folder("rule-files");
    NSFValidationRules rules;
    rules.ReadFormat(folder.write("empty.txt", "").string());
    EXPECT_EQ(rules.NSFFields()->Count(), 0);
    const auto path = folder.write("nsf.txt", "\"AA0\",\"Submitter\",\"1\",\"S\",\"F\",\"\",1,3,2\r\n"
                                              "\"BA0\",\"Batch\",\"2\",\"S\",\"F\",\"Y*N*\",4,9,0\r\n"
                                              "\"CA0\",\"Short\",\"3\",\"S\",\"F\",\"\",1\r\n");
    EXPECT_THROW(rules.ReadFormat(path.string()), RuleFileError);
    ASSERT_EQ(rules.NSFFields()->Count(), 2);
    // The required item is 2 here and -1 further down, and both count as true; 0 is false.
    EXPECT_TRUE(rules.NSFFields()->Item(1)->FieldRequired);
    EXPECT_EQ(rules.NSFFields()->Item(2)->ValidValues, "Y*N*");
    EXPECT_EQ(rules.NSFFields()->Item(2)->EndingPos, 9);
    EXPECT_FALSE(rules.NSFFields()->Item(2)->FieldRequired);
    rules.ReadFormat(folder.write("again.txt", "\"AA0\",\"S\",\"1\",\"S\",\"F\",\"\",1,3,-1\r\n").string());
    // Two records kept from the faulty file plus one new record make three: ReadFormat does not
    // clear the list, so a caller that wants only one file's rules needs a new object.
    EXPECT_EQ(rules.NSFFields()->Count(), 3) << "a second file appends";
    EXPECT_TRUE(rules.NSFFields()->Item(3)->FieldRequired);
    // A file that does not exist raises the same error type as a faulty one, whereas the empty
    // file above is read without error.
    EXPECT_THROW(rules.ReadFormat((folder.path() / "none.txt").string()), RuleFileError);
}

}  // namespace
