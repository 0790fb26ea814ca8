// The clerk's desk through the main window: a provider added to the library while a claim is
// open, a hand posting on a claim marked Paid, the list Copy Claim picks its target from, and a
// payer's denial shown on the claim.
#include "quorvia/frame/tests/MainWindowFixture.h"

#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/payments/LineItemPaymentsDlg.h"
#include "quorvia/controls/DateTimeEditCtrl.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/controls/PhysicianCombo.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/mainview/PatientListDlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace claims;

// Hands each modal window to `handle` once, as soon as it shows, and closes what is still open
// afterwards; the windows handled are counted.
class ModalWindows {
public:
    // Polling starts here and ends when the object goes, so an instance must outlive the call that
    // opens the window. The lambda keeps `this` and may use handle_ on each tick; watch_ is
    // declared after handle_ and so is destroyed first.
    explicit ModalWindows(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
        // Interval 0 fires whenever the event loop is idle, including the nested loop of a modal
        // window. That is how a handler gets to run while the call that opened the window is still
        // blocked.
        watch_.setInterval(0);
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            QWidget* window = QApplication::activeModalWidget();
            if (window == nullptr) return;
            // The mark sits on the window, not on this object: a second window is handled
            // separately, while one still open at the next tick is neither handled nor counted
            // again.
            if (!window->property("clerkDeskHandled").toBool()) {
                window->setProperty("clerkDeskHandled", true);
                ++handled;
                handle_(window);
            }
            // A handler may have closed the window itself, as the click on kClose does below.
            // Whatever it leaves open is rejected, so a handler that wants its input kept must
            // finish the window on its own.
            if (!window->isVisible()) return;
            if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
            else window->close();
        });
        watch_.start();
    }
    int handled = 0;

private:
    std::function<void(QWidget*)> handle_;
    QTimer watch_;
};

class ClerkDesk : public mainwindowtest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so frame must not be
        // used before this check.
        if (HasFatalFailure()) return;
        // The size is worked out from a fixed 1280 by 800 area, so the layout does not depend on
        // the screen the tests run on.
        frame->resize(DefaultFrameGeometry(QRect(0, 0, 1280, 800)).size());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        tabs = frame->mainView()->findChild<QTabBar*>();
        page = frame->findChild<CClaimPage*>();
        ASSERT_NE(page, nullptr);
    }
    void showTab(int tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        // Qt ignores an index with no tab behind it, and this check catches that. It returns only
        // from this helper: the calling test carries on, though it is marked failed.
        ASSERT_EQ(tabs->currentIndex(), tab);
    }
    // First column of the first row as text. No row also gives an empty string, so an expected
    // value should never be empty.
    static std::string scalar(const std::string& sql) {
        qv::Statement query = SharedDatabase().prepare(sql);
        return query.step() ? query.getText(0) : std::string();
    }

    QTabBar* tabs = nullptr;
    CClaimPage* page = nullptr;
};

TEST_F(ClerkDesk, AProviderAddedToTheLibraryIsOfferedOnTheOpenClaim) {
    SharedDatabase().execute(R"(UPDATE "Claim Form Table" SET "Paid" = 'Not Paid')");
    // Claim tabs follow the fixed ones: FixedTabs is the first claim, FixedTabs + 1 the second.
    showTab(CMainView::FixedTabs);
    page->OnToggleOtherFields();
    auto* ordering = qv::ui::findControl<CPhysicianCombo>(page, ids::Ordering);
    ASSERT_NE(ordering, nullptr);
    // Absent beforehand, so finding the name later proves that the open page picked up the new
    // row.
    ASSERT_EQ(ordering->findText(QStringLiteral("Zoe Park MD")), -1);
    // The clerk adds the ordering physician in the library while the claim stays open.
    ModalWindows windows([](QWidget* window) {
        // Any other modal window is merely closed, but it still counts, so handled == 1 below also
        // rules out an unexpected message.
        if (window->windowTitle() != QStringLiteral("Physician/Facility Library")) return;
        SharedDatabase().execute(R"(INSERT INTO "Physician Library Table" ("PhyName", "PhyType") VALUES ('Zoe Park MD', 'Ordering'))");
    });
    frame->mainView()->commandAction(CMainView::ID_PHYSICIAN_LIBRARY)->trigger();
    ASSERT_EQ(windows.handled, 1);
    const int added = ordering->findText(QStringLiteral("Zoe Park MD"));
    ASSERT_GE(added, 0) << "the picker follows the library";
    ordering->setCurrentIndex(added);
    ASSERT_TRUE(frame->mainView()->SaveCurrentView());
    // The claim stores the physician's id; the join turns it back into a name and yields no row
    // when nothing was saved.
    EXPECT_EQ(scalar(R"(SELECT p."PhyName" FROM "Claim Form Table" c JOIN "Physician Library Table" p )"
                     R"(ON p."PhyRecID" = c."OrderingPhyFID" WHERE c."ClaimID" = )" + std::to_string(firstClaimId())),
              "Zoe Park MD");
}

// A reversal posted by hand on a claim marked Paid: the payments window first says what to do
// (untick Paid), and once that is done it offers its entry line with the library's reason codes.
TEST_F(ClerkDesk, AHandPostingOnAClaimMarkedPaidSaysWhatToDoFirstAndThenTakesIt) {
    SharedDatabase().execute(R"(UPDATE "Claim Form Table" SET "Paid" = 'Paid')");
    SharedDatabase().execute(R"(INSERT INTO "Code Libraries" ("LibField", "LibCode", "LibDescription", "ContractID") )"
                             R"(VALUES ('Adjustment Codes', '45', 'Charges exceed your contracted fee arrangement', 0))");
    showTab(CMainView::FixedTabs);
    auto* paid = qv::ui::findControl<QCheckBox>(page, ids::Paid);
    ASSERT_TRUE(paid->isChecked());

    QString hint;
    // Starts as true so that the expectation below cannot pass unless the handler really looked.
    bool entryShown = true;
    {
        // The inner block ends this watcher before the second one is made. Both would use the same
        // mark on a window, so with two alive the first to see it would keep the other's handler
        // from running.
        ModalWindows windows([&](QWidget* window) {
            hint = qv::ui::findControl<QLabel>(window, CLineItemPaymentsDlg::kHint)->isVisible()
                       ? qv::ui::findControl<QLabel>(window, CLineItemPaymentsDlg::kHint)->text()
                       : QString();
            // Visibility has to be read in here, because once the window has closed its controls
            // all report hidden.
            entryShown = qv::ui::findControl(window, CLineItemPaymentsDlg::kAmount)->isVisible();
        });
        page->LineGrid()->setFocus();
        QTest::keyClick(page->LineGrid(), Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(windows.handled, 1);
    }
    EXPECT_FALSE(entryShown);
    EXPECT_EQ(hint.toStdString(),
              "This claim is marked Paid, so its payments are only shown here. To post a payment, a reversal or a "
              "correction, close this window, untick \"Paid\" on the claim and open the line's payments again.");

    QTest::mouseClick(paid, Qt::LeftButton);
    ASSERT_FALSE(paid->isChecked());
    QStringList codes;
    ModalWindows windows([&](QWidget* window) {
        auto* code = qv::ui::findControl<CMultiColumnComboBox>(window, CLineItemPaymentsDlg::kCode);
        for (int row = 0; row < code->count(); ++row) codes << code->ColumnText(row, 0);
        // The list is a blank row followed by 45, so indexOf gives 1.
        code->setCurrentIndex(codes.indexOf(QStringLiteral("45")));
        qv::ui::findControl<CDateTimeEditCtrl>(window, CLineItemPaymentsDlg::kDate)
            ->setText(QString::fromStdString(qv::locale::formatShortDate(qv::DateValue::today())));
        auto* amount = qv::ui::findControl<QLineEdit>(window, CLineItemPaymentsDlg::kAmount);
        amount->setFocus();
        // Selecting everything makes the typed amount replace what the field already holds instead
        // of adding to it.
        amount->selectAll();
        QTest::keyClicks(amount, "-50");
        QTest::keyClicks(qv::ui::findControl<QLineEdit>(window, CLineItemPaymentsDlg::kRef1), "EFT1234");
        QTest::mouseClick(qv::ui::findControl<QPushButton>(window, CLineItemPaymentsDlg::kClose), Qt::LeftButton);
    });
    page->LineGrid()->setFocus();
    QTest::keyClick(page->LineGrid(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(windows.handled, 1);
    EXPECT_EQ(codes, (QStringList{QString(), QStringLiteral("45")})) << "the library's adjustment codes";
    // Amounts are stored in ten-thousandths: -50 typed becomes -50 x 10000 = -500000. The payment
    // type is not chosen by the test, so it is the window's own preset.
    EXPECT_EQ(scalar(R"(SELECT "PaymentType" || '|' || "PaymentAmount" || '|' || "PaymentCode1" || '|' || "PaymentRef1" )"
                     R"(FROM "Billing Item Payments Table" WHERE "ClaimFID" = )" + std::to_string(firstClaimId())),
              "Insurance Pmt|-500000|45|EFT1234");
}

// Copy Claim picks the patient the copy goes to from a list without the commands that change
// patients: a clerk looking for the target cannot delete one there.
TEST_F(ClerkDesk, CopyClaimPicksItsTargetFromAListWithoutPatientCommands) {
    showTab(CMainView::FixedTabs);
    bool pickOnly = false;
    bool deleteShown = true;
    QString title;
    ModalWindows windows([&](QWidget* window) {
        pickOnly = qobject_cast<CPatientSelectDlg*>(window) != nullptr;
        QWidget* remove = qv::ui::findControl(window, CPatientListDlg::IDC_DELETE);
        // A missing button and a hidden one both count as not shown.
        deleteShown = remove != nullptr && remove->isVisible();
        title = window->windowTitle();
    });
    frame->mainView()->commandAction(CMainView::ID_COPY_CLAIM)->trigger();
    ASSERT_EQ(windows.handled, 1);
    EXPECT_TRUE(pickOnly);
    EXPECT_FALSE(deleteShown);
    EXPECT_EQ(title.toStdString(), "Copy Claim to Another Patient");
    // The watcher rejects the list, which is the clerk's Cancel, so the two claims present at the
    // start must still be the only ones.
    EXPECT_EQ(scalar(R"(SELECT count(*) || '' FROM "Claim Form Table")"), "2") << "cancelled: nothing copied";
}

// A denial posting recorded on the claim: its reasons, with their words, stand on the claim under
// its status; a claim nobody denied shows nothing there.
TEST_F(ClerkDesk, ADenialsReasonsStandOnTheClaim) {
    qv::Database& db = SharedDatabase();
    const long denied = claimIds.back();
    // The parameters are numbered, so ?2 may stand before ?1 in the text. The reasons are stored
    // one per line, and the second has a code without words.
    db.prepare(R"(UPDATE "Claim Form Table" SET "ClaimStatus" = 'Denied', "DenialDate" = '2026-12-01', "DenialReasons" = ?2 )"
               R"(WHERE "ClaimID" = ?1)")
        .bind(1, static_cast<std::int64_t>(denied))
        .bind(2, "CO-50 Non-covered: not deemed a medical necessity\nPR-204")
        .exec();
    auto* reason = qv::ui::findControl<QLabel>(page, ids::DenialReason);
    ASSERT_NE(reason, nullptr);
    showTab(CMainView::FixedTabs);
    // A widget is visible only if its parents are, so this is read with the claim page showing;
    // false then means the label itself is hidden.
    EXPECT_FALSE(reason->isVisible()) << "the first claim was not denied";
    showTab(CMainView::FixedTabs + 1);
    // One page object serves both claims, so `reason` stays valid across the tab change and only
    // its content follows the claim.
    ASSERT_EQ(frame->mainView()->SelectedClaimID(), denied);
    EXPECT_TRUE(reason->isVisible());
    // The line break between stored reasons is shown as "; ", and PR-204 stands as its bare code.
    EXPECT_EQ(reason->text().toStdString(),
              "Denied " + qv::locale::formatShortDate(*qv::DateValue::fromParts(2026, 12, 1)) +
                  ": CO-50 Non-covered: not deemed a medical necessity; PR-204");
}

}  // namespace
