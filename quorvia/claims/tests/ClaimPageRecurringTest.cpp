// The claim page's claim label: it shows the recurring schedule and a click asks for its edit.
#include "platform/testing/RecordingMessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <QLabel>
#include <QTest>

namespace {

// Checks that the claim label carries the recurring schedule stored with the claim and that a
// click on it reaches the installed handler. SetUp installs the message recorder and seeds one
// patient and claim 41 with its schedule text, but leaves the page to the test. The test clicks
// the same label before and after it installs the handler, so both cases run on one loaded claim.
class ClaimPageRecurringTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        previous_ = qv::installMessageService(recorder);
        DataEntryOptions::Set(DataEntryOptionValues{});
        UserSecurity().bSecurityEnabled = false;
        Program().currentContract.clear();
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID")
                      VALUES (9, 'Doe', 'Jo', 0))");
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "RecurringTimeFrame")
                      VALUES (41, 9, 0, 'Recur every 1 Month(s) until 12/31/2026'))");
    }
    // Destroys the page before the previous message service returns, then switches security back
    // on, since SetUp turned off a setting that outlives the fixture.
    void TearDown() override {
        page.reset();
        qv::installMessageService(previous_);
        UserSecurity().bSecurityEnabled = true;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::unique_ptr<CClaimPage> page;

private:
    std::shared_ptr<qv::MessageService> previous_;
};

TEST_F(ClaimPageRecurringTest, TheLabelShowsTheScheduleAndAClickAsksForItsEdit) {
    page = std::make_unique<CClaimPage>(db);
    page->OnInitDialog();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    ASSERT_TRUE(page->LoadClaim(9, 41, false));
    auto* label = qv::ui::findControl<QLabel>(page.get(), claims::ids::ClaimIdLine);
    ASSERT_NE(label, nullptr);
    // The schedule follows the claim number after exactly 18 spaces, so the comparison fails if
    // the gap changes.
    EXPECT_EQ(label->text().toStdString(), "Claim ID: 41" + std::string(18, ' ') + "Recur every 1 Month(s) until 12/31/2026");

    QTest::mouseClick(label, Qt::LeftButton);   // nothing installed: nothing happens
    int asked = 0;
    ClaimPageDialogs dialogs;
    dialogs.recurringSchedule = [&] {
        ++asked;
        // The handler sets the new text itself, as an edit would; the last check then shows that
        // the "Claim ID: 41" part and the gap are kept around it.
        page->SetClaimIDText("Custom recurring schedule");
    };
    page->SetDialogs(std::move(dialogs));
    QTest::mouseClick(label, Qt::LeftButton);
    // Exactly one call: the earlier click, made with no handler, was not kept for later.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(label->text().toStdString(), "Claim ID: 41" + std::string(18, ' ') + "Custom recurring schedule");
}

}  // namespace
