// CProgressDlg offscreen: its layout, the percentage in the caption, cancelling by button and by
// a waiting Escape, the ended window, and the adapters that show engines' progress in it.
#include "quorvia/controls/ProgressDlg.h"

#include "platform/ui/ControlId.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using qv::ui::findControl;

// Each of these three lookups starts from Window(), which is null once the window has been
// destroyed or its owner has gone, so call them only while the dialog still has a window.
QLabel* statusText(const CProgressDlg& dialog) { return findControl<QLabel>(dialog.Window(), CProgressDlg::kStatusText); }
QProgressBar* bar(const CProgressDlg& dialog) { return findControl<QProgressBar>(dialog.Window(), CProgressDlg::kProgressBar); }
QPushButton* cancelButton(const CProgressDlg& dialog) {
    return findControl<QPushButton>(dialog.Window(), CProgressDlg::kCancelButton);
}

// An Escape key press left waiting in the event queue, as a user's key is until the next pump.
void queueEscape(QWidget* target) {
    // The event must be posted, not sent: a sent key would be handled at once and PeekAndPump
    // would find nothing waiting. postEvent takes ownership of the event, so it has to come from
    // new and must not be deleted here.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

TEST(ProgressDlgTest, IsShownAtOnceWithTheControlsInTheirPlaces) {
    CProgressDlg dialog(nullptr, QStringLiteral("Progress"));
    ASSERT_NE(dialog.Window(), nullptr);
    EXPECT_TRUE(dialog.Window()->isVisible());
    EXPECT_EQ(dialog.Window()->windowTitle(), QStringLiteral("Progress"));
    EXPECT_FALSE(dialog.Window()->windowFlags() & Qt::WindowCloseButtonHint);

    const QRect text = statusText(dialog)->geometry();
    const QRect button = cancelButton(dialog)->geometry();
    const QRect progress = bar(dialog)->geometry();
    EXPECT_EQ(text.topLeft(), QPoint(10, 10));
    EXPECT_EQ(text.width(), 390);
    // Room for about four lines of status text: with a font height of 16 the control must be at
    // least 4 * 16 - 4 = 60 high. The bound depends on the font, so the checks below are built on
    // the measured height instead of a fixed one.
    EXPECT_GE(text.height(), 4 * statusText(dialog)->fontMetrics().height() - 4);
    EXPECT_EQ(cancelButton(dialog)->text(), QStringLiteral(" Cancel "));
    EXPECT_TRUE(cancelButton(dialog)->isVisible());
    // The button ends at the text's right edge, 10 below it; the bar fills the row up to 10
    // before the button, a 3-D edge inside the button's height.
    EXPECT_EQ(button.x() + button.width(), 400);
    // With a text 64 high the button starts at 10 + 64 + 10 = 84.
    EXPECT_EQ(button.y(), text.y() + text.height() + 10);
    EXPECT_EQ(progress.x(), 10);
    EXPECT_EQ(progress.x() + progress.width(), button.x() - 10);
    // Two pixels less at the top and two at the bottom make the bar 4 lower than the button and
    // keep it centred on the row.
    EXPECT_EQ(progress.y(), button.y() + 2);
    EXPECT_EQ(progress.y() + progress.height(), button.y() + button.height() - 2);
    // The width is 10 + 390 + 10. The 30 in the height is three gaps of 10: above the text,
    // between text and button, and below the button.
    EXPECT_EQ(dialog.Window()->size(), QSize(410, text.height() + button.height() + 30));
}

TEST(ProgressDlgTest, AnEmptyTitleKeepsProgressAndSmoothIsPassedToTheBar) {
    CProgressDlg dialog(nullptr, QString(), true);
    // An empty title falls back to "Progress", so the caption always has a text for the percentage
    // to follow.
    EXPECT_EQ(dialog.Window()->windowTitle(), QStringLiteral("Progress"));
    EXPECT_TRUE(bar(dialog)->property("smooth").toBool());
    CProgressDlg segmented;
    EXPECT_FALSE(bar(segmented)->property("smooth").toBool());
}

struct CaptionCase {
    // Serves both as the suffix of the generated test name and as the text printed on failure, so
    // it must be unique among the cases and hold only letters, digits or underscores.
    const char* name;
    int lower, upper, step;
    int steps;  // StepIt calls
    const char* caption;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CaptionCase; without it a failing case would be printed as raw bytes.
void PrintTo(const CaptionCase& c, std::ostream* out) { *out << c.name; }


class ProgressCaption : public ::testing::TestWithParam<CaptionCase> {};

// Sets the range, steps the given number of times and compares the caption only at the end. The
// title is converted to std::string so that it is compared with the expected caption by content,
// not by pointer.
TEST_P(ProgressCaption, ShowsTheIntegerPercentageOnceItChanges) {
    const CaptionCase& c = GetParam();
    CProgressDlg dialog(nullptr, QStringLiteral("Progress"));
    dialog.SetRange(c.lower, c.upper, c.step);
    for (int i = 0; i < c.steps; ++i) dialog.StepIt();
    EXPECT_EQ(dialog.Window()->windowTitle().toStdString(), c.caption);
}

// The percentage is cut off, not rounded: 1 * 100 / 21 is 4.76 and shows 4%, and 22 * 100 / 21
// shows 104% because the count behind the caption is not held at the upper bound. 9 of 1000 is
// still 0%, which leaves the title bare. Ranges with no length, or with the ends swapped, must
// show no percentage, nor divide by zero. In the last case 1073741824 * 100 does not fit in 32
// bits, so the product needs a wider type.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProgressCaption,
    ::testing::Values(CaptionCase{"FirstOfTwentyOne", 0, 21, 1, 1, "Progress [4%]"},
                      CaptionCase{"LastOfTwentyOne", 0, 21, 1, 21, "Progress [100%]"},
                      CaptionCase{"BeyondTheUpperBound", 0, 21, 1, 22, "Progress [104%]"},
                      CaptionCase{"StillZeroPercentKeepsTheBareTitle", 0, 1000, 1, 9, "Progress"},
                      CaptionCase{"EmptyRange", 5, 5, 1, 3, "Progress"},
                      CaptionCase{"UpperBelowLower", 10, 2, 1, 3, "Progress"},
                      CaptionCase{"BiggerSteps", 0, 200, 50, 3, "Progress [75%]"},
                      CaptionCase{"WholeIntRangeDoesNotOverflow", 0, 2147483647, 1073741824, 1, "Progress [50%]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both calls return where the bar stood before the move, not where it stands now. Traced with a
// step of 3: 0 to 4, 4 to 7, 7 to 10, and then 10 again, as 13 lies past the end.
TEST(ProgressDlgTest, PositionCallsReturnTheBarsPreviousPosition) {
    CProgressDlg dialog;
    dialog.SetRange(0, 10, 3);
    EXPECT_EQ(dialog.SetPos(4), 0);
    EXPECT_EQ(dialog.StepIt(), 4);
    EXPECT_EQ(bar(dialog)->value(), 7);
    EXPECT_EQ(dialog.StepIt(), 7);
    // Beyond the range the bar stays at its end.
    EXPECT_EQ(dialog.StepIt(), 10);
    EXPECT_EQ(bar(dialog)->value(), 10);
}

TEST(ProgressDlgTest, StatusTextKeepsItsLinesAndAmpersandsAndIsCutAt511Characters) {
    CProgressDlg dialog;
    // The overload with a narrow string formats its arguments as printf does; the QString overload
    // further down takes its text literally, which is why "100% done" survives there.
    dialog.SetText("Step %d of %s\nCopying A&B", 3, "five");
    EXPECT_EQ(statusText(dialog)->text(), QStringLiteral("Step 3 of five\nCopying A&B"));
    // With word wrap off, lines break only where the text itself has a line break.
    EXPECT_FALSE(statusText(dialog)->wordWrap());
    // Short lines, so that the cut is all that shortens it (a line wider than the screen is elided).
    dialog.SetText(QStringLiteral("xxxxxxxxx\n").repeated(60));
    EXPECT_EQ(statusText(dialog)->text().size(), 511);
    // A made text is never read as a format.
    dialog.SetText(QStringLiteral("100% done"));
    EXPECT_EQ(statusText(dialog)->text(), QStringLiteral("100% done"));
}

// A cancel is a lasting state, separate from whether the window is visible. The click sets it and
// hides the window, and the next StepIt brings the window back without clearing it.
// PeekAndPump(false) reports it too, since its argument only decides whether a waiting Escape
// counts.
TEST(ProgressDlgTest, CancelButtonCancelsForGoodAndHidesTheWindowUntilTheNextPosition) {
    CProgressDlg dialog;
    dialog.SetRange(0, 10, 1);
    EXPECT_FALSE(dialog.PeekAndPump(true));
    QTest::mouseClick(cancelButton(dialog), Qt::LeftButton);
    EXPECT_FALSE(dialog.Window()->isVisible());
    EXPECT_TRUE(dialog.PeekAndPump(false));
    dialog.StepIt();
    EXPECT_TRUE(dialog.Window()->isVisible());
    EXPECT_TRUE(dialog.PeekAndPump(true));
}

// The pump takes the key out of the queue whatever its argument is. With false the Escape is
// dropped for good, so a later PeekAndPump(true) does not find it, and a second key is needed to
// cancel.
TEST(ProgressDlgTest, EscapeCancelsOnlyWhenWaitingAndAskedFor) {
    CProgressDlg dialog;
    queueEscape(dialog.Window());
    EXPECT_FALSE(dialog.PeekAndPump(false));
    EXPECT_FALSE(dialog.PeekAndPump(true));  // the key was used up by the first pump
    queueEscape(dialog.Window());
    EXPECT_TRUE(dialog.PeekAndPump(true));
    EXPECT_FALSE(dialog.Window()->isVisible());
}

TEST(ProgressDlgTest, WithCancelHiddenNothingCancelsAndTheBarReachesTheTextsRightEdge) {
    // The third argument is the smooth bar, the fourth hides the Cancel button.
    CProgressDlg dialog(nullptr, QStringLiteral("Progress"), false, true);
    EXPECT_FALSE(cancelButton(dialog)->isVisible());
    const QRect progress = bar(dialog)->geometry();
    // 400 is the text's left edge, 10, plus its width, 390; the row keeps no space for the hidden
    // button.
    EXPECT_EQ(progress.x() + progress.width(), 400);
    queueEscape(dialog.Window());
    EXPECT_FALSE(dialog.PeekAndPump(true));
    // Even a direct call to the cancel handler has to be ignored while cancelling is not offered.
    dialog.OnCancel();
    EXPECT_FALSE(dialog.PeekAndPump(true));
    EXPECT_TRUE(dialog.Window()->isVisible());
}

TEST(ProgressDlgTest, AfterDestroyWindowEveryCallDoesNothing) {
    CProgressDlg dialog;
    dialog.SetRange(0, 10, 2);
    dialog.SetPos(3);
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(dialog.Window(), nullptr);
    EXPECT_FALSE(dialog.DestroyWindow());
    // The last position, 3, is still returned after the window has gone. The StepIt that follows
    // returns 3 again, which shows that SetPos(8) did not move it.
    EXPECT_EQ(dialog.SetPos(8), 3);
    EXPECT_EQ(dialog.StepIt(), 3);
    dialog.SetRange(0, 100, 1);
    dialog.SetText("ignored");
    dialog.Show();
    dialog.Hide();
    EXPECT_FALSE(dialog.PeekAndPump(true));
}

TEST(ProgressDlgTest, AnOwnerThatClosesTakesTheWindowWithIt) {
    // Made with new because it has to die before the dialog object does. Qt deletes child windows
    // with their parent, so the dialog must notice the loss and not touch or delete that window
    // again, not even in its own destructor.
    auto* owner = new QWidget;
    CProgressDlg dialog(owner);
    ASSERT_NE(dialog.Window(), nullptr);
    delete owner;
    EXPECT_EQ(dialog.Window(), nullptr);
    EXPECT_EQ(dialog.StepIt(), 0);
}

TEST(ProgressDlgTest, AQuitRequestMetWhilePumpingEndsTheApplicationsLoop) {
    // Starts as true so that the check fails as well if the timer's function never runs.
    bool pumped = true;
    // Ends the loop in any case, so that a fault cannot hang the test.
    QTimer guard;
    guard.setSingleShot(true);
    // Exit code 1 sets this way out apart from a real quit, which ends the loop with 0.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // A zero timer fires only once exec() is running, so the pump works inside the application's
    // loop, and the quit it meets there has to end that outer loop too.
    QTimer::singleShot(0, [&] {
        CProgressDlg dialog;
        // The Escape alone would make the pump report a cancel; the quit after it wins.
        queueEscape(dialog.Window());
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
        pumped = dialog.PeekAndPump(true);
        guard.start(5000);
    });
    const int code = QCoreApplication::exec();
    EXPECT_FALSE(pumped);
    EXPECT_EQ(code, 0);
}

TEST(ProgressDlgProgressTest, ShowsAnUncancellableUpgradeWithoutCancel) {
    // The second argument says whether the work can be cancelled; here it is false, so the adapter
    // hides the button.
    ProgressDlgProgress progress("Progress", false);
    CProgressDlg& dialog = progress.dialog();
    EXPECT_FALSE(cancelButton(dialog)->isVisible());
    EXPECT_FALSE(bar(dialog)->property("smooth").toBool());
    progress.setRange(21);
    progress.setStatus("Opening Database...");
    EXPECT_TRUE(progress.setPosition(1));
    EXPECT_EQ(dialog.Window()->windowTitle(), QStringLiteral("Progress [4%]"));
    EXPECT_EQ(statusText(dialog)->text(), QStringLiteral("Opening Database..."));
    queueEscape(dialog.Window());
    // True tells the engine to go on. The waiting Escape must not change that when cancelling is
    // not allowed.
    EXPECT_TRUE(progress.setPosition(2));
    EXPECT_FALSE(progress.cancelled());
}

// The click only records the cancel; the engine learns of it from the false that its next
// setPosition returns, and cancelled() then agrees.
TEST(ProgressDlgProgressTest, ACancellableOneReportsTheCancelFromTheNextPosition) {
    ProgressDlgProgress progress("Copying", true);
    progress.setRange(10);
    EXPECT_TRUE(progress.setPosition(1));
    cancelButton(progress.dialog())->click();
    EXPECT_FALSE(progress.setPosition(2));
    EXPECT_TRUE(progress.cancelled());
}

// The total of 10'000'000'000 is beyond the int range of a progress bar, which ends at 2147483647,
// so range and position have to be scaled by the same factor: half of the total still shows 50%.
TEST(ProgressDlgProgressTest, LargeTotalsAreScaledIntoTheBar) {
    ProgressDlgProgress progress("Progress", false);
    progress.setRange(10'000'000'000LL);
    progress.setPosition(5'000'000'000LL);
    EXPECT_EQ(progress.dialog().Window()->windowTitle(), QStringLiteral("Progress [50%]"));
}

TEST(ProgressDlgMessageServiceTest, BeginsProgressInAProgressWindow) {
    ProgressDlgMessageService service;
    std::unique_ptr<qv::Progress> progress = service.beginProgress("Progress", false);
    // The service returns the general interface; the cast proves that the window-backed adapter
    // stands behind it and gives access to its dialog.
    auto* shown = dynamic_cast<ProgressDlgProgress*>(progress.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->dialog().Window()->windowTitle(), QStringLiteral("Progress"));
    progress.reset();
}

}  // namespace
