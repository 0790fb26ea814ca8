// The report options window: its lists, the runs of the quick reports and of the custom
// criteria through the report runner, the EOB report, clearing the criteria, and its close box
// and Esc ending it.
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/ui/frmANSI835ReportOptions.h"
#include "ediscope/ui/tests/UiTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ediscope::testing::WindowTest;

// The window is a member, so it is constructed before SetUp runs and before the recording runner
// is installed and the analyzed path is set. The tests therefore need it to pick up both when a
// report runs, not when it opens.
class ReportOptions : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        modAnalyze::AnalyzedFilePath("/home/ann/remit 1.835");
    }
    // The parenthesised index is part of the object name, so "cmbClaimStatusCode(0)" and
    // "cmbClaimStatusCode(1)" are two separate boxes. A name that matches nothing gives null,
    // which the tests use unchecked.
    QComboBox* box(const char* name) { return window_.findChild<QComboBox*>(name); }
    QPushButton* button(const char* name) { return window_.findChild<QPushButton*>(name); }
    std::string criteria() { return window_.findChild<QLabel*>("lblReportCriteria")->text().toStdString(); }
    // Builds the six strings in the order RecordingRunner stores them: report file, selection
    // formula, "printer" or "preview", criteria text, formula name and formula value. The last two
    // are the same for each report and carry the path set in SetUp.
    std::vector<std::string> call(const char* report, const std::string& formula, const char* to, const std::string& text) {
        return {report, formula, to, text, "835FileName", "835 Filename: /home/ann/remit 1.835"};
    }
    frmANSI835ReportOptions window_;
};

TEST_F(ReportOptions, OpensWithItsListsAndNoCriteria) {
    EXPECT_EQ(window_.windowTitle(), "ANSI 835 Report Options");
    EXPECT_EQ(box("cmbClaimStatusCode(1)")->count(), 10);
    EXPECT_EQ(box("cmbAdjReasonCodes(3)")->count(), 219);
    EXPECT_EQ(box("cmbTransferWarningMessage")->count(), 8);
    EXPECT_EQ(box("cmbAdjReasonCodes(0)")->currentText(), "");
    EXPECT_EQ(criteria(), "All data will be printed on the report.");
    EXPECT_TRUE(button("cmdButtons(0)")->isDefault());
}

TEST_F(ReportOptions, QuickReportsRunInPreviewWithTheirPresets) {
    button("cmdDeniedClaims")->click();
    button("cmdAdjustedClaims")->click();
    button("cmdAllPayments")->click();
    // Stops the test here if a run is missing, since the lines below index into the calls.
    ASSERT_EQ(runner_->calls.size(), 3u);
    EXPECT_EQ(runner_->calls[0],
              call("835.rpt", "(({Claim Payment Table.ClaimStatusCode} = '4'))", "preview", "(Claim Status Code is 4)"));
    EXPECT_EQ(runner_->calls[1], call("835.rpt", "((Not IsNull({Service Line Adjustment Table.AdjustmentReasonCode})))",
                                      "preview", "(Any Adjustment Code)"));
    EXPECT_EQ(runner_->calls[2], call("835.rpt", "", "preview", "All data will be printed on the report."));
}

TEST_F(ReportOptions, CustomCriteriaPrintAndClearAllCriteriaClearsThem) {
    window_.show();
    box("cmbClaimStatusCode(1)")->setCurrentIndex(8);
    // Setting the index from code does not emit activated, which Qt sends when a user chooses an
    // entry, so the test sends it itself. Row 8 is the entry for status code 22.
    emit box("cmbClaimStatusCode(1)")->activated(8);
    box("cmbAdjReasonCodes(2)")->setCurrentIndex(box("cmbAdjReasonCodes(2)")->findText("A2 - Contractual adjustment."));
    // The 0 is not the row that was chosen, so the A2 expected below has to come from the box's
    // current entry and not from the signal's argument.
    emit box("cmbAdjReasonCodes(2)")->activated(0);
    EXPECT_EQ(criteria(), "(Claim Status Code is 22) and (Adjustment Code is A2)");
    button("cmdButtons(0)")->click();
    ASSERT_EQ(runner_->calls.size(), 1u);
    EXPECT_EQ(runner_->calls[0][2], "printer");
    EXPECT_EQ(runner_->calls[0][3], "(Claim Status Code is 22) and (Adjustment Code is A2)");

    button("cmdButtons(2)")->click();
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(criteria(), "All data will be printed on the report.");
    // The label and the formula are separate results of the criteria, so both are checked after
    // the clearing.
    EXPECT_EQ(window_.BuildSelectionFormula(), "");
    button("cmdButtons(3)")->click();
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(ReportOptions, ItsCloseBoxAndEscEndIt) {
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    window_.show();
    QTest::keyClick(&window_, Qt::Key_Escape);
    EXPECT_FALSE(window_.isVisible());
    // Esc has already hidden the window. It is shown again so that the close starts from a visible
    // window.
    window_.show();
    EXPECT_TRUE(window_.close());
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(ReportOptions, TheEobReportDropsTheCriteriaAndPreviewsWithCtrl) {
    window_.show();
    box("cmbClaimStatusCode(0)")->setCurrentIndex(4);
    QTest::mouseClick(button("cmdEOB(4)"), Qt::LeftButton);
    // A plain click prints and the same click with Ctrl held previews. QTest::mouseClick is used
    // because click() cannot carry a modifier key.
    QTest::mouseClick(button("cmdEOB(4)"), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(runner_->calls.size(), 2u);
    EXPECT_EQ(runner_->calls[0], call("835_EOB.rpt", "", "printer", "All data will be printed on the report."));
    EXPECT_EQ(runner_->calls[1][2], "preview");
    EXPECT_EQ(box("cmbClaimStatusCode(0)")->currentText(), "");
}

TEST_F(ReportOptions, TransferWarningsQuickReportTakesTheAnyWarningConditionAlone) {
    button("cmdAnyWarnings")->click();
    ASSERT_EQ(runner_->calls.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the formula begins with this text and its long remainder is left unchecked.
    EXPECT_EQ(runner_->calls[0][1].rfind("(if Not IsNull({Service Line Adjustment Table.ServiceLineAdjustmentID}) then ((IsNull(", 0), 0u);
    EXPECT_EQ(runner_->calls[0][3], "Warnings are 'Any Warning'");
}

}  // namespace
