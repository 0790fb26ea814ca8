// The main frame's size and place: most of the screen the first time, the user's own after that.
#include "platform/settings/tests/SettingsSandbox.h"
#include "quorvia/base/Profile.h"
#include "quorvia/frame/MainFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

struct ScreenCase {
    QRect available;
    QRect opening;
};

class DefaultGeometry : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(DefaultGeometry, FillsMostOfTheScreenWithinItsBounds) {
    EXPECT_EQ(DefaultFrameGeometry(GetParam().available), GetParam().opening);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DefaultGeometry,
    ::testing::Values(
        // Nine tenths of a large screen, centred; never more than reads well.
        ScreenCase{QRect(0, 0, 1280, 1024), QRect(64, 51, 1152, 921)},
        ScreenCase{QRect(0, 0, 2560, 1440), QRect(480, 170, 1600, 1100)},
        // A small screen still gets the least size that holds the pages.
        ScreenCase{QRect(0, 0, 1024, 768), QRect(0, 34, 1024, 700)},
        ScreenCase{QRect(0, 0, 1280, 800), QRect(64, 40, 1152, 720)},
        // A screen smaller than that: the whole screen, never past its edges.
        ScreenCase{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)},
        ScreenCase{QRect(1920, 30, 1280, 770), QRect(1984, 65, 1152, 700)}));

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(FrameGeometry, IsRememberedPerUserAndRestoredAtTheNextStart) {
    qv::test::SettingsSandbox sandbox;
    const QRect chosen(available().topLeft() + QPoint(20, 30), QSize(400, 300));
    {
        CMainFrame frame(nullptr);
        EXPECT_EQ(frame.geometry(), DefaultFrameGeometry(available())) << "no size remembered yet";
        EXPECT_LT(frame.minimumWidth(), frame.maximumWidth());
        frame.show();
        frame.setGeometry(chosen);
        QApplication::processEvents();
        ASSERT_TRUE(frame.close());
    }
    EXPECT_EQ(GetProfileInt("Main Window", "Width", 0), 400);
    EXPECT_EQ(GetProfileInt("Main Window", "Maximized", 1), 0);
    CMainFrame again(nullptr);
    EXPECT_EQ(again.geometry(), chosen);
    EXPECT_FALSE(again.windowState().testFlag(Qt::WindowMaximized));
}

TEST(FrameGeometry, AMaximizedFrameOpensMaximizedOverItsNormalSize) {
    qv::test::SettingsSandbox sandbox;
    const QRect chosen(available().topLeft() + QPoint(10, 10), QSize(420, 310));
    {
        CMainFrame frame(nullptr);
        frame.setGeometry(chosen);
        frame.show();
        frame.showMaximized();
        QApplication::processEvents();
        ASSERT_TRUE(frame.close());
    }
    CMainFrame again(nullptr);
    EXPECT_TRUE(again.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(GetProfileInt("Main Window", "Width", 0), 420) << "the size it returns to";
}

TEST(FrameGeometry, APlaceOffEveryScreenFallsBackToTheDefault) {
    qv::test::SettingsSandbox sandbox;
    const QRect screen = available();
    for (const auto& [key, value] : {std::pair{"Left", screen.right() + 500}, std::pair{"Top", 10},
                                     std::pair{"Width", 400}, std::pair{"Height", 300}}) {
        WriteProfileInt("Main Window", key, value);
    }
    CMainFrame frame(nullptr);
    EXPECT_EQ(frame.geometry(), DefaultFrameGeometry(screen));
}

}  // namespace
