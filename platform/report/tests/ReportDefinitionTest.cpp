/*
 * Feeds report definitions to the parser and checks what comes out: a good fixture part by part,
 * small broken texts by their exact message, and a missing file by its path. The last test damages
 * the fixture at random and takes what still parses on through a run against the claims database,
 * so that odd but accepted definitions meet the code that uses them.
 */
#include "platform/report/ReportDefinition.h"

#include "platform/report/ReportFormula.h"
#include "platform/report/ReportRun.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"
#include "ClaimsFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace qv::report {
namespace {

std::string FixtureText() {
    return qv::test::readFileBytes(std::string(QV_TEST_DATA) + "/claims-by-patient.rpt");
}

TEST(ReportDefinitionReader, ReadsEveryPart) {
    const ReportDefinition definition = ParseReportDefinition(FixtureText(), "claims-by-patient.rpt");
    EXPECT_EQ(definition.summary.title, "Claims by Patient");
    EXPECT_EQ(definition.summary.keywords, "Claim Form Table");
    // ASSERT instead of EXPECT, because sources[1] is read next and a shorter list would be read
    // past its end.
    ASSERT_EQ(definition.sources.size(), 2u);
    EXPECT_EQ(definition.sources[1].join, ReportSource::Join::Inner);
    EXPECT_EQ(definition.sources[1].joinRight, "{Patient Table.PatientID}");
    EXPECT_EQ(definition.selection, "{Claim Form Table.ClaimID} > 0");
    ASSERT_EQ(definition.formulas.size(), 2u);
    EXPECT_EQ(definition.formulas[0].prompt, "Heading");
    EXPECT_TRUE(definition.sort[0].descending);
    ASSERT_EQ(definition.sections.size(), 6u);
    // 4000 is the code of the detail section, the number by which a report job shows or hides it.
    EXPECT_EQ(definition.sections[3].code, 4000);
    EXPECT_EQ(definition.sections[3].items[2].format, "money");
    EXPECT_EQ(definition.sections[3].items[2].align, Align::Right);
}

struct BadDefinition {
    const char* xml;
    const char* cause;
};

class RejectDefinition : public ::testing::TestWithParam<BadDefinition> {};

TEST_P(RejectDefinition, NamesTheFileAndTheCause) {
    try {
        ParseReportDefinition(GetParam().xml, "x.rpt");
        FAIL() << GetParam().xml;
    } catch (const DefinitionError& error) {
        // The whole message is compared, so the name handed to the parser, the cause and the
        // closing full stop all count.
        EXPECT_EQ(std::string(error.what()), std::string("The report x.rpt cannot be read: ") + GetParam().cause + ".");
    }
}

// The cases also pin which cause wins. The <script> report has no source either, yet the unknown
// element is what gets named, while an empty report of version 1 gets as far as the missing
// source. A first source stands alone; a second one needs a join.
INSTANTIATE_TEST_SUITE_P(
    Definitions, RejectDefinition,
    ::testing::Values(
        BadDefinition{"", "it is not well-formed XML (No document element found)"},
        BadDefinition{"<html/>", "it is not a report definition"},
        BadDefinition{"<report version=\"2\"/>", "it is a report definition of another version"},
        BadDefinition{"<report version=\"1\"/>", "it names no source"},
        BadDefinition{"<report version=\"1\"><script>x</script></report>", "unknown element <script>"},
        BadDefinition{"<report version=\"1\"><source table=\"a\"/><source table=\"b\"/></report>",
                      "the source b is not joined (join=\"inner\" or \"left\")"},
        BadDefinition{"<report version=\"1\"><source table=\"a\"/><section kind=\"detail\"><field x=\"1\"/></section></report>",
                      "a <field> names nothing"},
        BadDefinition{"<report version=\"1\"><source table=\"a\"/><section kind=\"detail\" height=\"-3\"/></report>",
                      "the height of a <section> is not a size (\"-3\")"},
        BadDefinition{"<report version=\"1\"><source table=\"a\"/><section kind=\"side\"/></report>",
                      "unknown section kind \"side\""},
        BadDefinition{"<report version=\"1\"><source table=\"a\"/><formula name=\"F\">1</formula>"
                      "<formula name=\"F\">2</formula></report>",
                      "the formula F is defined twice"}));

// The message carries the full path here, since the reader is given a path and not a bare name.
TEST(ReportDefinitionReader, AMissingFileIsNamed) {
    qv::test::TempFolder folder{"qv-report-def"};
    EXPECT_THROW(
        {
            try {
                ReadReportDefinition(folder / "gone.rpt");
            } catch (const DefinitionError& error) {
                EXPECT_EQ(std::string(error.what()),
                          "The report " + (folder / "gone.rpt").string() + " cannot be read: the file cannot be opened.");
                // Thrown again so that the outer EXPECT_THROW sees the type; the inner catch is
                // there to check the text.
                throw;
            }
        },
        DefinitionError);
}

// Damaged copies of a good definition either fail with the reader's or the run's own errors or
// run to a document: nothing else escapes, nothing crashes.
TEST(ReportDefinitionMutation, DamagedDefinitionsFailCleanlyOrRun) {
    qv::test::TempFolder folder{"qv-report-mutation"};
    Database database;
    test::MakeClaimsDatabase(database, folder / "claims.db");
    const std::string seed = FixtureText();
    // A fixed seed makes a failing round repeatable: the C++ standard lays down the numbers
    // mt19937 gives, and plain % keeps library-dependent distributions out.
    std::mt19937 random(1500);
    const std::string alphabet = "<>/=\"'{}&;. azKX019-";
    int ran = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = seed;
        // One to three edits, each removing at most 8 characters, so a round takes away 24 at most
        // and the much longer seed never shrinks to nothing, which would make the modulo below
        // divide by zero.
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < edits; ++i) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0: text.erase(at, 1 + random() % 8); break;
            case 1: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            default: text[at] = alphabet[random() % alphabet.size()]; break;
            }
        }
        // Two error types are swallowed, and anything else, a DbError included, leaves the test
        // body and fails it.
        try {
            const ReportDefinition definition = ParseReportDefinition(text, "mutant.rpt");
            RunOptions options;
            // A run takes its selection from the options, so without this line a damaged selection
            // would not be tried in the run.
            options.selection = definition.selection;
            RunReport(database, definition, options);
            ++ran;
        } catch (const DefinitionError&) {
        } catch (const FormulaError&) {
        }
    }
    // Guards against a hollow pass: if every damaged copy were refused, the run would not have
    // been tested at all.
    EXPECT_GT(ran, 0);
}

}  // namespace
}  // namespace qv::report
