// CDateTimeEditCtrl driven with real key and mouse events: typed dates, stepping the date field
// under the caret, the range, read-only, and the drop-down calendar opening, picking and closing.
#include "quorvia/controls/DateTimeEditCtrl.h"

#include "ControlTestSupport.h"
#include "quorvia/controls/DateTimeCalendar.h"
#include "quorvia/controls/DateTimeDropButton.h"
#include "quorvia/controls/DateTimeDropWnd.h"
#include "quorvia/controls/DateTimeEditBox.h"

#include <QDialog>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Drives the date control through its edit part, drop button and calendar, and checks the text,
// dates and signals that come out. Keys are sent to the edit part, which holds the focus once the
// control is entered, so most tests call enter() before they press any. F4 opens and closes the
// calendar, and a date selected while it is open goes straight into the text. The way it closes
// decides whether that text stays or the one from before the opening comes back.
class DateTimeEditCtrlTest : public ::testing::Test {
protected:
    CDateTimeEditBox* edit() const { return form.control->EditPart(); }
    void pressInEdit(Qt::Key key) { QTest::keyClick(edit(), key); }
    // The caret position picks the date field that the arrow key steps: in "12/31/2004" positions
    // 0 to 1 are in the month, 4 in the day and 8 in the year.
    void stepAt(int caret, Qt::Key key) {
        edit()->setCursorPosition(caret);
        pressInEdit(key);
    }

    // SetDateFormat is static, so a pattern set by one test would otherwise still apply in the
    // tests after it.
    void TearDown() override { CDateTimeEditBox::LoadLocaleDateFormat(); }

    FocusForm<CDateTimeEditCtrl> form;
};

TEST_F(DateTimeEditCtrlTest, TypedDigitsAreCompletedWhenTheFieldIsLeft) {
    QSignalSpy killFocus(form.control, &CDateTimeEditCtrl::killFocus);
    form.type(QStringLiteral("123104"));
    form.leave();
    EXPECT_EQ(form.control->text(), QStringLiteral("12/31/2004"));
    EXPECT_EQ(killFocus.count(), 1);
}

TEST_F(DateTimeEditCtrlTest, ATypedTextThatIsNoDateIsKeptAndRefused) {
    RecordedMessages messages;
    form.type(QStringLiteral("13/45/2004"));
    form.leave();
    // Lets a refusal that waits for the focus change to finish show its message and bring the
    // focus back before anything is checked.
    QApplication::processEvents();
    EXPECT_EQ(form.control->text(), QStringLiteral("13/45/2004"));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                    "That is not a valid date!  Please type the date as MM/DD/YYYY, MMDDYYYY or M/D/YY."});
    EXPECT_TRUE(edit()->hasFocus());
    EXPECT_FALSE(form.control->IsValidDate());
}

// The text is set without any focus change, so nothing has completed it: GetTime has to read the
// eight bare digits itself.
TEST_F(DateTimeEditCtrlTest, BareDigitsAreADateBeforeTheFieldIsLeft) {
    form.control->setText(QStringLiteral("12312004"));
    QDate date;
    EXPECT_EQ(form.control->GetTime(date), CDateTimeEditCtrl::GDT_VALID);
    EXPECT_EQ(date, QDate(2004, 12, 31));
    EXPECT_TRUE(form.control->IsValidDate());
}

TEST_F(DateTimeEditCtrlTest, EveryTypedCharacterReportsTheDateSoFar) {
    QSignalSpy changes(form.control, &CDateTimeEditCtrl::dateTimeChanged);
    form.type(QStringLiteral("1/2/2003"));
    // "1/2/2003" has eight characters, and each one sends one signal. Its first argument is the
    // status and its second the date. The status is GDT_VALID even while the text is no date yet,
    // so a receiver has to check the date itself.
    ASSERT_EQ(changes.count(), 8);
    for (const QList<QVariant>& change : changes) {
        EXPECT_EQ(change.at(0).toInt(), CDateTimeEditCtrl::GDT_VALID);
    }
    EXPECT_FALSE(changes.at(1).at(1).toDate().isValid());  // "1/" is no date yet
    EXPECT_EQ(changes.last().at(1).toDate(), QDate(2003, 1, 2));
}

TEST_F(DateTimeEditCtrlTest, EnteringTheControlSelectsTheWholeDate) {
    form.control->setText(QStringLiteral("12/31/2004"));
    // The focus starts in the field after the control, so that Shift+Tab enters the control
    // backwards. It must land in the edit part and not on the drop button.
    form.next->setFocus();
    QTest::keyClick(form.next, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(edit()->hasFocus());
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("12/31/2004"));
}

// One arrow key press: `caret` is the position in `text` before the step, and only the sign of
// `delta` counts, choosing Up or Down. `selected` is the text selected afterwards, which is the
// new value of the stepped field.
struct StepCase {
    const char* pattern;
    const char* text;
    int caret;
    int delta;
    const char* result;
    const char* selected;
};

class StepDateField : public DateTimeEditCtrlTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepDateField, ArrowKeyStepsTheFieldUnderTheCaret) {
    // The control already exists when the pattern changes, so the shared format must also take
    // effect on edit boxes made earlier.
    CDateTimeEditBox::SetDateFormat(QStringLiteral("/"), QString::fromLatin1(GetParam().pattern));
    form.control->setText(QString::fromLatin1(GetParam().text));
    form.enter();
    stepAt(GetParam().caret, GetParam().delta > 0 ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(form.control->text().toStdString(), GetParam().result);
    EXPECT_EQ(edit()->selectedText().toStdString(), GetParam().selected);
}

// A field wraps within its own limits and carries nothing over: December plus one month is January
// of the same year, and 99 plus one year is 00. The day limit follows the month and year, so
// 2/28/2004 can step to 29 because 2004 is a leap year. MM and dd keep their leading zero, as in
// "01", while M and d give "1".
INSTANTIATE_TEST_SUITE_P(
    Patterns, StepDateField,
    ::testing::Values(StepCase{"M/d/yyyy", "12/31/2004", 1, +1, "1/31/2004", "1"},  // month wraps 12 -> 1
                      StepCase{"M/d/yyyy", "12/31/2004", 8, -1, "12/31/2003", "2003"},
                      StepCase{"M/d/yyyy", "12/31/2004", 4, +1, "12/1/2004", "1"},  // day wraps 31 -> 1
                      StepCase{"M/d/yyyy", "1/1/2004", 0, -1, "12/1/2004", "12"},
                      StepCase{"M/d/yyyy", "2/28/2004", 3, +1, "2/29/2004", "29"},
                      StepCase{"MM/dd/yy", "12/31/99", 0, +1, "01/31/99", "01"},
                      StepCase{"MM/dd/yy", "12/31/99", 7, +1, "12/31/00", "00"},
                      StepCase{"MM/dd/yy", "01/05/03", 4, -1, "01/04/03", "04"}));

TEST_F(DateTimeEditCtrlTest, SteppingPastTheRangeGivesTheLimitAndKeepsTheCaret) {
    form.control->SetRange(CDateTimeEditCtrl::GDTR_MIN | CDateTimeEditCtrl::GDTR_MAX, QDate(2004, 1, 1),
                           QDate(2004, 12, 31));
    form.control->setText(QStringLiteral("12/31/2004"));
    form.enter();
    // Up on the year would give 12/31/2005, past the maximum, so the limit 12/31/2004 is set. That
    // is the text already there, and unlike after an ordinary step nothing gets selected.
    stepAt(8, Qt::Key_Up);
    EXPECT_EQ(form.control->text(), QStringLiteral("12/31/2004"));
    EXPECT_EQ(edit()->cursorPosition(), 8);
    EXPECT_FALSE(edit()->hasSelectedText());

    // Down on the year would give 12/31/2003, below the minimum, so the whole date becomes
    // 1/1/2004 and not just its year.
    stepAt(8, Qt::Key_Down);
    EXPECT_EQ(form.control->text(), QStringLiteral("1/1/2004"));

    QDate minimum, maximum;
    EXPECT_EQ(form.control->GetRange(minimum, maximum), CDateTimeEditCtrl::GDTR_MIN | CDateTimeEditCtrl::GDTR_MAX);
    EXPECT_EQ(maximum, QDate(2004, 12, 31));
    // The flags say which limits apply. Setting only GDTR_MAX also drops the minimum set earlier,
    // as the flags read back show.
    form.control->SetRange(CDateTimeEditCtrl::GDTR_MAX, QDate(), QDate(2005, 1, 1));
    EXPECT_EQ(form.control->GetRange(minimum, maximum), CDateTimeEditCtrl::GDTR_MAX);
}

TEST_F(DateTimeEditCtrlTest, ReadOnlyControlIgnoresArrowsAndF4AndKeepsItsButtonDisabled) {
    form.control->setText(QStringLiteral("12/31/2004"));
    form.control->SetReadOnly(true);
    form.enter();
    stepAt(1, Qt::Key_Up);
    pressInEdit(Qt::Key_F4);
    EXPECT_EQ(form.control->text(), QStringLiteral("12/31/2004"));
    EXPECT_FALSE(form.control->IsDroppedDown());

    // Enabling the control again must not enable the drop button while the control is still
    // read-only; only the edit part comes back.
    form.control->setEnabled(false);
    form.control->setEnabled(true);
    EXPECT_TRUE(edit()->isEnabled());
    EXPECT_FALSE(form.control->DropButton()->isEnabled());

    form.control->SetReadOnly(false);
    EXPECT_TRUE(form.control->DropButton()->isEnabled());
}

TEST_F(DateTimeEditCtrlTest, DropDownSelectsTodayForAnEmptyFieldAndTheTypedDateOtherwise) {
    QSignalSpy dropped(form.control, &CDateTimeEditCtrl::droppedDown);
    form.enter();
    pressInEdit(Qt::Key_F4);
    ASSERT_TRUE(form.control->IsDroppedDown());
    // Today is only selected in the calendar for an empty field and not written into the text, so
    // opening and closing leaves the field empty.
    EXPECT_EQ(form.control->GetMonthCalCtrl()->selectedDate(), QDate::currentDate());
    pressInEdit(Qt::Key_F4);
    EXPECT_FALSE(form.control->IsDroppedDown());
    EXPECT_EQ(form.control->text(), QString());  // closing keeps the text, which was empty

    form.control->setText(QStringLiteral("12/31/2004"));
    pressInEdit(Qt::Key_F4);
    ASSERT_TRUE(form.control->IsDroppedDown());
    EXPECT_EQ(form.control->GetMonthCalCtrl()->selectedDate(), QDate(2004, 12, 31));
    EXPECT_TRUE(edit()->hasFocus());  // the keyboard stays in the edit part
    EXPECT_EQ(dropped.count(), 2);
}

TEST_F(DateTimeEditCtrlTest, DropButtonCompletesTheTypedDateAndTogglesTheCalendar) {
    form.type(QStringLiteral("123104"));
    QTest::mouseClick(form.control->DropButton(), Qt::LeftButton);
    ASSERT_TRUE(form.control->IsDroppedDown());
    EXPECT_EQ(form.control->text(), QStringLiteral("12/31/2004"));
    EXPECT_EQ(form.control->GetMonthCalCtrl()->selectedDate(), QDate(2004, 12, 31));

    // The press on the button also falls outside the open calendar. It must end with the calendar
    // closed, not closed and opened again by the same click.
    QTest::mouseClick(form.control->DropButton(), Qt::LeftButton);
    EXPECT_FALSE(form.control->IsDroppedDown());
}

TEST_F(DateTimeEditCtrlTest, ClickingADayFillsTheFieldAndClosesTheCalendar) {
    QSignalSpy changes(form.control, &CDateTimeEditCtrl::dateTimeChanged);
    QSignalSpy closed(form.control, &CDateTimeEditCtrl::closedUp);
    form.control->setText(QStringLiteral("3/7/2005"));
    form.enter();
    pressInEdit(Qt::Key_F4);
    CDateTimeCalendar* calendar = form.control->GetMonthCalCtrl();
    ASSERT_NE(calendar, nullptr);
    // This is the object name Qt gives the day table inside QCalendarWidget. It is an internal
    // name, so the assertion below stops the test if the table can't be found.
    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QModelIndex fifteenth;
    // Row 0 of the calendar's model holds the weekday names, so the search for the day starts at
    // row 1.
    for (int row = 1; row < days->model()->rowCount() && !fifteenth.isValid(); ++row) {
        for (int column = 0; column < days->model()->columnCount(); ++column) {
            const QModelIndex index = days->model()->index(row, column);
            // The first "15" of the grid lies in the shown month: March.
            if (index.data().toString() == QStringLiteral("15")) {
                fifteenth = index;
                break;
            }
        }
    }
    ASSERT_TRUE(fifteenth.isValid());
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(fifteenth).center());

    EXPECT_EQ(form.control->text(), QStringLiteral("3/15/2005"));
    EXPECT_FALSE(form.control->IsDroppedDown());
    EXPECT_EQ(closed.count(), 1);
    // Setting the text may report a change as well, so only a minimum count is required and the
    // last report is the one compared.
    ASSERT_GE(changes.count(), 1);
    EXPECT_EQ(changes.last().at(1).toDate(), QDate(2005, 3, 15));
}

TEST_F(DateTimeEditCtrlTest, EscapeWhileOpenRestoresTheTextAndReportsIt) {
    form.control->setText(QStringLiteral("12/31/2004"));
    form.enter();
    pressInEdit(Qt::Key_F4);
    form.control->GetMonthCalCtrl()->setSelectedDate(QDate(2004, 12, 24));
    EXPECT_EQ(form.control->text(), QStringLiteral("12/24/2004"));

    // The spy is created after the pick, so the one change it counts is the restored text being
    // reported.
    QSignalSpy changes(form.control, &CDateTimeEditCtrl::dateTimeChanged);
    pressInEdit(Qt::Key_Escape);
    EXPECT_FALSE(form.control->IsDroppedDown());
    EXPECT_EQ(form.control->text(), QStringLiteral("12/31/2004"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(1).toDate(), QDate(2004, 12, 31));
}

TEST_F(DateTimeEditCtrlTest, EnterWhileOpenKeepsThePickedDate) {
    form.control->setText(QStringLiteral("12/31/2004"));
    form.enter();
    pressInEdit(Qt::Key_F4);
    form.control->GetMonthCalCtrl()->setSelectedDate(QDate(2004, 12, 24));
    // Enter closes the calendar like Escape does, but the picked date stays in the text.
    pressInEdit(Qt::Key_Return);
    EXPECT_FALSE(form.control->IsDroppedDown());
    EXPECT_EQ(form.control->text(), QStringLiteral("12/24/2004"));
}

TEST_F(DateTimeEditCtrlTest, EscapeWithTheCalendarClosedReachesTheDialog) {
    QDialog dialog;
    auto* control = new CDateTimeEditCtrl(&dialog);
    dialog.show();
    control->setFocus();
    // With no calendar to close, the edit part must let Escape through to its parent, where
    // QDialog rejects on it.
    QTest::keyClick(control->EditPart(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(DateTimeEditCtrlTest, LeavingTheProgramWhileOpenRestoresTheText) {
    form.control->setText(QStringLiteral("12/31/2004"));
    form.enter();
    pressInEdit(Qt::Key_F4);
    form.control->GetMonthCalCtrl()->setSelectedDate(QDate(2004, 12, 1));
    // Stands in for the user switching to another program. sendEvent delivers at once, so the
    // result can be checked without running the event loop. The picked 12/1/2004 is given up, as
    // with Escape.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(form.control->IsDroppedDown());
    EXPECT_EQ(form.control->text(), QStringLiteral("12/31/2004"));
}

TEST_F(DateTimeEditCtrlTest, AClickOutsideClosesKeepingTheTextAndIsNotPassedOn) {
    form.control->setText(QStringLiteral("12/31/2004"));
    form.enter();
    pressInEdit(Qt::Key_F4);
    form.control->GetMonthCalCtrl()->setSelectedDate(QDate(2004, 12, 1));
    // The click is used up by closing the calendar, so the other field doesn't get the focus. In
    // contrast to Escape, the picked date stays.
    QTest::mouseClick(form.next, Qt::LeftButton);
    EXPECT_FALSE(form.control->IsDroppedDown());
    EXPECT_EQ(form.control->text(), QStringLiteral("12/1/2004"));
    EXPECT_FALSE(form.next->hasFocus());
}

TEST_F(DateTimeEditCtrlTest, NearTheBottomOfTheScreenTheCalendarOpensAbove) {
    const QRect work = form.window.screen()->availableGeometry();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a work area ending
    // at row 1039 and a window 80 high, the window is put at 955 and covers rows up to 1034, which
    // leaves 5 pixels: too few for the calendar below.
    form.window.move(work.left() + 10, work.bottom() - form.window.height() + 1 - 5);
    QApplication::processEvents();
    form.enter();
    pressInEdit(Qt::Key_F4);
    ASSERT_TRUE(form.control->IsDroppedDown());
    const QRect drop = form.control->DropWindow()->geometry();
    // The calendar ends on the row directly above the control: a control starting at 960 needs a
    // bottom of 959.
    EXPECT_EQ(drop.bottom() + 1, form.control->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_EQ(drop.left(), form.control->mapToGlobal(QPoint(0, 0)).x());
}

TEST_F(DateTimeEditCtrlTest, DateRequestsReadAndWriteTheText) {
    QDate date(1999, 1, 1);
    EXPECT_EQ(form.control->GetTime(date), CDateTimeEditCtrl::GDT_NONE);
    EXPECT_TRUE(form.control->SetTime(CDateTimeEditCtrl::GDT_VALID, QDate(2004, 12, 31)));
    EXPECT_EQ(form.control->text(), QStringLiteral("12/31/2004"));
    EXPECT_EQ(form.control->GetTime(date), CDateTimeEditCtrl::GDT_VALID);
    EXPECT_EQ(date, QDate(2004, 12, 31));

    form.control->setText(QStringLiteral("not a date"));
    EXPECT_EQ(form.control->GetTime(date), CDateTimeEditCtrl::GDT_ERROR);
    EXPECT_FALSE(form.control->IsValidDate());
    EXPECT_TRUE(form.control->IsValidDate(QStringLiteral("2/29/2004")));
    // A refused date leaves the text as it was. QDate takes 99 as the year 99 and not 1999, so the
    // second call is turned down although the date itself exists.
    EXPECT_FALSE(form.control->SetTime(CDateTimeEditCtrl::GDT_VALID, QDate()));
    EXPECT_FALSE(form.control->SetTime(CDateTimeEditCtrl::GDT_VALID, QDate(99, 1, 1)));
    EXPECT_EQ(form.control->text(), QStringLiteral("not a date"));
    EXPECT_TRUE(form.control->SetTime(CDateTimeEditCtrl::GDT_NONE));
    EXPECT_EQ(form.control->text(), QString());
    EXPECT_FALSE(form.control->SetFormat(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(DateTimeEditCtrlTest, CalendarColoursAndFontAreKeptAndGivenToTheOpenCalendar) {
    // An invalid colour stands for one that isn't set, and it is also the answer for an index out
    // of range, such as 6 or -1.
    EXPECT_FALSE(form.control->GetMonthCalColor(CDateTimeEditCtrl::MCSC_BACKGROUND).isValid());
    EXPECT_TRUE(form.control->GetMonthCalColor(CDateTimeEditCtrl::MCSC_TEXT).isValid());
    EXPECT_FALSE(form.control->SetMonthCalColor(6, Qt::red).isValid());
    EXPECT_FALSE(form.control->GetMonthCalColor(-1).isValid());

    // Colour and font are set while no calendar exists, so the control has to keep them and hand
    // them over when it opens one. The month background arrives as the Base colour of the day
    // table.
    form.control->SetMonthCalColor(CDateTimeEditCtrl::MCSC_MONTHBK, QColor(250, 240, 200));
    QFont font(QStringLiteral("Sans"), 14);
    form.control->SetMonthCalFont(font);
    EXPECT_EQ(form.control->GetMonthCalColor(CDateTimeEditCtrl::MCSC_MONTHBK), QColor(250, 240, 200));
    form.enter();
    pressInEdit(Qt::Key_F4);
    CDateTimeCalendar* calendar = form.control->GetMonthCalCtrl();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->font().pointSize(), 14);
    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->palette().color(QPalette::Base), QColor(250, 240, 200));
    pressInEdit(Qt::Key_F4);
    // Once closed there is no calendar to return, so a pointer obtained while it was open must not
    // be kept.
    EXPECT_EQ(form.control->GetMonthCalCtrl(), nullptr);
}

TEST_F(DateTimeEditCtrlTest, ButtonPicturesComeFromTheProgramsResources) {
    EXPECT_TRUE(form.control->SetButtonBitmap(130, 131));
    EXPECT_TRUE(form.control->DropButton()->HasPicture());
    // Both pictures have to be found: 130 exists, but the missing second one makes the whole call
    // fail and the earlier pictures stay. Passing 0 for both removes them.
    EXPECT_FALSE(form.control->SetButtonBitmap(130, 4242));  // no such picture: nothing changes
    EXPECT_TRUE(form.control->DropButton()->HasPicture());
    EXPECT_TRUE(form.control->SetButtonBitmap(0, 0));
    EXPECT_FALSE(form.control->DropButton()->HasPicture());
}

TEST_F(DateTimeEditCtrlTest, TheDropButtonSitsAtTheRightAndTheEditFillsTheRest) {
    form.control->resize(120, 22);
    // The button takes the last 16 of the 120 pixels, so it starts at 104, which is also the width
    // left for the edit part.
    EXPECT_EQ(form.control->DropButton()->geometry(), QRect(104, 0, 16, 22));
    EXPECT_EQ(edit()->geometry(), QRect(0, 0, 104, 22));
}

}  // namespace
