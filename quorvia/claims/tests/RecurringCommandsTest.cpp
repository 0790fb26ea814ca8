// The recurring claims reached from the main view: its two commands and the claim label, with
// the claim page installed as the program installs it.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/ClaimPageHooks.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/recurring/RecurringClaims.h"
#include "quorvia/claims/recurring/RecurringCreateDlg.h"
#include "quorvia/claims/recurring/RecurringEdit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the recurring dialogs through the main view's commands and the claim label. Set-up
// installs the claim page and stores claim 41 with one line for a new patient; a test adds any
// schedule rows, shows the claim, and lets runWith open a dialog and act in it while it is modal.
// Results are read from the claim row, the schedule table and the label. Schedule rows must be
// stored before the claim is shown.
class RecurringCommandsTest : public mainviewtest::MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        CMainView::Hooks hooks;
        // The page is kept because the claim label is looked up on it, not on the main view.
        page = AddClaimPageHooks(hooks, view, patients, SharedDatabase());
        view->SetHooks(std::move(hooks));
        patient = addPatient("O'Brien");
        db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "dtmFirstClaimDate", "Paid")
                      VALUES (41, ?1, 0, '2026-01-31', 'Not Paid'))")
            .bind(1, static_cast<std::int64_t>(patient))
            .exec();
        // A claim without lines is deleted by the page's save.
        db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "ToDate", "Charges",
                        "LineItemGUID") VALUES (41, ?1, '2026-01-31', '2026-01-31', 400000,
                        '{00000000-0000-4000-8000-000000000041}'))")
            .bind(1, static_cast<std::int64_t>(patient))
            .exec();
    }
    // The patient is loaded before its claim; rows a test changes should be in place before this
    // call.
    void showClaim() {
        view->LoadPatient(std::to_string(patient), true);
        ASSERT_TRUE(view->ShowClaim("41", patient, false));
    }
    // Runs the command; the modal dialog it opens gets `drive` once it is on screen.
    template <class Dialog>
    void runWith(int command, const std::function<void(Dialog&)>& drive) {
        // Set only when a dialog of the wanted type appears, so a command that opens nothing, or
        // something else, fails at the end.
        bool driven = false;
        // Looks for the dialog at every turn of its event loop until it is on screen.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // No dialog yet: the timer keeps running and looks again at the next turn.
            if (modal == nullptr) return;
            // Stopped before the dialog is driven, because an event loop run by the drive function
            // would otherwise fire the timer again and drive it twice.
            poll.stop();
            if (auto* wanted = dynamic_cast<Dialog*>(modal)) {
                driven = true;
                drive(*wanted);
                if (wanted->isVisible()) wanted->reject();   // a failed check must not hang the run
            } else if (auto* other = qobject_cast<QDialog*>(modal)) {
                // An unexpected dialog is closed as well, or the command would never return.
                other->reject();
            }
        });
        // Must start before the command, which blocks until its dialog closes.
        poll.start();
        // Command 0 stands for a click on the claim label, which has no command of its own here.
        if (command != 0) {
            view->commandAction(command)->trigger();
        } else {
            QTest::mouseClick(qv::ui::findControl<QLabel>(page, claims::ids::ClaimIdLine), Qt::LeftButton);
        }
        // Still running if no dialog ever came up.
        poll.stop();
        EXPECT_TRUE(driven);
    }
    static void click(QWidget* dialog, int id) { qv::ui::findControl<QPushButton>(dialog, id)->click(); }
    std::string label() { return qv::ui::findControl<QLabel>(page, claims::ids::ClaimIdLine)->text().toStdString(); }

    CClaimPage* page = nullptr;
    long patient = 0;
};

TEST_F(RecurringCommandsTest, MakeRecurringStoresTheRuleAndTheLabelShowsIt) {
    showClaim();
    view->UpdateCommands();
    ASSERT_TRUE(view->commandAction(CMainView::ID_RECURRING_MAKE)->isEnabled());
    runWith<CRecurringCreateDlg>(CMainView::ID_RECURRING_MAKE, [](CRecurringCreateDlg& dialog) {
        // Claim 41 is dated 01/31/2026, so monthly dates until 12/31/2026 run from February to
        // December: eleven, without the first claim itself.
        EXPECT_EQ(dialog.Dates()->count(), 11);
        // Button 1 accepts the dialog, which stores the rule and dates checked below.
        click(&dialog, 1);
    });
    EXPECT_EQ(scalar(R"(SELECT "RecurringTimeFrame" FROM "Claim Form Table" WHERE "ClaimID" = 41)"),
              "Recur every 1 Month(s) until 12/31/2026");
    // Eighteen spaces separate the claim number from the rule.
    EXPECT_EQ(label(), "Claim ID: 41" + std::string(18, ' ') + "Recur every 1 Month(s) until 12/31/2026");
    EXPECT_EQ(count("Recurring Claims"), 11);
}

// On a claim that has a schedule the command opens on it, as stored, with its rule and Until.
TEST_F(RecurringCommandsTest, MakeRecurringOpensOnTheClaimsSchedule) {
    db.execute(R"(UPDATE "Claim Form Table" SET "RecurringTimeFrame" = 'Recur every 1 Month(s) until 04/30/2026'
                  WHERE "ClaimID" = 41)");
    // The first date is already entered, as claim 42; the other two are still open, with 0 and no
    // entered date.
    db.execute(R"(INSERT INTO "Recurring Claims" ("ClaimFID", "dtmDateToEnter", "ClaimNewFID", "dtmEnteredDate")
                  VALUES (41, '2026-02-28', 42, '2026-02-28'), (41, '2026-03-31', 0, NULL), (41, '2026-04-30', 0, NULL))");
    showClaim();
    runWith<CRecurringCreateDlg>(CMainView::ID_RECURRING_MAKE, [](CRecurringCreateDlg& dialog) {
        EXPECT_EQ(qv::ui::findControl<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_UNTIL)->text(), "04/30/2026");
        QListWidget* list = dialog.Dates();
        ASSERT_EQ(list->count(), 3);
        // A date that has been entered is marked in the list, while an open one such as 04/30/2026
        // shows the date alone.
        EXPECT_EQ(list->item(0)->text(), "02/28/2026  (entered)");
        EXPECT_EQ(list->item(2)->text(), "04/30/2026");
        click(&dialog, 1);
    });
    EXPECT_EQ(label(), "Claim ID: 41" + std::string(18, ' ') + "Recur every 1 Month(s) until 04/30/2026");
    // Accepting the schedule unchanged neither adds rows nor drops the entered one.
    EXPECT_EQ(count("Recurring Claims"), 3);
    EXPECT_EQ(lastMessage(), "");
}

TEST_F(RecurringCommandsTest, TheLabelEditsTheScheduleAndClearingItRemovesTheText) {
    db.execute(R"(UPDATE "Claim Form Table" SET "RecurringTimeFrame" = 'Custom recurring schedule' WHERE "ClaimID" = 41)");
    db.execute(R"(INSERT INTO "Recurring Claims" ("ClaimFID", "dtmDateToEnter", "ClaimNewFID") VALUES (41, '2026-02-28', 0))");
    showClaim();
    // Emptying a schedule with a date not entered yet asks first; the clerk means it.
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    runWith<CRecurringEdit>(0, [](CRecurringEdit& dialog) {
        EXPECT_EQ(dialog.Dates()->count(), 1);
        // Clearing empties the list in the dialog; button 1 then accepts the empty schedule.
        click(&dialog, CRecurringEdit::IDC_CLEAR_ALL);
        click(&dialog, 1);
    });
    // The coalesce tells NULL from an empty text: the rule must be removed, not blanked.
    EXPECT_EQ(scalar(R"(SELECT coalesce("RecurringTimeFrame", 'null') FROM "Claim Form Table" WHERE "ClaimID" = 41)"),
              "null");
    // The spacing stays in the label even when no rule follows it.
    EXPECT_EQ(label(), "Claim ID: 41" + std::string(18, ' '));
    EXPECT_EQ(count("Recurring Claims"), 0);
}

TEST_F(RecurringCommandsTest, ReviewRunsUnderTheLockOrSaysAnotherUserHasIt) {
    view->UpdateCommands();
    // The lock is counted from inside the open dialog, since it is held under the key -3 only
    // while the review runs.
    runWith<CRecurringClaims>(CMainView::ID_RECURRING_REVIEW, [this](CRecurringClaims& dialog) {
        EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Record Lock Table" WHERE "lngPatientFID" = -3)"), "1");
        dialog.reject();
    });
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Record Lock Table" WHERE "lngPatientFID" = -3)"), "0");
    // The same key is now held by another user, so the review must be refused.
    holdElsewhere(-3);
    // Triggered directly, as runWith would fail when no dialog opens.
    view->commandAction(CMainView::ID_RECURRING_REVIEW)->trigger();
    EXPECT_EQ(lastMessage(), "Another user is processing recurring claims.  Please try again later.");
}

}  // namespace
