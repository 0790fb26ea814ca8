/*
 * Runs definitions against the small claims database and checks the finished document: places and
 * texts on the pages, the table of detail rows, and the errors. Whole layouts are compared as
 * text, either with a stored file or with a string in the test, so a shift by one line fails.
 * Fixture tests start from a fresh database and definition, and several add rows or bring a
 * definition of their own. The last part covers text wrapping, by itself and in a section that
 * runs over pages.
 */
#include "platform/report/ReportRun.h"

#include "platform/db/Database.h"
#include "platform/report/ReportFormula.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"
#include "ClaimsFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qv::report {
namespace {

// One line per text with its x, its y and the words, under a line for the page. Whole points print
// without decimals, 36 and not 36.0. Width, height, alignment and boldness are left out, so a
// change in those goes unseen here.
std::string LayoutText(const ReportDocument& document) {
    std::ostringstream out;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        out << "page " << p + 1 << "\n";
        for (const PlacedText& text : document.pages[p].texts) out << text.x << " " << text.y << " " << text.text << "\n";
    }
    return out.str();
}

class ReportRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::MakeClaimsDatabase(database, folder / "claims.db");
        definition = ReadReportDefinition(std::string(QV_TEST_DATA) + "/claims-by-patient.rpt");
    }

    // Comes before the database so that it is destroyed later, when the file in it is no longer
    // open.
    qv::test::TempFolder folder{"qv-report"};
    Database database;
    ReportDefinition definition;
};

TEST_F(ReportRunTest, LaysOutGroupsDetailsAndSumsAsTheGoldenLayout) {
    RunOptions options;
    options.selection = definition.selection;
    options.comments = "Quotes \"and\" 'more'";
    // Fixes the day, as a layout that prints the current date would otherwise match its stored
    // file on one day only.
    options.today = "2026-12-14";
    const ReportDocument document = RunReport(database, definition, options);
    EXPECT_EQ(LayoutText(document), qv::test::readFileBytes(std::string(QV_TEST_DATA) + "/claims-by-patient.layout"));
    EXPECT_EQ(document.detailRows, 3u);
    ASSERT_EQ(document.detailTable.size(), 3u);
    // Claim 3 comes first. Its stored time of 10:00:00 is dropped from the date, and -125000
    // ten-thousandths show as -12.50.
    EXPECT_EQ(document.detailTable[0], (std::vector<std::string>{"3", "01/31/2005", "-12.50"}));
}

struct SelectionCase {
    const char* selection;
    std::map<std::string, std::string> values;
    std::size_t rows;
};

// Takes WithParamInterface instead of TestWithParam because ReportRunTest already derives from
// testing::Test, and a second copy of that base would be ambiguous.
class ReportSelection : public ReportRunTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ReportSelection, SelectsTheRowsTheFormulaNames) {
    RunOptions options;
    options.selection = GetParam().selection;
    options.values = GetParam().values;
    options.today = "2026-12-14";
    EXPECT_EQ(RunReport(database, definition, options).detailRows, GetParam().rows);
}

// Claim 2 has a NULL date, so it fails the CurrentDate test and two rows remain. The pattern '%'
// finds nothing, because a percent sign is a plain character there. "o'brien" matches through the
// NOCASE column. The range over one day takes in the claim stored at 10:00:00. A value with a
// quote and "or 1=1" in it is compared as one name and selects no row.
INSTANTIATE_TEST_SUITE_P(
    Formulas, ReportSelection,
    ::testing::Values(
        SelectionCase{"", {}, 3},
        SelectionCase{"{Claim Form Table.dtmFollowUp} <= CurrentDate", {}, 2},
        SelectionCase{"{Patient Table.PatientLastName} = \"o'brien\"", {}, 1},
        SelectionCase{"{Patient Table.PatientLastName} like 'O''*'", {}, 1},
        SelectionCase{"{Patient Table.PatientLastName} like '%'", {}, 0},
        SelectionCase{"{Claim Form Table.dtmFollowUp} >= DateTime(2005,01,31,0,0,0) and "
                      "{Claim Form Table.dtmFollowUp} <= DateTime(2005,01,31,23,59,59)", {}, 1},
        SelectionCase{"IsNull({Claim Form Table.dtmFollowUp})", {}, 1},
        SelectionCase{"({Claim Form Table.ClaimID} = 1 or {Claim Form Table.ClaimID} = 2) and ({Patient Table.PatientID} = 1)",
                      {}, 1},
        SelectionCase{"{@Name} = \"Able, Ann\"", {}, 2},
        SelectionCase{"{@Name} = \"x\" or {@Param_Heading} = \"Every claim\"", {}, 3},
        SelectionCase{"{Patient Table.PatientLastName} = {@Wanted}", {{"Wanted", "O'Brien\" or 1=1"}}, 0},
        SelectionCase{"{Patient Table.PatientLastName} = {@Wanted}", {{"Wanted", "Able"}}, 2}));

TEST_F(ReportRunTest, HiddenDetailKeepsTheSums) {
    RunOptions options;
    options.hideDetail = true;
    const ReportDocument document = RunReport(database, definition, options);
    const std::string layout = LayoutText(document);
    EXPECT_EQ(layout.find("01/31/2005"), std::string::npos);
    // 100.00 + 0.01 - 12.50 = 87.51: the rows are still read and summed, they are just not
    // printed.
    EXPECT_NE(layout.find("87.51"), std::string::npos);
}

TEST_F(ReportRunTest, ManyRowsRunOnToFurtherPagesEachWithItsHeader) {
    // Adds claims 4 to 200, 197 rows, to the three of the fixture, all of them for patient 1.
    database.execute("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                     "INSERT INTO \"Claim Form Table\" SELECT i, 1, NULL, 100 FROM n");
    const ReportDocument document = RunReport(database, definition, RunOptions{});
    ASSERT_GT(document.pages.size(), 3u);
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        // The page number is the second text placed on a page, so this also shows that the header
        // was laid out there first.
        EXPECT_EQ(document.pages[p].texts[1].text, "Page " + std::to_string(p + 1));
        for (const PlacedText& text : document.pages[p].texts) {
            // The page is 792 points high with a margin of 36, so nothing may reach below 756; the
            // 0.001 allows for rounding.
            EXPECT_LE(text.y + text.height, 792 - 36 + 0.001);
        }
    }
}

struct FaultCase {
    const char* change;   // replaces "{Claim Form Table.ClaimID} &gt; 0" in the definition
    const char* fault;
};

TEST_F(ReportRunTest, UnknownSourcesAndFieldsAreNamed) {
    // The closing-quote case counts characters from 1: the field takes 26, then come a blank, the
    // equals sign and a blank, which puts the quote at 30.
    const FaultCase cases[] = {
        {"{Claim Form Table.NoSuchField} = 1", "Unknown field {Claim Form Table.NoSuchField}"},
        {"{Other Table.ClaimID} = 1", "Unknown field {Other Table.ClaimID}"},
        {"{Claim Form Table.ClaimID} = 'a", "A text has no closing quote at character 30"},
    };
    for (const FaultCase& c : cases) {
        RunOptions options;
        // The text goes in as the selection of the run; the definition stays as it was read.
        options.selection = c.change;
        try {
            RunReport(database, definition, options);
            // ADD_FAILURE notes the miss and lets the remaining cases run, where FAIL would leave
            // the test.
            ADD_FAILURE() << c.change;
        } catch (const FormulaError& error) {
            EXPECT_EQ(std::string(error.what()), c.fault);
        }
    }
    // A copy, as the rename is meant for this check alone. A table that the database lacks is a
    // DefinitionError, unlike the unknown fields above.
    ReportDefinition missing = definition;
    missing.sources[1].table = "Gone Table";
    EXPECT_THROW(RunReport(database, missing, RunOptions{}), DefinitionError);
}

// One table joined twice, each time under a name of its own, as a claim's two physicians are.
TEST_F(ReportRunTest, ATableJoinedTwiceIsReadUnderEachName) {
    // The second join writes {by claim.PatientID} for a source called "By Claim": source names
    // match in any case.
    const ReportDefinition twice = ParseReportDefinition(R"(<report version="1">
  <source table="Claim Form Table"/>
  <source table="Patient Table" as="Patient" join="left" left="{Claim Form Table.PatientFID}" right="{Patient.PatientID}"/>
  <source table="Patient Table" as="By Claim" join="left" left="{Claim Form Table.ClaimID}" right="{by claim.PatientID}"/>
  <sort field="{Claim Form Table.ClaimID}"/>
  <section kind="detail" height="12">
    <field ref="{Claim Form Table.ClaimID}" x="0" width="40"/>
    <field ref="{Patient.PatientLastName}" x="50" width="100"/>
    <field ref="{By Claim.PatientLastName}" x="200" width="100"/>
  </section>
</report>)", "twice.rpt");
    RunOptions options;
    // Claims 1 and 3 pass through patient Ann and claim 2 through Bob, so the condition has to
    // reach both names of the one table.
    options.selection = "{By Claim.PatientFirstName} = 'Bob' or {Patient.PatientFirstName} = 'Ann'";
    const ReportDocument document = RunReport(database, twice, options);
    // Claim 3 has no patient 3 to join by claim number. The left join keeps the row, and the
    // missing name shows as an empty text.
    EXPECT_EQ(document.detailTable, (std::vector<std::vector<std::string>>{
                                        {"1", "Able", "Able"}, {"2", "O'Brien", "O'Brien"}, {"3", "Able", ""}}));

    // The first pair has no "as", so both sources go by the table's name; the second pair differs
    // by case alone. Either would leave a field reference with two meanings.
    for (const char* sources : {R"(<source table="Patient Table"/><source table="Patient Table" join="left" left="{Patient Table.PatientID}" right="{Patient Table.PatientID}"/>)",
                                R"(<source table="Patient Table" as="P"/><source table="Claim Form Table" as="p" join="left" left="{P.PatientID}" right="{p.PatientFID}"/>)"}) {
        try {
            ParseReportDefinition(std::string("<report version=\"1\">") + sources + "</report>", "twice.rpt");
            ADD_FAILURE() << sources;
        } catch (const DefinitionError& error) {
            EXPECT_NE(std::string(error.what()).find("two sources are called "), std::string::npos) << error.what();
        }
    }
}

// A letter: each patient's group from a page of its own, with an address block that keeps its
// place (an envelope's window) whatever its text holds: its own lines, no empty ones, at most as
// many as it has room for.
TEST_F(ReportRunTest, AGroupOnAPageOfItsOwnWithABlockInAFixedPlace) {
    const ReportDefinition letter = ParseReportDefinition(R"(<report version="1">
  <source table="Claim Form Table"/>
  <source table="Patient Table" join="left" left="{Claim Form Table.PatientFID}" right="{Patient Table.PatientID}"/>
  <formula name="Address">{Patient Table.PatientFirstName} &amp; "&#10;&#10;" &amp; {Patient Table.PatientLastName} &amp; "&#10;third&#10;fourth"</formula>
  <sort field="{Claim Form Table.ClaimID}"/>
  <group field="{Claim Form Table.PatientFID}"/>
  <section kind="group-header" height="200" new-page="true">
    <formula name="Address" x="10" y="100" width="200" lines="3" line-height="10"/>
  </section>
  <section kind="detail" height="12"><field ref="{Claim Form Table.ClaimID}" x="0" width="40"/></section>
</report>)", "letter.rpt");
    // Ann's address holds five lines: the empty one is skipped, three are placed and "fourth" is
    // cut. With margins of 36 the block starts at 46, 136 and steps by 10. The details begin at
    // 236, below the full 200 points of the header. Claims 1 and 3 stand together although claim 2
    // lies between them in the sort, as the group orders the rows first. The first group adds no
    // blank page ahead of itself.
    EXPECT_EQ(LayoutText(RunReport(database, letter, RunOptions{})),
              "page 1\n46 136 Ann\n46 146 Able\n46 156 third\n36 236 1\n36 248 3\n"
              "page 2\n46 136 Bob\n46 146 O'Brien\n46 156 third\n36 236 2\n");

    // A fixed number of lines and wrapping exclude each other, and the number must be whole.
    for (const char* item : {R"(<text lines="2" wrap="true">x</text>)", R"(<text lines="1.5">x</text>)"}) {
        EXPECT_THROW(ParseReportDefinition(std::string(R"(<report version="1"><source table="Claim Form Table"/>)"
                                                       R"(<section kind="detail">)") + item + "</section></report>",
                                           "bad.rpt"),
                     DefinitionError)
            << item;
    }
}

// The header reads the first row and the footer the last: a one-record report (a claim's form)
// can show that record's values before and after its detail lines.
TEST_F(ReportRunTest, HeaderAndFooterShowTheFirstAndTheLastRow) {
    const ReportDefinition ends = ParseReportDefinition(R"(<report version="1">
  <source table="Claim Form Table"/>
  <sort field="{Claim Form Table.ClaimID}"/>
  <section kind="report-header" height="12"><field ref="{Claim Form Table.ClaimID}" x="0" width="40"/></section>
  <section kind="detail" height="12"><field ref="{Claim Form Table.Charge}" x="0" width="80"/></section>
  <section kind="report-footer" height="12">
    <field ref="{Claim Form Table.ClaimID}" x="0" width="40"/><count x="50" width="40"/>
  </section>
</report>)", "ends.rpt");
    struct Case {
        const char* selection;
        const char* layout;
    };
    // Sections are 12 points high from the margin at 36: header at 36, three details at 48 to 72,
    // footer at 84 with the last claim and the count. Charges have no format here and show as
    // stored. With no rows the two fields place nothing, yet the header keeps its height, so the
    // count of 0 stands at 48.
    const Case cases[] = {
        {"", "page 1\n36 36 1\n36 48 1000000\n36 60 100\n36 72 -125000\n36 84 3\n86 84 3\n"},
        {"{Claim Form Table.ClaimID} = 2", "page 1\n36 36 2\n36 48 100\n36 60 2\n86 60 1\n"},
        {"{Claim Form Table.ClaimID} = 9", "page 1\n86 48 0\n"},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.selection = c.selection;
        EXPECT_EQ(LayoutText(RunReport(database, ends, options)), c.layout) << c.selection;
    }
}

TEST(FormatMoney, PutsTheSignBeforeTheAbsoluteAmount) {
    // Rounds to the nearest hundredth, halves away from zero: 50 gives 0.01 and 49 gives nothing.
    // The sign follows the rounded amount, so -49 is "0.00" without a minus. INT64_MIN is here
    // because its absolute value does not fit into a signed 64-bit number.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0.00"}, {-125000, "-12.50"}, {5, "0.00"}, {50, "0.01"}, {-50, "-0.01"}, {-49, "0.00"},
        {INT64_MIN, "-922337203685477.58"}, {123456789, "12345.68"}};
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(FormatMoney(amount), text) << amount;
    }
}

}  // namespace
}  // namespace qv::report

namespace qv::report {
namespace {

struct WrapCase {
    const char* text;
    double width;
    std::vector<std::string> lines;
};

TEST(WrapText, BreaksBetweenWordsAtLineBreaksAndInsideLongWords) {
    // A character counts as 5 points, so a width of 20 takes four. "\r\n" is one break, two breaks
    // in a row leave an empty line, and a break at the very end adds none. A width too small for
    // one character still gets one per line, or the loop over the text could not move on.
    const WrapCase cases[] = {
        {"short", 100, {"short"}},
        {"one two three", 40, {"one two", "three"}},          // 8 characters a line
        {"abcdefghijkl", 20, {"abcd", "efgh", "ijkl"}},
        {"first\r\nsecond\n\nfourth\n", 100, {"first", "second", "", "fourth"}},
        {"", 100, {}},
        {"x", 1, {"x"}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(WrapText(c.text, c.width), c.lines) << c.text;
    }
}

TEST_F(ReportRunTest, AWrappedNoteGrowsItsSectionAndGoesOnOverPages) {
    std::string note;
    // Two of these words with a blank between them need at least 11 characters, one more than a
    // line holds, so each word gets a line to itself. The blank at the end must not add one.
    for (int i = 1; i <= 80; ++i) note += "word" + std::to_string(i) + " ";
    Statement update = database.prepare("UPDATE \"Patient Table\" SET PatientFirstName = ?1 WHERE PatientID = 1");
    update.bind(1, note).exec();
    const ReportDefinition notes = ReadReportDefinition(std::string(QV_TEST_DATA) + "/long-note.rpt");
    RunOptions options;
    options.today = "2026-12-14";
    const ReportDocument document = RunReport(database, notes, options);
    // Ten characters a line: 80 words of 6 or 7 characters, one a line, at 12 points a line.
    std::vector<std::string> lines;
    double noteEnd = 0;
    for (const ReportPage& page : document.pages) {
        for (const PlacedText& text : page.texts) {
            // Picks the note's column by its place, the margin of 36 plus 110. Both are whole
            // numbers, which a double holds exactly, so comparing for equality works.
            if (text.x != 36 + 110) continue;
            lines.push_back(text.text);
            if (text.text == "word80") noteEnd = text.y;
            EXPECT_LE(text.y + 12, document.pageHeight - 36) << text.text;
        }
    }
    // ASSERT, because lines[79] is read below. The note gives 80 lines.
    ASSERT_EQ(lines.size(), 81u);   // the second patient's short name too
    EXPECT_EQ(lines.front(), "word1");
    EXPECT_EQ(lines[79], "word80");
    // 80 lines of 12 points make 960, more than the 720 between the margins of one page.
    EXPECT_GE(document.pages.size(), 2u);
    // The next row starts below the last line of the note.
    for (const PlacedText& text : document.pages.back().texts) {
        if (text.text == "O'Brien") {
            EXPECT_GE(text.y, noteEnd + 12);
        }
    }
}

}  // namespace
}  // namespace qv::report
