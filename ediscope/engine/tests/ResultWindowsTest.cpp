// How an analysis shows its outcome through the installed windows and report runner: the 835
// window after an 835 (each zip member too), the special report after a database-mode analysis.
#include "ediscope/engine/tests/EngineTestSupport.h"

#include "ediscope/engine/ReportRunner.h"
#include "ediscope/engine/modMain.h"

#include <gtest/gtest.h>

namespace {

using ediscope::testing::fixture;

// Runs whole analyses and checks which outlet receives the outcome: a result window, the report
// runner or a message. The fixture installs callbacks that note each window opened and a runner
// that turns each print request into one line of text, so tests compare plain strings. Both are
// installed for the whole process, which is why they are taken out again after each test. The last
// test checks in the same way that the program's entry point hands over to an installed main
// window.
class RecordingRunner : public ediscope::ReportRunner {
public:
    // Joins the arguments with bars in the order given, so an empty one still shows as a gap
    // between two bars. The data check is not recorded.
    void PrintReport(const std::string& reportFile, const std::string& selectionFormula, bool toPrinter,
                     const std::string& criteriaText, const std::string& formulaName, const std::string& formulaValue,
                     const ediscope::ReportDataCheck&) override {
        calls.push_back(reportFile + "|" + selectionFormula + "|" + (toPrinter ? "printer" : "preview") + "|" +
                        criteriaText + "|" + formulaName + "|" + formulaValue);
    }
    void CloseReport() override { ++closes; }
    std::vector<std::string> calls;
    int closes = 0;
};

class ResultWindows : public ediscope::testing::EngineTest {
protected:
    // The base set-up comes first. The callbacks capture this fixture, and the path is read when
    // the window is asked for, so it names the file being analyzed at that moment.
    void SetUp() override {
        EngineTest::SetUp();
        ediscope::SetResultWindows(
            [this](const modAnalyze::RunState&) { shown.push_back("835:" + modAnalyze::AnalyzedFilePath()); },
            [this](const modAnalyze::RunState&) { shown.emplace_back("278"); });
        previousRunner_ = ediscope::InstallReportRunner(runner_);
    }
    // The callbacks must go before the fixture does, or a later analysis would call into a
    // destroyed object. The runner found at set-up is put back.
    void TearDown() override {
        ediscope::SetResultWindows(nullptr, nullptr);
        ediscope::InstallReportRunner(previousRunner_);
        EngineTest::TearDown();
    }
    std::vector<std::string> shown;
    std::shared_ptr<RecordingRunner> runner_ = std::make_shared<RecordingRunner>();

private:
    std::shared_ptr<ediscope::ReportRunner> previousRunner_;
};

// A single 835 opens one window, and a zip with two 835 members opens two. Neither goes to the
// report runner.
TEST_F(ResultWindows, An835OpensTheRemittanceWindowAlsoForEachZipMember) {
    std::string path = copyFixture("835-claim-with-service-lines.x12");
    EXPECT_TRUE(analyzeFileAlone(path, "", false));
    EXPECT_EQ(shown, std::vector<std::string>{"835:" + path});
    EXPECT_TRUE(std::none_of(shownTexts().begin(), shownTexts().end(),
                             [](const std::string& text) { return text == "Analyze complete!"; }))
        << "the window is the outcome";

    shown.clear();
    std::string zip = (folder_ / "two.zip").string();
    ediscope::testing::writeZip(zip, {{"a.835", fixture("835-claim-with-service-lines.x12")},
                                      {"b.835", fixture("835-adjustment-groups-and-reversal.x12")}});
    // Queued before the run, so that the answer is ready when the zip's analysis asks its
    // question.
    messages_->queueAnswer(qv::MessageAnswer::Yes);
    EXPECT_TRUE(analyzeFileAlone(zip, "", false));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(runner_->calls.empty());
}

// With both options on, the special report is the only outlet: the expected line has an empty
// formula and criteria, and "preview" for no printer. With the report off, the closing message
// takes its place; it is read from the back because messages of the first run are still in the
// list.
TEST_F(ResultWindows, DatabaseModeWithReportRunsTheSpecialReportInPreview) {
    modAnalyze::ProgramOptions().SaveResultsToDatabase = true;
    modAnalyze::ProgramOptions().PrintSpecialReport = true;
    std::string nsf = folder_.write("claims.nsf", "AA0SUBMITTER\r\n").string();
    analyzeFileAlone(nsf, "", false);
    EXPECT_EQ(runner_->calls, std::vector<std::string>{"analyzer.special.rpt||preview|||"});
    EXPECT_TRUE(shown.empty());

    runner_->calls.clear();
    modAnalyze::ProgramOptions().PrintSpecialReport = false;
    analyzeFileAlone(nsf, "", false);
    EXPECT_TRUE(runner_->calls.empty());
    EXPECT_EQ(shownTexts().back(), "Analyze complete!  The results have been saved to the database.");
}

// The window's return value passes through Main unchanged as the exit code. The callback holds a
// reference to a local, so it is cleared before the test ends; without a window, Main answers with
// the usage code.
TEST_F(ResultWindows, MainWithoutArgumentsRunsTheInstalledMainWindow) {
    int runs = 0;
    modMain::SetMainWindow([&runs] {
        ++runs;
        return 7;
    });
    EXPECT_EQ(modMain::Main({}), 7);
    EXPECT_EQ(runs, 1);
    modMain::SetMainWindow(nullptr);
    EXPECT_EQ(modMain::Main({}), modMain::ExitUsage);
}

}  // namespace
