// The claim page's line payments hand-off offscreen: a click on a line's applied amount opens the
// installed dialog for that line and the results land in both grids.
#include "platform/testing/RecordingMessageService.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/engine/LinePayments.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <QTest>

namespace {

using namespace claims;

// Runs a claim page against a test database with one patient and one claim of two lines, 40 and
// 41, and watches what the page passes to its line payments dialog. SetUp installs the message
// recorder, seeds the rows, builds and shows the page, then loads the claim. The dialog is
// replaced by a function that stores its inputs in given and returns a fixed 30 dollar result. The
// tests reach it by a mouse click or by GUID and compare the stored inputs, the grids and the
// recorded messages.
class ClaimPagePaymentsTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        previous_ = qv::installMessageService(recorder);
        DataEntryOptions::Set(DataEntryOptionValues{});
        UserSecurity().bSecurityEnabled = false;
        Program().currentContract.clear();
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (9, 'Doe', 0))");
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "Paid") VALUES (5, 9, 'Not Paid'))");
        // Charges are kept in ten-thousandths, so 500000 is 50.00 and 700000 is 70.00. The two
        // GUIDs differ in their first digit alone, so a lookup has to match that digit too.
        db.execute(R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "CPT", )"
                   R"("Charges", "LineItemGUID") VALUES (40, 5, 9, '2024-03-01', '99213', 500000, )"
                   R"('{6F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}'), (41, 5, 9, '2024-03-02', '99214', 700000, )"
                   R"('{7F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}'))");
        page = std::make_unique<CClaimPage>(db);
        page->resize(1200, 900);
        page->OnInitDialog();
        ClaimPageDialogs dialogs;
        // The function captures the fixture, which also owns the page, so given is still alive
        // whenever the page calls it.
        dialogs.lineItemPayments = [this](const LinePaymentInputs& in) -> std::optional<LinePaymentResults> {
            given.push_back(in);
            LinePaymentResults results;
            results.totalApplied = qv::parseCurrency("30");
            results.classTotals[1] = qv::parseCurrency("30");
            results.responsibleParty = "2";
            return results;
        };
        page->SetDialogs(std::move(dialogs));
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        ASSERT_TRUE(page->LoadClaim(9, 5, false));
    }
    void TearDown() override {
        // The page goes first, while the recorder is still installed, so a message raised during
        // its destruction would not reach the previous service.
        page.reset();
        qv::installMessageService(previous_);
        UserSecurity().bSecurityEnabled = true;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::unique_ptr<CClaimPage> page;
    std::vector<LinePaymentInputs> given;

private:
    std::shared_ptr<qv::MessageService> previous_;
};

TEST_F(ClaimPagePaymentsTest, AClickOnTheAppliedAmountOpensThatLinesPayments) {
    CVSFlexGrid* grid = page->LineGrid();
    // Row 1 is the second line, billing item 41; the line grid counts its lines from 0.
    const QRect cell = grid->visualRect(grid->model()->index(1, ColApplied));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].billingItemFid, 41);
    EXPECT_EQ(given[0].cpt, "99214");
    EXPECT_EQ(grid->GetTextMatrix(1, ColApplied), "$30.00");
    EXPECT_EQ(page->OtherFieldsGrid()->GetTextMatrix(2, OtherInsurancePayment), "$30.00");
    EXPECT_EQ(page->OtherFieldsGrid()->GetTextMatrix(2, OtherResponsible), "2");
    EXPECT_TRUE(page->Entry().paymentsOpened);
}

TEST_F(ClaimPagePaymentsTest, SelectingByGuidOpensTheLineOrSaysItIsMissing) {
    // The GUID arrives in lower case inside a "{guid ...}" wrapper, while the table holds it in
    // upper case without one; both differences must be tolerated.
    EXPECT_TRUE(page->SelectPaymentLine(QStringLiteral("{guid {6f1c2a34-0b1d-4c5e-8f90-1a2b3c4d5e6f}}")));
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].billingItemFid, 40);
    EXPECT_FALSE(page->SelectPaymentLine(QStringLiteral("{11111111-2222-3333-4444-555555555555}")));
    // Still one: a GUID that matches no line must not open the dialog.
    EXPECT_EQ(given.size(), 1u);
    ASSERT_FALSE(recorder->shown().empty());
    EXPECT_EQ(recorder->shown().back().text, "Could not find the payment line item");
}

}  // namespace
