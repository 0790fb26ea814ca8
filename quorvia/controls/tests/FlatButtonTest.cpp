// CFlatButton painted offscreen and driven with real mouse events: icon placement, the two looks,
// hover, press offset, tooltips, double clicks and disabling.
#include "quorvia/controls/FlatButton.h"

#include "ControlTestSupport.h"

#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

const QColor kMagenta(255, 0, 255);  // the test icon, resource 269, 16 x 16

// A flat button and a line edit on a green parent. The line edit is there to take the focus away
// from the button, and the green shows where the parent comes through.
class FlatButtonTest : public ::testing::Test {
protected:
    // The button's look depends on focus and hover, so the window is shown and active before a
    // test starts. Without that, setFocus() would not give hasFocus().
    FlatButtonTest() {
        parent.resize(200, 100);
        parent.setAutoFillBackground(true);
        QPalette colours = parent.palette();
        colours.setColor(QPalette::Window, QColor(0, 128, 0));
        parent.setPalette(colours);
        button = new CFlatButton(&parent);
        button->setGeometry(10, 10, 60, 40);
        other = new QLineEdit(&parent);
        other->setGeometry(10, 60, 60, 20);
        parent.show();
        QApplication::setActiveWindow(&parent);
        (void)QTest::qWaitForWindowActive(&parent);
    }

    // The button as it shows on its parent.
    QImage picture() { return parent.grab(button->geometry()).toImage(); }
    // The picture is cut out of the parent, so coordinates start at the button's own corner and
    // run to (59, 39).
    QColor pixel(int x, int y) { return picture().pixelColor(x, y); }
    // As painted into an image of 8 bits a channel.
    QColor role(QPalette::ColorRole r) const { return QColor::fromRgb(button->palette().color(r).rgb()); }

    // The parent owns both children and deletes them, so the plain pointers below need no cleanup.
    QWidget parent;
    CFlatButton* button;
    QLineEdit* other;
};

TEST_F(FlatButtonTest, IconWithoutCaptionIsCentred) {
    ASSERT_EQ(button->SetIcon(269), 0);
    const QImage image = picture();
    // (60 - 16) / 2 = 22 and (40 - 16) / 2 = 12.
    EXPECT_EQ(image.pixelColor(22, 12), kMagenta);
    // The icon covers 22 to 37 across and 12 to 27 down, as 22 + 15 = 37 and 12 + 15 = 27. The
    // pixels just outside must differ, which rules out a stretched or shifted icon.
    EXPECT_EQ(image.pixelColor(37, 27), kMagenta);
    EXPECT_NE(image.pixelColor(21, 12), kMagenta);
    EXPECT_NE(image.pixelColor(38, 27), kMagenta);
}

TEST_F(FlatButtonTest, IconBesideACaptionSitsThreePixelsFromTheLeftAndShiftsWhenPressed) {
    button->setText(QStringLiteral("F2\nNew Patient"));
    ASSERT_EQ(button->SetIcon(269), 0);
    EXPECT_EQ(pixel(3, 12), kMagenta);
    EXPECT_NE(pixel(2, 12), kMagenta);

    // setDown() gives the pressed look without a click. The icon moves one pixel right and down,
    // from (3, 12) to (4, 13), and its old column must be clear again.
    button->setDown(true);
    EXPECT_EQ(pixel(4, 13), kMagenta);
    EXPECT_NE(pixel(3, 13), kMagenta);
}

TEST_F(FlatButtonTest, MissingIconLeavesTheButtonWithoutIcon) {
    button->SetFlat(false);
    // SetIcon returns 1 for an id without an icon and 0 on success. The scan over the whole button
    // then shows that nothing was drawn for it.
    EXPECT_EQ(button->SetIcon(4242), 1);
    const QImage image = picture();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_NE(image.pixelColor(x, y), kMagenta);
        }
}

// A desktop whose icon theme lacks the buttons' icons (a bare "hicolor") still shows them.
TEST_F(FlatButtonTest, ThemeIconsComeFromTheFallbackThemeWhereTheDesktopsThemeLacksThem) {
    const QString desktop = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("hicolor"));
    // EXPECT is used so that a failure does not leave the test before the desktop's theme name,
    // which applies to the whole program, is put back.
    for (int id : {237, 239, 241, 304}) {
        EXPECT_EQ(button->SetIcon(id), 0) << id;
    }
    QIcon::setThemeName(desktop);
}

// Flat is the look a new button has, so no SetFlat call is needed. At rest the corner has the face
// colour; under the mouse it is light at the top left and dark at the bottom right.
TEST_F(FlatButtonTest, FlatLookShowsItsBorderOnlyWhileTheMouseIsOver) {
    EXPECT_EQ(pixel(0, 0), role(QPalette::Button));
    QTest::mouseMove(button, QPoint(30, 20));
    EXPECT_EQ(pixel(0, 0), role(QPalette::Light));
    EXPECT_EQ(pixel(59, 39), role(QPalette::Dark));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(pixel(0, 0), role(QPalette::Button));

    // The point differs from the earlier one, so that this counts as a fresh move and turns the
    // border on again. Losing the focus must then clear the hover just as leaving does.
    QTest::mouseMove(button, QPoint(31, 21));
    ASSERT_EQ(pixel(0, 0), role(QPalette::Light));
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(button, &focusOut);
    EXPECT_EQ(pixel(0, 0), role(QPalette::Button));
}

// The two border colours change places compared with hover, and no mouse has to be over the
// button.
TEST_F(FlatButtonTest, PressedFlatButtonLooksSunken) {
    button->setDown(true);
    EXPECT_EQ(pixel(0, 0), role(QPalette::Dark));
    EXPECT_EQ(pixel(59, 39), role(QPalette::Light));
}

TEST_F(FlatButtonTest, ThreeDimensionalLookIgnoresHoverAndFramesTheFocusedButton) {
    button->SetFlat(false);
    // A focused button has a black frame, so the focus goes elsewhere first to show the plain
    // raised border: light, then shadow outside and dark inside at the lower right.
    other->setFocus();
    const QImage before = picture();
    EXPECT_EQ(before.pixelColor(0, 0), role(QPalette::Light));
    EXPECT_EQ(before.pixelColor(59, 39), role(QPalette::Shadow));
    EXPECT_EQ(before.pixelColor(58, 38), role(QPalette::Dark));
    QTest::mouseMove(button, QPoint(30, 20));
    EXPECT_EQ(picture(), before);

    button->setFocus();
    const QImage focused = picture();
    EXPECT_EQ(focused.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(focused.pixelColor(59, 39), QColor(Qt::black));
    // The dotted focus rectangle runs 3 pixels inside the black frame.
    int dots = 0;
    // Row 4 is the 1 pixel frame plus 3. Of its 52 columns more than 10 but not all must be dots,
    // which tells a dotted line from a missing or a solid one.
    for (int x = 4; x < 56; ++x) dots += focused.pixelColor(x, 4) == role(QPalette::ButtonText) ? 1 : 0;
    EXPECT_GT(dots, 10);
    EXPECT_LT(dots, 52);
}

// The button has neither icon nor caption here, so its middle pixel shows the background alone.
TEST_F(FlatButtonTest, TransparentButtonShowsTheParentsBackground) {
    button->DrawTransparent(true);
    EXPECT_EQ(pixel(30, 20), QColor(0, 128, 0));
}

TEST_F(FlatButtonTest, DoubleClickActsAsTwoClicks) {
    QSignalSpy clicked(button, &QPushButton::clicked);
    // What a widget gets for a double click: the second press arrives as the double click.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    QTest::mouseDClick(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    // The first press and release make one click, the double click and its release the second.
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_TRUE(button->hasFocus());
}

// Qt passes the focus on when the widget that has it is disabled, and the line edit is the only
// other widget that can take it.
TEST_F(FlatButtonTest, DisablingTheFocusedButtonMovesTheFocusOn) {
    button->setFocus();
    button->setEnabled(false);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(FlatButtonTest, TooltipShowsOnlyWhileActive) {
    // Sending the help event directly skips the wait a resting mouse would need before a tooltip
    // appears.
    const auto askForTip = [this] {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button, &help);
    };
    button->SetTooltipText(QStringLiteral("Find a Patient"), false);
    askForTip();
    EXPECT_FALSE(QToolTip::isVisible());

    button->SetTooltipText(QString(), true);  // no text: nothing changes, the tip stays inactive
    askForTip();
    EXPECT_FALSE(QToolTip::isVisible());

    button->SetTooltipText(QStringLiteral("Find a Patient"), true);
    askForTip();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Find a Patient"));
    // The tooltip is shared by the whole program, so it is hidden to keep it out of the next test.
    QToolTip::hideText();
}

TEST_F(FlatButtonTest, LongTooltipsWrapWithinFourHundredPixels) {
    QString text;
    // Forty words are far too long for one line of 400 pixels, so the tip must come back with line
    // breaks in it.
    for (int i = 0; i < 40; ++i) text += QStringLiteral("word%1 ").arg(i);
    button->SetTooltipText(text.trimmed(), true);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &help);
    const QStringList lines = QToolTip::text().split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 1);
    for (const QString& line : lines) {
        // Each line is measured in the tooltip's own font, since the limit is in pixels and not in
        // characters.
        EXPECT_LE(QFontMetrics(QToolTip::font()).horizontalAdvance(line), 400);
    }
    QToolTip::hideText();
}

}  // namespace
