/*
 * Drives the engine as a caller would: open the engine, open a job for a report file, set its
 * selection, formula values, section visibility and database, start it, then read the finished
 * document. The engine owns its jobs, so the tests hold plain pointers and delete none. Failures
 * come back as null or false with a text to ask for, not as exceptions.
 */
#include "platform/report/ReportEngine.h"

#include "platform/report/ReportFormula.h"
#include "platform/testing/TempFolder.h"
#include "ClaimsFixture.h"

#include <gtest/gtest.h>

namespace qv::report {
namespace {

class ReportEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::MakeClaimsDatabase(database, folder / "claims.db");
    }
    std::filesystem::path report = std::filesystem::path(QV_TEST_DATA) / "claims-by-patient.rpt";
    // Declared before the database so that it is destroyed after it: the folder outlives the open
    // file inside it.
    qv::test::TempFolder folder{"qv-report"};
    Database database;
};

TEST_F(ReportEngineTest, AJobRunsItsSelectionJoinedWithTheCallersAndItsValues) {
    CReportEngine engine;
    ASSERT_TRUE(engine.Open());
    CReportJob* job = engine.OpenJob(report);
    ASSERT_NE(job, nullptr);
    std::string own;
    ASSERT_TRUE(job->GetSelectionFormula(own));
    // The selection may name {@Wanted} before it has a value, because names are looked up when the
    // job starts. The report itself defines no such formula.
    ASSERT_TRUE(job->SetSelectionFormula(JoinSelection(own, "{Patient Table.PatientLastName} = {@Wanted}")));
    // The value is given bare, without quotes around it or doubled inside, because it is a text
    // and not formula source.
    ASSERT_TRUE(job->SetFormula("Wanted", "O'Brien"));
    ASSERT_TRUE(job->SetFormula("Param_Heading", "Chosen \"one\""));
    job->SetDataSource(database.readOnlyPeer());
    ASSERT_TRUE(job->Start()) << job->GetErrorText();
    EXPECT_EQ(job->document().detailRows, 1u);   // O'Brien has one claim
    EXPECT_EQ(job->document().pages[0].texts[2].text, "Chosen \"one\"");
}

TEST_F(ReportEngineTest, DetailSectionCanBeHidden) {
    // With true the engine is open from the start; the default one needs Open() first.
    CReportEngine engine(true);
    CReportJob* job = engine.OpenJob(report);
    ASSERT_NE(job, nullptr);
    bool visible = false;
    ASSERT_TRUE(job->GetSectionFormat(4000, visible));
    EXPECT_TRUE(visible);
    ASSERT_TRUE(job->SetSectionFormat(4000, false));
    job->SetDataSource(database.readOnlyPeer());
    ASSERT_TRUE(job->Start());
    EXPECT_TRUE(job->document().detailTable.empty());
    // A code that no section of the report has gives false instead of a made-up visibility.
    EXPECT_FALSE(job->GetSectionFormat(1234, visible));
}

TEST_F(ReportEngineTest, FailuresLeaveAClearReasonAndNoJob) {
    CReportEngine engine;
    EXPECT_EQ(engine.OpenJob(report), nullptr);   // not open yet
    ASSERT_TRUE(engine.Open());
    // The text stops inside a tag, so it fails as XML before its content is looked at.
    folder.write("damaged.rpt", "<report version=\"1\"><source table=\"x\"");
    EXPECT_EQ(engine.OpenJob(folder / "damaged.rpt"), nullptr);
    EXPECT_NE(engine.GetErrorText().find("damaged.rpt cannot be read: it is not well-formed XML"), std::string::npos)
        << engine.GetErrorText();
    // A file that fails to parse must not leave a half-made job behind in the engine.
    EXPECT_EQ(engine.jobCount(), 0u);

    CReportJob* job = engine.OpenJob(report);
    ASSERT_NE(job, nullptr);
    EXPECT_FALSE(job->Start());
    EXPECT_EQ(job->GetErrorText(), "The report claims-by-patient.rpt has no database to read.");
    // An unclosed bracket is refused at once, since finding it takes the text alone.
    EXPECT_FALSE(job->SetSelectionFormula("{Claim Form Table.ClaimID} = (1"));
    job->SetDataSource(database.readOnlyPeer());
    // Well-formed, so it is accepted here; whether the field exists can be told only against the
    // database, and shows at Start().
    ASSERT_TRUE(job->SetSelectionFormula("{Claim Form Table.Nothing} = 1"));
    EXPECT_FALSE(job->Start());
    EXPECT_EQ(job->GetErrorText(),
              "The report claims-by-patient.rpt has a formula error: Unknown field {Claim Form Table.Nothing}.");
}

TEST_F(ReportEngineTest, CloseEndsEveryJobAndOneEngineIsCurrent) {
    // Held by pointer so that the test can end the engine and then look at what GetEngine() gives.
    auto engine = std::make_unique<CReportEngine>(true);
    EXPECT_EQ(CReportEngine::GetEngine(), engine.get());
    CReportJob* first = engine->OpenJob(report);
    engine->OpenJob(report);
    engine->OpenJob(report);
    // Ends this one job, after which its pointer must not be used; the other two stay.
    engine->CloseJob(first);
    EXPECT_EQ(engine->jobCount(), 2u);
    engine->Close();
    EXPECT_EQ(engine->jobCount(), 0u);
    EXPECT_EQ(engine->OpenJob(report), nullptr);
    engine.reset();
    EXPECT_EQ(CReportEngine::GetEngine(), nullptr);
}

}  // namespace
}  // namespace qv::report
