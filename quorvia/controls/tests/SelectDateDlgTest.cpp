// The Select Date dialog driven with real clicks and keys: month buttons across the year,
// a click on a day, a typed date with Enter or OK, and "Blank Date".
#include "quorvia/controls/SelectDateDlg.h"

#include "brixcal/BrixCalendarCtrl.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/types/DateValue.h"
#include "platform/ui/ControlId.h"
#include "quorvia/controls/BrixCalendar.h"
#include "quorvia/controls/DateEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a fresh, active dialog and a recorder in place of the message service. The
// service is global to the program, so the previous one is kept and put back afterwards; otherwise
// later tests would go on writing to this recorder.
class SelectDateDlgTest : public ::testing::Test {
protected:
    // The recorder goes in before the dialog is built, so that messages raised during construction
    // are caught too. The wait for activation matters because the tests type into the dialog.
    void SetUp() override {
        previousService = qv::installMessageService(recorder);
        dialog = std::make_unique<CSelectDateDlg>();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    void TearDown() override {
        // The dialog goes first, so that a message raised while it is destroyed is still recorded
        // and checked before the previous service returns.
        dialog.reset();
        // The dialog shows no message of its own, and the dates used here raise none.
        EXPECT_TRUE(recorder->shown().empty());
        qv::installMessageService(previousService);
    }

    CBrixCalendar* calendar() const {
        return qv::ui::findControl<CBrixCalendar>(dialog.get(), CSelectDateDlg::kCalendar);
    }
    CDateEdit* dateField() const {
        return qv::ui::findControl<CDateEdit>(dialog.get(), CSelectDateDlg::kDateField);
    }
    QPushButton* button(int id) const { return qv::ui::findControl<QPushButton>(dialog.get(), id); }

    // Moves the calendar straight to a month without the buttons. repaint() draws at once, where
    // update() would wait for the event loop, so the control has been painted for the new month
    // before clickDay reads its cells.
    void showMonth(int month, int year) {
        calendar()->SetYear(year);
        calendar()->SetMonth(month);
        calendar()->Control()->repaint();
    }
    // Finds the first valid cell whose date text has the wanted day as its middle part, as
    // "12/5/2006" gives 5, and clicks the centre of its rectangle. Call showMonth first, so that
    // the cells belong to a known month.
    void clickDay(int dayOfMonth) {
        CBrixCalendarCtrl* control = calendar()->Control();
        for (int i = 0; i < CBrixCalendarCtrl::kCellCount; ++i) {
            const CalendarCell& cell = control->Cell(i);
            if (cell.valid && cell.dateText.section('/', 1, 1).toInt() == dayOfMonth) {
                const QPoint centre((cell.rect.left + cell.rect.right) / 2,
                                    (cell.rect.top + cell.rect.bottom) / 2);
                QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, centre);
                return;
            }
        }
        // FAIL returns from this function only, so the calling test runs on to its own checks.
        FAIL() << "no day " << dayOfMonth;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previousService;
    std::unique_ptr<CSelectDateDlg> dialog;
};

// Builds its own dialog and never shows it, so it does without the fixture. The ids are written as
// plain numbers instead of the class's constants, so that renumbering a control makes this test
// fail.
TEST(SelectDateDlg, OpensOnTheCurrentMonthWithItsControls) {
    const qv::DateValue before = qv::DateValue::today();
    CSelectDateDlg dialog;
    const qv::DateValue after = qv::DateValue::today();
    auto* calendar = qv::ui::findControl<CBrixCalendar>(&dialog, 1196);
    ASSERT_NE(calendar, nullptr);
    // Midnight may pass while the dialog is built: either side of it is the current month.
    auto shows = [calendar](const qv::DateValue& date) {
        return calendar->GetMonth() == date.month() && calendar->GetYear() == date.year();
    };
    EXPECT_TRUE(shows(before) || shows(after));

    EXPECT_EQ(dialog.windowTitle(), "Select Date");
    EXPECT_NE(qv::ui::findControl<CDateEdit>(&dialog, 1195), nullptr);
    const struct {
        int id;
        const char* caption;
    } buttons[] = {{1192, "Previous Month"}, {1193, "Next Month"}, {1, "OK"}, {2, "Blank Date"}};
    for (const auto& expected : buttons) {
        auto* button = qv::ui::findControl<QPushButton>(&dialog, expected.id);
        ASSERT_NE(button, nullptr) << expected.id;
        EXPECT_EQ(button->text().remove(QLatin1Char('&')), expected.caption);   // as it reads, without its Alt letter
    }
    // As the default button, OK is the one that Enter presses in a dialog.
    EXPECT_TRUE(qv::ui::findControl<QPushButton>(&dialog, 1)->isDefault());
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(labels.contains("Select a date:"));
    EXPECT_TRUE(labels.contains("Or enter a date:"));
}

// The first two cases cross the year: back from 1/2026 to 12/2025 and on from 12/2026 to 1/2027.
// The other two must leave the year alone. Each case sets its own starting month, so none depends
// on the one before.
TEST_F(SelectDateDlgTest, MonthButtonsMoveOneMonthAcrossTheYear) {
    const struct {
        int month, year, buttonId, expectedMonth, expectedYear;
    } cases[] = {
        {1, 2026, CSelectDateDlg::kPreviousMonth, 12, 2025},
        {12, 2026, CSelectDateDlg::kNextMonth, 1, 2027},
        {6, 2026, CSelectDateDlg::kNextMonth, 7, 2026},
        {6, 2026, CSelectDateDlg::kPreviousMonth, 5, 2026},
    };
    for (const auto& c : cases) {
        showMonth(c.month, c.year);
        QTest::mouseClick(button(c.buttonId), Qt::LeftButton);
        EXPECT_EQ(calendar()->GetMonth(), c.expectedMonth) << c.month << "/" << c.year;
        EXPECT_EQ(calendar()->GetYear(), c.expectedYear) << c.month << "/" << c.year;
    }
    // Changing the month is not a choice of date, so the dialog must still be open.
    EXPECT_TRUE(dialog->isVisible());
}

// One click both chooses the day and closes the dialog, with no OK needed. The text is
// month/day/year without leading zeros.
TEST_F(SelectDateDlgTest, ClickOnADayReturnsItsTextAtOnce) {
    showMonth(12, 2006);
    clickDay(5);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->m_strDate, "12/5/2006");
}

// Enter returns the six digits untouched, so a caller must be ready for a date that has not been
// completed.
TEST_F(SelectDateDlgTest, TypedDateConfirmedWithEnterIsReturnedAsTyped) {
    QTest::keyClicks(dateField(), "123104");
    QTest::keyClick(dateField(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->m_strDate, "123104");
}

// The same digits as in the Enter test come back completed here: 12, 31 and 04 become 12/31/2004.
TEST_F(SelectDateDlgTest, OkClickedWithTheMouseTakesTheCompletedDate) {
    QTest::keyClicks(dateField(), "123104");
    QTest::mouseClick(button(CSelectDateDlg::kOk), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->m_strDate, "12/31/2004");
}

// A full date is typed first to show that the button discards it. The caller gets an empty string
// together with Rejected.
TEST_F(SelectDateDlgTest, BlankDateReturnsNothing) {
    QTest::keyClicks(dateField(), "1/2/2003");
    QTest::mouseClick(button(CSelectDateDlg::kBlankDate), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->m_strDate.isEmpty());
}

TEST_F(SelectDateDlgTest, EscapeAndClosingReturnNothingEither) {
    // Filled beforehand so that the dialog has to clear the string itself; a string that was empty
    // from the start would prove nothing.
    dialog->m_strDate = "left over";
    QTest::keyClicks(dateField(), "1/2/2003");
    QTest::keyClick(dateField(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->m_strDate.isEmpty());

    // Escape has hidden the dialog, so it must be shown again before closing can be tried. Its
    // result is Rejected already, which leaves the emptied string as the telling check.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->m_strDate = "left over";
    dialog->close();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->m_strDate.isEmpty());
}

}  // namespace
