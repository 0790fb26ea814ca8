// The main program's calendar window: calls reach the control, stored values are applied,
// and a click on a day comes out as the window's own event.
#include "quorvia/controls/BrixCalendar.h"

#include "brixcal/BrixCalendarCtrl.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// Drives the calendar window through its own members and reads the outcome from the inner control
// that Control() returns. Each test builds a fresh window, so no month or selection carries over.
// Only the click test shows the window, since it needs day cells with real positions.
TEST(BrixCalendar, MembersPassThroughToTheControl) {
    CBrixCalendar calendar;
    EXPECT_EQ(calendar.GetMonth(), 1);
    EXPECT_EQ(calendar.GetYear(), 1900);
    calendar.SetYear(2005);
    calendar.SetMonth(3);
    EXPECT_EQ(calendar.GetMonth(), 3);
    EXPECT_EQ(calendar.GetYear(), 2005);
    EXPECT_EQ(calendar.Control()->HeaderText(), "Mar - 2005");

    calendar.AddDate("3/7/2005");
    calendar.AddDate("3/8/2005");
    calendar.AddDate("4/1/2005");  // not shown: ignored
    // The comparison includes the order: 3/8 comes before 3/7 although it was added after it.
    EXPECT_EQ(calendar.Control()->SelectedDates(), (QStringList{"3/8/2005", "3/7/2005"}));
    calendar.RemoveDate("3/8/2005");
    EXPECT_EQ(calendar.Control()->SelectedDates(), QStringList{"3/7/2005"});
    calendar.ClearSelectedDates();
    EXPECT_TRUE(calendar.Control()->SelectedDates().isEmpty());
}

TEST(BrixCalendar, StartsFromTheValuesItsHostStored) {
    QVariantMap heading{{"Name", "DejaVu Sans"}, {"Size", 9}, {"Weight", 700}};
    CBrixCalendar calendar(nullptr, {{"Month", 11}, {"Year", 2004}, {"HeadingFont", heading}});
    EXPECT_EQ(calendar.GetMonth(), 11);
    EXPECT_EQ(calendar.GetYear(), 2004);
    EXPECT_EQ(calendar.Control()->GetHeaderFont().family(), "DejaVu Sans");
    // Only the heading font was stored, so the date font must still be the default.
    EXPECT_EQ(calendar.Control()->GetDateFont(), CBrixCalendarCtrl::DefaultDateFont());
}

TEST(BrixCalendar, ClicksOnDaysBecomeTheWindowsEvents) {
    CBrixCalendar calendar;
    calendar.resize(210, 160);
    calendar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    calendar.SetYear(2026);
    calendar.SetMonth(3);
    // repaint() draws at once instead of waiting for the event loop, so March 2026 is drawn before
    // a cell's rectangle is read.
    calendar.Control()->repaint();
    QSignalSpy added(&calendar, &CBrixCalendar::DateAdded);
    QSignalSpy removed(&calendar, &CBrixCalendar::DateRemoved);

    // March 2026 begins on a Sunday: the 7th is cell 6.
    const CalendarCell& seventh = calendar.Control()->Cell(6);
    // The middle of the cell, in the control's own coordinates as mouseClick expects them.
    const QPoint centre((seventh.rect.left + seventh.rect.right) / 2,
                        (seventh.rect.top + seventh.rect.bottom) / 2);
    QTest::mouseClick(calendar.Control(), Qt::LeftButton, Qt::NoModifier, centre);
    // The second click on the same day deselects it, which gives one signal of each kind.
    QTest::mouseClick(calendar.Control(), Qt::LeftButton, Qt::NoModifier, centre);
    // Stops the test here if a signal is missing, because at(0) below needs an entry.
    ASSERT_EQ(added.size(), 1);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(added.at(0).at(0).toString(), "3/7/2026");
    EXPECT_EQ(removed.at(0).at(0).toString(), "3/7/2026");
}
