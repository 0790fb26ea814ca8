// The month calendar driven as a user and a host drive it: layout by month and year, the bounds
// of Month and Year, clicks that toggle days, AddDate/RemoveDate, drawing and the properties.
#include "brixcal/BrixCalendarCtrl.h"
#include "brixcal/BrixCalendarPropPage.h"

#include "platform/uitesting/WindowAudit.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Runs act on the first modal dialog that shows, from inside its own event loop.
void whenDialogShown(std::function<void(QDialog*)> act) {
    // The caller arms this before it calls a verb that blocks in a modal dialog. The timer keeps
    // ticking inside the dialog's own event loop, which is the one place the test can still act
    // from.
    auto* timer = new QTimer;
    // The count sits behind a shared pointer because a lambda's by-value captures are const in its
    // body; the number pointed to can still be raised.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A tick that finds a dialog ends the search at once. Otherwise the 2001st empty tick,
        // after about ten seconds at 5 ms each, gives up and act is never run.
        if (dialog || ++*tries > 2000) {
            // Stopped before act runs: act may process events itself, and a timer still ticking
            // could then call it a second time on the same dialog.
            timer->stop();
            timer->deleteLater();
        }
        if (dialog) act(dialog);
    });
    timer->start(5);
}

// The index of day 1, since the valid cells form one run. With no valid cell the result is -1, and
// day(1) would then ask for Cell(-1), which throws.
int firstValid(const CBrixCalendarCtrl& control) {
    for (int i = 0; i < CBrixCalendarCtrl::kCellCount; ++i) {
        if (control.Cell(i).valid) return i;
    }
    return -1;
}

// Right and bottom are exclusive, so a cell from 240 to 280 has its centre at 260. Before a
// drawing the rectangle is empty and the point returned lies in no cell.
QPoint centreOf(const CalendarCell& cell) {
    return {(cell.rect.left + cell.rect.right) / 2, (cell.rect.top + cell.rect.bottom) / 2};
}

// A shown and drawn calendar: clicks reach only cells that were drawn.
class BrixCalendarShown : public ::testing::Test {
protected:
    void SetUp() override {
        // 283 / 7 is 40 and 245 / 8 is 30, so the grid ends at x 280 and y 240, with 3 columns and
        // 5 rows of pixels left over.
        control.resize(283, 245);  // leaves pixels over at the right and bottom
        control.show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // click a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
        show(3, 2026);
    }

    // Setting a new month or year rebuilds the cells with empty rectangles. The repaint draws at
    // once, not at the next event loop pass, so the cells can be clicked when this returns.
    void show(int month, int year) {
        control.SetYear(year);
        control.SetMonth(month);
        control.repaint();
    }

    // March 2026 begins in cell 0, so day 7 is cell 6; April 2026 begins in cell 3, so day 7 is
    // cell 9. The reference names a cell and not a date: after a month change, call this again.
    const CalendarCell& day(int dayOfMonth) const {
        return control.Cell(firstValid(control) + dayOfMonth - 1);
    }

    void click(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&control, button, Qt::NoModifier, point);
    }
    void clickDay(int dayOfMonth) { click(centreOf(day(dayOfMonth))); }

    // GoogleTest builds a new fixture for each test, so a test starts with no selected dates. The
    // modified flag, however, is already set by the month and year changes in SetUp.
    CBrixCalendarCtrl control;
};

TEST(BrixCalendarCtrl, NewControlShowsJanuary1900WithDefaultFonts) {
    CBrixCalendarCtrl control;
    EXPECT_EQ(control.GetMonth(), 1);
    EXPECT_EQ(control.GetYear(), 1900);
    EXPECT_EQ(control.HeaderText(), "Jan - 1900");
    // family() gives the name that was asked for, not the font the system substitutes, so this
    // holds on machines without that font.
    EXPECT_EQ(control.GetHeaderFont().family(), "MS Sans Serif");
    EXPECT_EQ(control.GetHeaderFont().pointSize(), 8);
    EXPECT_EQ(control.GetHeaderFont().weight(), QFont::Bold);
    EXPECT_EQ(control.GetDateFont().family(), "MS Sans Serif");
    EXPECT_EQ(control.GetDateFont().weight(), QFont::Normal);
    EXPECT_FALSE(control.GetDateFont().italic());
    EXPECT_FALSE(control.IsModified());
    EXPECT_TRUE(control.SelectedDates().isEmpty());
}

// Both indexes are inclusive: August 2026 has 31 days from cell 6, so its last is 6 + 31 - 1 = 36.
struct LayoutCase {
    int month;
    int year;
    int first;  // index of day 1
    int last;   // index of the month's last day
};

class BrixCalendarLayout : public ::testing::TestWithParam<LayoutCase> {};

// Checks all 42 cells, so a stray valid cell before or after the month fails as surely as a
// missing day. The control is never shown, which proves that the layout does not depend on
// drawing.
TEST_P(BrixCalendarLayout, ValidCellsAreOneRunOfTheMonthsDays) {
    const LayoutCase& c = GetParam();
    CBrixCalendarCtrl control;
    control.SetYear(c.year);
    control.SetMonth(c.month);
    // Month and year are checked first, because a value the control ignored would otherwise show
    // up as a long list of wrong cells.
    ASSERT_EQ(control.GetMonth(), c.month);
    ASSERT_EQ(control.GetYear(), c.year);
    for (int i = 0; i < CBrixCalendarCtrl::kCellCount; ++i) {
        const CalendarCell& cell = control.Cell(i);
        EXPECT_EQ(cell.valid, i >= c.first && i <= c.last) << "cell " << i;
        if (cell.valid) {
            EXPECT_EQ(cell.dateText, QString("%1/%2/%3").arg(c.month).arg(i - c.first + 1).arg(c.year));
        }
        // Nothing is hit before the first drawing.
        EXPECT_EQ(cell.rect.right - cell.rect.left, 0);
    }
}

// The two Februaries pin the century rule: 1900 ends at 4 + 28 - 1 = 31, while 2000, divisible by
// 400, has 29 days and ends at 2 + 29 - 1 = 30. Years 100 and 9999 are the bounds SetYear accepts.
INSTANTIATE_TEST_SUITE_P(Months, BrixCalendarLayout,
                         ::testing::Values(LayoutCase{8, 2026, 6, 36},   // starts Saturday: six rows
                                           LayoutCase{2, 2015, 0, 27},   // starts Sunday: four rows
                                           LayoutCase{2, 1900, 4, 31},   // not a leap year
                                           LayoutCase{2, 2000, 2, 30},   // leap year
                                           LayoutCase{1, 100, 5, 35},    // first year shown
                                           LayoutCase{12, 9999, 3, 33},  // last month shown
                                           LayoutCase{9, 2026, 2, 31}));

// The short names are not all three letters long, as "Sept" and "June" show, and a year below 1000
// is not padded.
TEST(BrixCalendarCtrl, HeaderUsesTheShortMonthNames) {
    CBrixCalendarCtrl control;
    control.SetYear(2026);
    control.SetMonth(9);
    EXPECT_EQ(control.HeaderText(), "Sept - 2026");
    control.SetMonth(6);
    EXPECT_EQ(control.HeaderText(), "June - 2026");
    control.SetYear(100);
    EXPECT_EQ(control.HeaderText(), "June - 100");
}

TEST(BrixCalendarCtrl, MonthAndYearOutsideTheirBoundsAreIgnored) {
    CBrixCalendarCtrl control;
    // The last value in this list, and in the list of years, is the one already shown. It is
    // ignored like the others, so the modified flag can be checked once after both loops.
    for (int month : {0, 13, -1, 1}) {
        control.SetMonth(month);
        EXPECT_EQ(control.GetMonth(), 1);
    }
    for (int year : {99, 10000, 1900}) {
        control.SetYear(year);
        EXPECT_EQ(control.GetYear(), 1900);
    }
    EXPECT_FALSE(control.IsModified()) << "ignored values and the shown value change nothing";

    control.SetYear(100);
    EXPECT_EQ(control.GetYear(), 100);
    // The cells carry the new date texts as soon as SetYear returns, without a drawing in between.
    EXPECT_EQ(control.Cell(firstValid(control)).dateText, "1/1/100");
    EXPECT_TRUE(control.IsModified());
    control.SetYear(9999);
    control.SetMonth(12);
    EXPECT_EQ(control.GetYear(), 9999);
    EXPECT_EQ(control.GetMonth(), 12);
}

TEST(BrixCalendarCtrl, PropertiesAreReachableByName) {
    CBrixCalendarCtrl control;
    // A true result means that the property exists and the value could be converted, not that the
    // control accepted it. The reads below settle that.
    EXPECT_TRUE(control.setProperty("Month", 7));
    EXPECT_TRUE(control.setProperty("Year", 2005));
    EXPECT_EQ(control.property("Month").toInt(), 7);
    EXPECT_EQ(control.property("Year").toInt(), 2005);
    // This works on a control that was never drawn, because AddDate finds the day by its text and
    // not by its rectangle.
    EXPECT_TRUE(QMetaObject::invokeMethod(&control, "AddDate", Q_ARG(QString, "7/4/2005")));
    EXPECT_EQ(control.SelectedDates(), QStringList{"7/4/2005"});
    EXPECT_STREQ(control.metaObject()->classInfo(control.metaObject()->indexOfClassInfo("ClassID")).value(),
                 "{8937E543-064B-11D0-BE3E-444553540000}");
}

TEST_F(BrixCalendarShown, ClickingTheSameDayTwiceAddsThenRemovesIt) {
    QSignalSpy added(&control, &CBrixCalendarCtrl::DateAdded);
    QSignalSpy removed(&control, &CBrixCalendarCtrl::DateRemoved);
    // Another day is selected beforehand, so the second click must take its own text off the list
    // and leave this one there.
    control.AddDate("3/2/2026");
    // SetUp left the flag set, so it has to be cleared before the click can be shown to set it.
    control.SetModifiedFlag(false);

    clickDay(7);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.at(0).at(0).toString(), "3/7/2026");
    EXPECT_TRUE(day(7).selected);
    // A click puts its date at the end of the list, whereas AddDate puts it at the front.
    EXPECT_EQ(control.SelectedDates(), (QStringList{"3/2/2026", "3/7/2026"}));
    EXPECT_TRUE(control.IsModified());

    clickDay(7);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.at(0).at(0).toString(), "3/7/2026");
    EXPECT_FALSE(day(7).selected);
    EXPECT_EQ(control.SelectedDates(), QStringList{"3/2/2026"});
    EXPECT_EQ(added.size(), 1);
}

TEST_F(BrixCalendarShown, HandlerSeesTheNewStateWhenTheEventFires) {
    bool selectedInHandler = false;
    QStringList listInHandler;
    // The connection is direct, so the handler runs inside the click and its results are ready
    // when clickDay returns.
    QObject::connect(&control, &CBrixCalendarCtrl::DateAdded, [&](const QString& text) {
        selectedInHandler = day(31).selected;
        listInHandler = control.SelectedDates();
        control.RemoveDate(text);  // a host may call straight back in
    });
    clickDay(31);
    EXPECT_TRUE(selectedInHandler);
    EXPECT_EQ(listInHandler, QStringList{"3/31/2026"});
    // The day stays unselected after the click has finished: the control must not write its own
    // state again once the event has fired, or it would undo what the handler did.
    EXPECT_FALSE(day(31).selected);
    EXPECT_TRUE(control.SelectedDates().isEmpty());
}

TEST_F(BrixCalendarShown, ClicksOutsideTheDaysDoNothing) {
    QSignalSpy added(&control, &CBrixCalendarCtrl::DateAdded);
    control.SetModifiedFlag(false);
    const int w = control.width() / 7;
    const int h = control.height() / 8;
    // With w = 40 and h = 30 the grid ends at 280 and 240, while the last pixels are 282 and 244.
    // Without that margin the two edge points below would fall on cells and the test would prove
    // nothing.
    ASSERT_LT(7 * w, control.width() - 1);
    ASSERT_LT(8 * h, control.height() - 1);
    // March 2026 runs from cell 0 (a Sunday) to cell 30.
    const QPoint misses[] = {
        {control.width() / 2, h / 2},      // header
        {w / 2, h + h / 2},                // weekday letters
        {6 * w + w / 2, 7 * h + h / 2},    // cell 41, after the 31st
        {control.width() - 1, 3 * h},      // pixels left over on the right
        {w / 2, control.height() - 1},     // and at the bottom
        {w, 2 * h + h / 2},                // the right edge of day 1 belongs to day 2 ...
    };
    for (const QPoint& point : misses) click(point);
    // Of the six points the last alone hits a day: x = 40 is outside cell 0, whose right edge is
    // exclusive, and inside cell 1, which begins there.
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.at(0).at(0).toString(), "3/2/2026");  // ... as its left edge
    click(centreOf(day(5)), Qt::RightButton);
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(control.SelectedDates(), QStringList{"3/2/2026"});
}

TEST_F(BrixCalendarShown, ClickBeforeTheNextDrawingSelectsNothing) {
    QSignalSpy added(&control, &CBrixCalendarCtrl::DateAdded);
    // Taken while March is still drawn; after SetMonth the rectangles are empty and give no usable
    // centre.
    const QPoint where = centreOf(day(10));
    control.SetMonth(4);  // rebuilt, not yet drawn
    click(where);
    EXPECT_EQ(added.size(), 0);
    control.repaint();
    click(where);
    ASSERT_EQ(added.size(), 1);
    // The same point now lies on an April day. Cell 9 was March 10 and is April 7, so the first
    // field of the text is enough to tell the months apart.
    EXPECT_EQ(added.at(0).at(0).toString().section('/', 0, 0), "4");
}

TEST_F(BrixCalendarShown, TooSmallControlCannotBeHit) {
    QSignalSpy added(&control, &CBrixCalendarCtrl::DateAdded);
    // 6 / 7 and 7 / 8 are both 0 in whole numbers, so the cells get neither width nor height. The
    // repaint is needed to replace the rectangles of the larger size.
    control.resize(6, 7);
    control.repaint();
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 7; ++y) click({x, y});
    }
    EXPECT_EQ(added.size(), 0);
}

TEST_F(BrixCalendarShown, AddDateTakesOnlyTheShownDayInItsOwnForm) {
    QSignalSpy added(&control, &CBrixCalendarCtrl::DateAdded);
    control.SetModifiedFlag(false);
    // These fail on the leading zeros, the month, the year, a day that does not exist, the
    // separator, a leading space and the wording: the text is compared as it stands, not parsed as
    // a date.
    for (const char* ignored :
         {"03/07/2026", "4/7/2026", "3/7/2025", "3/32/2026", "3-7-2026", " 3/7/2026", "March 7", ""}) {
        control.AddDate(ignored);
    }
    EXPECT_TRUE(control.SelectedDates().isEmpty());

    control.AddDate("3/7/2026");
    EXPECT_TRUE(day(7).selected);
    control.AddDate("3/7/2026");  // already selected: listed once, so one removal unselects it
    EXPECT_EQ(control.SelectedDates(), QStringList{"3/7/2026"});
    control.AddDate("3/9/2026");
    // AddDate puts the newest date first.
    EXPECT_EQ(control.SelectedDates(), (QStringList{"3/9/2026", "3/7/2026"}));

    control.RemoveDate("3/7/2026");
    EXPECT_FALSE(day(7).selected);
    EXPECT_EQ(control.SelectedDates(), QStringList{"3/9/2026"});
    control.RemoveDate("3/7/2026");  // not selected: nothing to take off
    control.RemoveDate("03/09/2026");
    EXPECT_EQ(control.SelectedDates(), QStringList{"3/9/2026"});
    EXPECT_TRUE(day(9).selected);

    EXPECT_EQ(added.size(), 0);
    // AddDate and RemoveDate leave the modified flag alone, unlike a click.
    EXPECT_FALSE(control.IsModified());
}

TEST_F(BrixCalendarShown, SelectionOutlivesMonthChangesUntilCleared) {
    control.AddDate("3/7/2026");
    clickDay(20);
    show(4, 2026);
    EXPECT_FALSE(day(7).selected);
    // The list keeps the March texts while April is shown. When March is laid out again, its cells
    // are marked selected from that list.
    EXPECT_EQ(control.SelectedDates().size(), 2);
    show(3, 2026);
    EXPECT_TRUE(day(7).selected);
    EXPECT_TRUE(day(20).selected);

    show(4, 2026);
    // The list now holds dates of the shown month and of another one, so the clearing below is
    // tested on both.
    control.AddDate("4/1/2026");
    // The month changes set the flag; it is cleared here so that the check below can credit
    // ClearSelectedDates.
    control.SetModifiedFlag(false);
    QSignalSpy removed(&control, &CBrixCalendarCtrl::DateRemoved);
    control.ClearSelectedDates();
    EXPECT_TRUE(control.SelectedDates().isEmpty());
    EXPECT_FALSE(day(1).selected);
    EXPECT_TRUE(control.IsModified());
    EXPECT_EQ(removed.size(), 0);
    show(3, 2026);
    // Had clearing unmarked just the cells on show, March 7 would come back selected here.
    EXPECT_FALSE(day(7).selected);
}

TEST_F(BrixCalendarShown, SelectedDayIsDrawnPressedInWithADarkRedNumber) {
    control.AddDate("3/7/2026");
    const QImage image = control.grab().toImage();
    // The search leaves out the one-pixel border, which belongs to the bevel. One exact match is
    // enough, as smoothed edges of the digits may blend into other colours.
    auto hasDarkRed = [&](const CalendarCell& cell) {
        for (int x = cell.rect.left + 1; x < cell.rect.right - 1; ++x) {
            for (int y = cell.rect.top + 1; y < cell.rect.bottom - 1; ++y) {
                if (image.pixelColor(x, y) == QColor(128, 0, 0)) return true;
            }
        }
        return false;
    };
    const CalendarCell& selected = day(7);
    const CalendarCell& plain = day(8);
    EXPECT_TRUE(hasDarkRed(selected));
    EXPECT_FALSE(hasDarkRed(plain));
    // A pressed-in cell is dark at the top left and light at the bottom right, and a plain one the
    // reverse. Right and bottom are exclusive, so the last pixel of a cell is one less.
    EXPECT_EQ(image.pixelColor(selected.rect.left, selected.rect.top), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(selected.rect.right - 1, selected.rect.bottom - 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(plain.rect.left, plain.rect.top), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(plain.rect.right - 1, plain.rect.bottom - 1), QColor(Qt::black));
    // The geometry: sevenths of the width, eighths of the height, the weeks from row 2;
    // the 7th of March 2026 is a Saturday in the first week.
    EXPECT_EQ(selected.rect.left, 6 * (control.width() / 7));
    // Week row 0 lies below the header and the weekday letters, hence the 2. With a height of 245
    // the top is 2 * 30 = 60.
    EXPECT_EQ(selected.rect.top, 2 * (control.height() / 8));
    EXPECT_EQ(selected.rect.right - selected.rect.left, control.width() / 7);
}

TEST(BrixCalendarCtrl, FontsResetToTheirDefaultsWhenSetToNothing) {
    CBrixCalendarCtrl control;
    QFont large("DejaVu Serif");
    large.setPointSize(14);
    large.setItalic(true);
    control.SetHeaderFont(large);
    control.SetDateFont(large);
    EXPECT_TRUE(control.IsModified());
    EXPECT_TRUE(control.GetHeaderFont().italic());

    control.SetModifiedFlag(false);
    // Qt answers an invalid QVariant by calling the property's RESET function, so this reaches
    // ResetHeaderFont and not SetHeaderFont.
    EXPECT_TRUE(control.setProperty("HeaderFont", QVariant()));
    EXPECT_TRUE(control.setProperty("DateFont", QVariant()));
    EXPECT_EQ(control.GetHeaderFont(), CBrixCalendarCtrl::DefaultHeaderFont());
    // Checked apart from the comparison above, which would still pass if DefaultHeaderFont itself
    // changed its weight.
    EXPECT_EQ(control.GetHeaderFont().weight(), QFont::Bold);
    EXPECT_EQ(control.GetDateFont(), CBrixCalendarCtrl::DefaultDateFont());
    EXPECT_EQ(control.GetDateFont().weight(), QFont::Normal);
    EXPECT_TRUE(control.IsModified());
}

TEST(BrixCalendarCtrl, SavedPropertiesRestoreMonthYearAndFontsButNoSelection) {
    CBrixCalendarCtrl saved;
    saved.SetYear(2026);
    saved.SetMonth(5);
    QFont heading("DejaVu Serif");
    // A half point shows that the size is stored as a fraction; a whole-number size would lose it.
    heading.setPointSizeF(10.5);
    heading.setWeight(QFont::DemiBold);
    heading.setUnderline(true);
    saved.SetHeaderFont(heading);
    // Selected so that the empty list in the loaded control means something.
    saved.AddDate("5/5/2026");
    const QVariantMap properties = saved.SaveProperties();
    EXPECT_EQ(properties.value("_Version").toInt(), 0x00010000);
    // The stored name differs from the property's name, HeaderFont. Renaming it would make stored
    // headings fall back to the default font.
    EXPECT_TRUE(properties.contains("HeadingFont"));

    CBrixCalendarCtrl loaded;
    EXPECT_TRUE(loaded.LoadProperties(properties));
    EXPECT_EQ(loaded.GetMonth(), 5);
    EXPECT_EQ(loaded.GetYear(), 2026);
    EXPECT_EQ(loaded.GetHeaderFont().family(), "DejaVu Serif");
    EXPECT_DOUBLE_EQ(loaded.GetHeaderFont().pointSizeF(), 10.5);
    EXPECT_EQ(loaded.GetHeaderFont().weight(), QFont::DemiBold);
    EXPECT_TRUE(loaded.GetHeaderFont().underline());
    EXPECT_EQ(loaded.GetDateFont(), CBrixCalendarCtrl::DefaultDateFont());
    EXPECT_TRUE(loaded.SelectedDates().isEmpty());
    EXPECT_EQ(loaded.HeaderText(), "May - 2026");
    EXPECT_EQ(loaded.Cell(5).dateText, "5/1/2026");  // May 2026 begins on a Friday
}

TEST(BrixCalendarCtrl, BadOrMissingStoredValuesTakeTheirDefaults) {
    CBrixCalendarCtrl control;
    // Each entry of a font map is judged on its own: name, size and weight are unusable and take
    // their defaults, while the italic flag is kept.
    QVariantMap font{{"Name", ""}, {"Size", -3}, {"Weight", 5000}, {"Italic", true}};
    // There is no "_Version" here and the load still succeeds. The heading font is a string and
    // not a map, so the whole font takes its default.
    EXPECT_TRUE(control.LoadProperties(
        {{"Month", 13}, {"Year", 10000}, {"DateFont", font}, {"HeadingFont", "bold"}}));
    EXPECT_EQ(control.GetMonth(), 1);
    EXPECT_EQ(control.GetYear(), 1900);
    EXPECT_EQ(control.GetHeaderFont(), CBrixCalendarCtrl::DefaultHeaderFont());
    EXPECT_EQ(control.GetDateFont().family(), "MS Sans Serif");
    EXPECT_EQ(control.GetDateFont().pointSize(), 8);
    EXPECT_EQ(control.GetDateFont().weight(), QFont::Normal);
    EXPECT_TRUE(control.GetDateFont().italic());

    EXPECT_TRUE(control.LoadProperties({{"Month", "x"}, {"Year", 2001}}));
    EXPECT_EQ(control.GetMonth(), 1);
    EXPECT_EQ(control.GetYear(), 2001);

    // A later major version is not read at all.
    EXPECT_FALSE(control.LoadProperties({{"_Version", 0x00020000}, {"Month", 4}, {"Year", 2001}}));
    // The load before left the year at 2001, so a refused load really resets the control and does
    // not just leave it as it was.
    EXPECT_EQ(control.GetMonth(), 1);
    EXPECT_EQ(control.GetYear(), 1900);
    // The major version is the high word: 0x00010002 is 1.2 and is read, while 0x00020000 is 2.0
    // and is refused.
    EXPECT_TRUE(control.LoadProperties({{"_Version", 0x00010002}, {"Month", 4}}));
    EXPECT_EQ(control.GetMonth(), 4);
}

TEST(BrixCalendarCtrl, AboutBoxIsModalAndReturnsAfterOk) {
    CBrixCalendarCtrl control;
    QString title;
    QStringList texts;
    whenDialogShown([&](QDialog* about) {
        title = about->windowTitle();
        // The texts are copied before the click on OK, since the dialog need not exist once
        // AboutBox returns.
        for (QLabel* label : about->findChildren<QLabel*>()) texts << label->text();
        for (QPushButton* button : about->findChildren<QPushButton*>()) {
            if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    control.AboutBox();
    EXPECT_EQ(title, "About BrixCalendar Control");
    EXPECT_TRUE(texts.contains("Orvel Consulting Calendar Control, Version 1.0"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(BrixCalendarCtrl, PropertiesVerbShowsOneGeneralPageWithNothingToEdit) {
    CBrixCalendarCtrl control;
    QStringList tabs;
    // Stays at -1 when the page is never found, which keeps that failure apart from a page with 0
    // editors.
    int editors = -1;
    whenDialogShown([&](QDialog* frame) {
        auto* pages = frame->findChild<QTabWidget*>();
        for (int i = 0; pages && i < pages->count(); ++i) tabs << pages->tabText(i);
        auto* page = frame->findChild<CBrixCalendarPropPage*>();
        if (page) {
            // Counts inside the page alone, so the buttons of the surrounding frame do not matter.
            editors = page->findChildren<QLineEdit*>().size() + page->findChildren<QAbstractButton*>().size();
        }
        // Ends the modal loop; without it OnProperties would not return.
        frame->reject();
    });
    control.OnProperties();
    // In Qt's tab text the ampersand marks the shortcut letter and is not shown as a character.
    EXPECT_EQ(tabs, QStringList{"&General"});
    EXPECT_EQ(editors, 0);
}

// The control's own dialogs, audited while they are up as every window of the suite is.
TEST(BrixCalendarCtrl, TheAboutBoxAndThePropertiesReadWhole) {
    const std::pair<const char*, void (CBrixCalendarCtrl::*)()> verbs[] = {{"About", &CBrixCalendarCtrl::AboutBox},
                                                                           {"Properties", &CBrixCalendarCtrl::OnProperties}};
    QStringList findings;
    for (const auto& [name, verb] : verbs) {
        CBrixCalendarCtrl control;
        bool shown = false;
        // The name is captured through an initialiser because C++17 does not let a lambda capture
        // a structured binding directly.
        whenDialogShown([&findings, &shown, name = name](QDialog* dialog) {
            shown = true;
            findings << qv::ui::auditEveryCheck(dialog, QString::fromLatin1(name));
            dialog->reject();
        });
        (control.*verb)();
        // Without this check a verb that opened no dialog would leave the findings empty and pass.
        EXPECT_TRUE(shown) << name;
    }
    // The findings of both dialogs are gathered first and reported together, one to a line.
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
