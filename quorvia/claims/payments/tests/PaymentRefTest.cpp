// The Payment Reference Lookup offscreen: searching by either reference, the grouping totals, the
// drag rule and the double-click result.
#include "platform/testing/RecordingMessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/claims/payments/PaymentRef.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Searches three seeded payments through the dialog and reads the result back from its grid. All
// three carry CHK7 as first reference and one also has D1 as second, so a search finds either the
// whole set or a single payment. Amounts are stored in ten-thousandths, so 100000, 25000 and 50000
// are $10.00, $2.50 and $5.00. Messages go to a recorder that is installed before each test and
// taken out after it.
class PaymentRefTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        previous_ = qv::installMessageService(recorder);
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName") )"
                   R"(VALUES (1, 'Roe', 'Al'), (2, 'Doe', 'Jo'))");
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (10, 1), (20, 2))");
        db.execute(R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "LineItemGUID") )"
                   R"(VALUES (100, 10, 1, '2024-03-01', '{6F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}'), )"
                   R"((200, 20, 2, '2024-04-02', '{7F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}'))");
        db.execute(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", )"
                   R"("PaymentClass", "PaymentAmount", "PaymentRef1", "PaymentRef2") VALUES )"
                   R"((100, 10, 1, 'Insurance Pmt', 100000, 'CHK7', NULL), (200, 20, 2, 'Patient Pmt', 25000, 'CHK7', 'D1'), )"
                   R"((200, 20, 2, 'Insurance Pmt', 50000, 'CHK7', NULL))");
    }
    void TearDown() override { qv::installMessageService(previous_); }

    // The grid's first-column texts and amounts, row by row below the headings.
    std::vector<std::string> shown(PaymentRef& dialog) {
        auto* grid = qv::ui::findControl<CVSFlexGrid>(&dialog, PaymentRef::kGrid);
        std::vector<std::string> rows;
        // Row 0 holds the headings. Column 3 is Amount in both column orders the tests produce, so
        // the fixed index works after a regrouping too; totals are listed along with payments.
        for (long row = 1; row < grid->GetRows(); ++row) {
            rows.push_back((grid->GetTextMatrix(row, 0) + "|" + grid->GetCell(CVSFlexGrid::kCellTextDisplay, row, 3).toString())
                               .toStdString());
        }
        return rows;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();

private:
    std::shared_ptr<qv::MessageService> previous_;
};

TEST_F(PaymentRefTest, TotalsPerNameAndRegroupedByADraggedColumn) {
    PaymentRef dialog(db);
    auto* ref1 = qv::ui::findControl<QLineEdit>(&dialog, PaymentRef::kRef1);
    auto* ref2 = qv::ui::findControl<QLineEdit>(&dialog, PaymentRef::kRef2);
    ref2->setText("D1");
    // Lower case and a trailing asterisk: the search must ignore case and take the asterisk as a
    // wildcard to find CHK7.
    ref1->setText("chk*");
    dialog.Search(1);
    // Searching by one reference clears the other, so D1 doesn't narrow the result.
    EXPECT_EQ(ref2->text(), "");
    // Doe has 5 + 2.5 = $7.50 and Roe $10.00, together $17.50: three payments, two group totals
    // and the grand total.
    EXPECT_EQ(shown(dialog), (std::vector<std::string>{"Doe, Jo|5", "Doe, Jo|2.5", "Total Doe, Jo|$7.50",
                                                       "Roe, Al|10", "Total Roe, Al|$10.00", "Grand Total|$17.50"}));
    // "Type" to the front; a column dropped onto "Amount" lands before it.
    dialog.MoveColumn(2, 0);
    EXPECT_EQ(dialog.ColumnOrder(), (std::vector<int>{2, 0, 1, 3, 4, 5, 6}));
    EXPECT_EQ(shown(dialog).size(), 6u);
    // Grouped by type, the insurance payments of $10.00 and $5.00 come first and their total of
    // $15.00 is the third row.
    EXPECT_EQ(shown(dialog)[2], "Total Insurance Pmt|$15.00");
    // Type goes from the front onto position 3 and lands at position 2, in front of Amount, which
    // restores the first order.
    dialog.MoveColumn(0, 3);
    EXPECT_EQ(dialog.ColumnOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Dragging Amount itself to the front changes nothing.
    dialog.MoveColumn(3, 0);
    EXPECT_EQ(dialog.ColumnOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(PaymentRefTest, ADoubleClickOnAPaymentGivesItsLineAndOnATotalNothing) {
    PaymentRef dialog(db);
    qv::ui::findControl<QLineEdit>(&dialog, PaymentRef::kRef2)->setText("d1");
    dialog.Search(2);
    auto* grid = qv::ui::findControl<CVSFlexGrid>(&dialog, PaymentRef::kGrid);
    // The headings, one payment, the total for its name and the grand total.
    ASSERT_EQ(grid->GetRows(), 4);
    // Model rows don't count the headings, so model row 2 is grid row 3 and model row 0 is the
    // payment.
    emit grid->doubleClicked(grid->model()->index(2, 0));   // the grand total
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.m_strClaimID.isEmpty());
    emit grid->doubleClicked(grid->model()->index(0, 0));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strClaimID, "20");
    EXPECT_EQ(dialog.m_strPatientID, "2");
    EXPECT_EQ(dialog.m_strLineGuid, "{7F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}");
}

TEST_F(PaymentRefTest, NoMatchSaysSoAndLeavesAnEmptyGrid) {
    PaymentRef dialog(db);
    qv::ui::findControl<QLineEdit>(&dialog, PaymentRef::kRef1)->setText("none");
    dialog.Search(1);
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].text, "There are no records that match the criteria.");
    // Only the heading row is left.
    EXPECT_EQ(qv::ui::findControl<CVSFlexGrid>(&dialog, PaymentRef::kGrid)->GetRows(), 1);
}

}  // namespace
