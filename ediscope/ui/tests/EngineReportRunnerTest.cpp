// The analyzer's report runner on the suite's engine: the report of the program folder over the
// billing database, the criteria and the named value as given, a check of what it read before it
// is shown, and clear messages for bad files.
#include "UiTestSupport.h"

#include "ediscope/ui/EngineReportRunner.h"
#include "platform/report/ReportRun.h"
#include "platform/testing/TempFolder.h"

#include <QPrintPreviewDialog>

#include <fstream>

namespace {

using ediscope::testing::WindowTest;

// The tests judge a run by three things: the texts of the last document, the preview window and
// the messages shown. The helpers below reduce the document to a flat list so that a test need not
// know where on a page a text lands.
class EngineReportRunnerTest : public WindowTest {
protected:
    // Gathers the texts of all pages in page order. Without a document the list is empty, so a
    // check that a text is absent also passes when no report ran; the tests pair it with a text
    // that must be there.
    std::vector<std::string> texts(const ediscope::ui::EngineReportRunner& runner) {
        std::vector<std::string> all;
        if (runner.lastDocument() == nullptr) return all;
        for (const auto& page : runner.lastDocument()->pages) {
            for (const auto& text : page.texts) all.push_back(text.text);
        }
        return all;
    }
    // Compares whole texts, so a payer's name inside a longer text does not count as found.
    static bool has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(EngineReportRunnerTest, RunsTheReportWithTheSelectionCriteriaAndValue) {
    prepareDatabase();
    // Two payers, of which the selection below keeps one: Zeta Health must show and Acme Mutual
    // must not.
    db().execute("INSERT INTO \"Payer Table\" (\"PayerName\") VALUES ('Acme Mutual'), ('Zeta Health')");
    // The file is stored in lower case and first asked for as PAYERS.rpt, so the lookup has to
    // ignore case.
    std::filesystem::copy_file(std::string(QV_TEST_DATA) + "/payers.rpt", folder_ / "payers.rpt");
    ediscope::ui::EngineReportRunner runner(folder_.path());
    // The value keeps its quote and star; the criteria go into the summary comments.
    runner.PrintReport("PAYERS.rpt", "{Payer Table.PayerName} = \"Zeta Health\"", false, "Paid claims only",
                       "835FileName", "835 Filename: a\"b*c.835", {});
    // Copied out now, because lastDocument() is about the latest run and a second report follows.
    const std::vector<std::string> shown = texts(runner);
    EXPECT_TRUE(has(shown, "Zeta Health"));
    EXPECT_FALSE(has(shown, "Acme Mutual"));
    EXPECT_TRUE(has(shown, "Report Criteria: Paid claims only"));
    EXPECT_TRUE(has(shown, "835 Filename: a\"b*c.835"));
    ASSERT_NE(runner.preview(), nullptr);
    EXPECT_EQ(runner.preview()->windowTitle(), "Ediscope Results");
    runner.CloseReport();
    EXPECT_EQ(runner.preview(), nullptr);

    // The all-data criteria must not add the line checked below, and a value passed with an empty
    // field name must not stop the report.
    runner.PrintReport("payers.rpt", "", false, ediscope::ui::kAllDataCriteria, "", "ignored", {});
    const std::vector<std::string> all = texts(runner);
    EXPECT_TRUE(has(all, "Acme Mutual"));
    EXPECT_FALSE(has(all, "Report Criteria: All data will be printed on the report."));
    EXPECT_TRUE(shownTexts().empty());
}

// The check is asked once the report has read its data: a row written then is not in it. A check
// that refuses leaves nothing printed or shown.
TEST_F(EngineReportRunnerTest, TheCheckIsAskedAfterTheReadAndARefusalShowsNothing) {
    prepareDatabase();
    db().execute("INSERT INTO \"Payer Table\" (\"PayerName\") VALUES ('Acme Mutual')");
    std::filesystem::copy_file(std::string(QV_TEST_DATA) + "/payers.rpt", folder_ / "payers.rpt");
    ediscope::ui::EngineReportRunner runner(folder_.path());
    int asked = 0;
    // Refuses the report. The count shows that the check is asked once for one run.
    runner.PrintReport("payers.rpt", "", false, "", "", "", [&] {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(runner.lastDocument(), nullptr);
    EXPECT_EQ(runner.preview(), nullptr);

    // Adds a payer from inside the check. If the check came before the read, Zeta Health would be
    // in the document.
    runner.PrintReport("payers.rpt", "", false, "", "", "", [&] {
        db().execute("INSERT INTO \"Payer Table\" (\"PayerName\") VALUES ('Zeta Health')");
        return true;
    });
    EXPECT_TRUE(has(texts(runner), "Acme Mutual"));
    EXPECT_FALSE(has(texts(runner), "Zeta Health"));
    EXPECT_NE(runner.preview(), nullptr);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(EngineReportRunnerTest, AMissingOrDamagedReportIsNamedWithItsCause) {
    prepareDatabase();
    // The stream is a temporary, closed at the end of this statement, so the cut-off text is on
    // disk before the runner reads it.
    std::ofstream(folder_ / "broken.rpt") << "<report version=\"1\"><source table=";
    ediscope::ui::EngineReportRunner runner(folder_.path());
    runner.PrintReport("835.rpt", "", false, "", "", "", {});
    runner.PrintReport("broken.rpt", "", false, "", "", "", {});
    const std::vector<std::string> shown = shownTexts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "The report " + (folder_ / "835.rpt").string() + " could not be found.");
    // Looks for the file name alone, as the rest of the message depends on what the reader found
    // wrong.
    EXPECT_NE(shown[1].find("broken.rpt"), std::string::npos) << shown[1];
    EXPECT_EQ(runner.lastDocument(), nullptr);
}

TEST_F(EngineReportRunnerTest, ACopyBesideTheDatabaseComesBeforeTheShippedReport) {
    prepareDatabase();
    db().execute("INSERT INTO \"Payer Table\" (\"PayerName\") VALUES ('Zeta Health')");
    // Stands for the program folder, kept apart from folder_ so that the two places a report can
    // come from are told apart.
    qv::test::TempFolder programs;
    std::filesystem::copy_file(std::string(QV_TEST_DATA) + "/payers.rpt", programs / "payers.rpt");
    ediscope::ui::EngineReportRunner runner(programs.path());
    runner.PrintReport("payers.rpt", "", false, "", "", "", {});
    EXPECT_TRUE(has(texts(runner), "Zeta Health")) << "the shipped report serves";
    EXPECT_TRUE(shownTexts().empty());

    // A damaged copy makes the choice visible: the message must name this path, whereas falling
    // back to the good report in the program folder would show no message. The spelling also
    // differs in case from the name asked for.
    std::ofstream(folder_ / "Payers.RPT") << "<report version=\"1\"><source table=";
    runner.PrintReport("payers.rpt", "", false, "", "", "", {});
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_NE(shownTexts()[0].find((folder_ / "Payers.RPT").string()), std::string::npos) << shownTexts()[0];
}

}  // namespace
