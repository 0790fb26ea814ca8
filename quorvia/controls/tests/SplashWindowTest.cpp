// CSplashWindow offscreen: shown only when enabled and once, centred over the frame, closed by
// the first key or mouse press (which it keeps from the frame) or by its timer.
#include "quorvia/controls/SplashWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A new QPixmap has undefined contents until it is filled; the plain blue lets a test recognise
// the picture by a single pixel.
QPixmap picture(int width, int height) {
    QPixmap result(width, height);
    result.fill(Qt::blue);
    return result;
}

// Shows an active frame with a field and a button, the targets that must not receive what the
// splash swallows. The enabled flag and the current splash belong to the class, not to an object,
// so both have to be reset after each test.
class SplashWindowTest : public ::testing::Test {
protected:
    SplashWindowTest() {
        auto* central = new QWidget(&frame);
        auto* layout = new QVBoxLayout(central);
        field = new QLineEdit(central);
        button = new QPushButton(QStringLiteral("Press"), central);
        layout->addWidget(field);
        layout->addWidget(button);
        frame.setCentralWidget(central);
        frame.setGeometry(100, 100, 500, 400);
        frame.show();
        activateFrame();
        CSplashWindow::EnableSplashScreen(true);
    }

    // Shortcuts work only in the active window, so tests call this again after a splash may have
    // taken the activation. The result of the wait is dropped on purpose: a platform that is slow
    // to activate does not fail the test here.
    void activateFrame() {
        QApplication::setActiveWindow(&frame);
        (void)QTest::qWaitForWindowActive(&frame);
        field->setFocus();
    }

    ~SplashWindowTest() override {
        if (CSplashWindow* splash = CSplashWindow::Current()) splash->Close();
        // Runs deletions left by deleteLater now, as no event loop runs between tests, and does so
        // while the frame still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CSplashWindow::EnableSplashScreen(false);
    }

    // The frame owns the central widget and, through it, the field and the button, so those two
    // pointers are never deleted here.
    QMainWindow frame;
    QLineEdit* field;
    QPushButton* button;
};

TEST_F(SplashWindowTest, ShowsThePictureCentredOverTheFrameOnlyWhenEnabled) {
    CSplashWindow::EnableSplashScreen(false);
    CSplashWindow::ShowSplashScreen(&frame, picture(200, 100));
    EXPECT_EQ(CSplashWindow::Current(), nullptr);

    CSplashWindow::EnableSplashScreen(true);
    CSplashWindow::ShowSplashScreen(&frame, picture(200, 100));
    CSplashWindow* splash = CSplashWindow::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(200, 100));
    EXPECT_EQ(splash->frameGeometry().center(), frame.frameGeometry().center());
    // (100, 50) is the middle of the 200 by 100 picture.
    EXPECT_EQ(splash->grab().toImage().pixelColor(100, 50), QColor(Qt::blue));
    EXPECT_TRUE(splash->testAttribute(Qt::WA_ShowWithoutActivating));

    // Only one at a time.
    CSplashWindow::ShowSplashScreen(&frame, picture(50, 50));
    EXPECT_EQ(CSplashWindow::Current(), splash);
    EXPECT_EQ(splash->size(), QSize(200, 100));
}

TEST_F(SplashWindowTest, NoPictureMeansNoSplash) {
    // The fixture has enabled the splash, so it is the null picture alone that prevents it.
    CSplashWindow::ShowSplashScreen(&frame, QPixmap());
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    // The program holds no picture 271 in the test program.
    CSplashWindow::ShowSplashScreen(&frame);
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
}

TEST_F(SplashWindowTest, AKeyPressClosesTheSplashAndDoesNotReachTheFrame) {
    CSplashWindow::ShowSplashScreen(&frame, picture(80, 40));
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    // The press closes the splash and is swallowed. The "b" typed next must arrive, which shows
    // that just one press is lost.
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    EXPECT_EQ(field->text(), QString());
    QTest::keyClick(field, Qt::Key_B);
    EXPECT_EQ(field->text(), QStringLiteral("b"));
}

// A shortcut is matched before the key reaches a widget, so the splash has to catch the press
// earlier still. The second F2 proves that the shortcut itself works, so the count of 0 is the
// splash's doing.
TEST_F(SplashWindowTest, AShortcutKeyOnlyClosesTheSplash) {
    auto* action = new QAction(&frame);
    action->setShortcut(QKeySequence(Qt::Key_F2));
    frame.addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    CSplashWindow::ShowSplashScreen(&frame, picture(80, 40));
    // The offscreen platform activates every window shown; a desktop leaves the frame active.
    activateFrame();
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    QTest::keyClick(field, Qt::Key_F2);
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    EXPECT_EQ(triggered.count(), 0);
    activateFrame();
    QTest::keyClick(field, Qt::Key_F2);
    EXPECT_EQ(triggered.count(), 1);
}

// Tries three mouse buttons, each with a new splash. Only the press is swallowed; a release
// without a press does not make a QPushButton emit clicked. The final click shows that the button
// does respond once no splash is up.
TEST_F(SplashWindowTest, AMousePressClosesTheSplashAndDoesNotReachTheFrame) {
    QSignalSpy clicked(button, &QPushButton::clicked);
    for (Qt::MouseButton which : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        CSplashWindow::ShowSplashScreen(&frame, picture(80, 40));
        ASSERT_NE(CSplashWindow::Current(), nullptr);
        QTest::mouseClick(button, which);
        EXPECT_EQ(CSplashWindow::Current(), nullptr) << which;
        // Clears away the closed splash before the next round shows another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(SplashWindowTest, OtherEventsPassAndTheTimerClosesTheSplash) {
    CSplashWindow::ShowSplashScreen(&frame, picture(80, 40));
    QTest::mouseMove(button);
    QEvent other(QEvent::KeyRelease);
    // False means that the event goes on to its receiver; a key release is not a press, so the
    // splash stays up.
    EXPECT_FALSE(CSplashWindow::PreTranslateAppMessage(&other));
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    // The 10000 ms are only an upper limit: the wait ends as soon as the timer has closed the
    // splash.
    EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWindow::Current() == nullptr; }, 10000));
}

TEST_F(SplashWindowTest, AFrameThatClosesFirstTakesTheSplashWithIt) {
    auto* owner = new QWidget;
    owner->show();
    CSplashWindow::ShowSplashScreen(owner, picture(80, 40));
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    // Deleting the owner deletes its child windows, so Current() must become null and not point at
    // a dead splash.
    delete owner;
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // A press that would close a splash has to pass through when there is none.
    EXPECT_FALSE(CSplashWindow::PreTranslateAppMessage(&press));
}

}  // namespace
