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

// A place remembered on a larger screen opens on the desk's 1280x800 one whole, borders and all:
// as large as the screen holds it, moved in only as far as it stood out.
struct LargerScreenCase {
    const char* name;
    QRect stored;
    QPoint kept;   // the corner that stays where it was, in the screen's terms (-1: moved to the edge)
};

void PrintTo(const LargerScreenCase& c, std::ostream* out) { *out << c.name; }

class PlaceFromALargerScreen : public ::testing::TestWithParam<LargerScreenCase> {};

TEST_P(PlaceFromALargerScreen, OpensWithinTheScreen) {
    qv::test::SettingsSandbox sandbox;
    const QRect stored = GetParam().stored;
    for (const auto& [key, value] : {std::pair{"Left", stored.x()}, std::pair{"Top", stored.y()},
                                     std::pair{"Width", stored.width()}, std::pair{"Height", stored.height()}}) {
        WriteProfileInt("Main Window", key, value);
    }
    CMainFrame frame(nullptr);
    frame.show();
    QApplication::processEvents();
    const QRect screen = available();
    ASSERT_EQ(screen.size(), QSize(1280, 800)) << "the test runs on the desk screen";
    const QRect outside = frame.frameGeometry();
    EXPECT_TRUE(screen.contains(outside)) << outside.x() << "," << outside.y() << " " << outside.width() << "x"
                                          << outside.height();
    const QRect inside = frame.geometry();
    const QMargins borders(inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
                           outside.bottom() - inside.bottom());
    EXPECT_EQ(frame.size(), stored.size().boundedTo(screen.marginsRemoved(borders).size())) << "as large as it fits";
    if (GetParam().kept.x() >= 0) {
        EXPECT_EQ(inside.x(), GetParam().kept.x());
    }
    if (GetParam().kept.y() >= 0) {
        EXPECT_EQ(inside.y(), GetParam().kept.y());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceFromALargerScreen,
    ::testing::Values(
        // The place a 1280x1024 screen gives the frame by default: it keeps its left edge.
        LargerScreenCase{"TallerScreen", QRect(64, 51, 1152, 921), QPoint(64, -1)},
        // Most of a 1920x1200 screen: the whole desk screen.
        LargerScreenCase{"WiderAndTallerScreen", QRect(300, 150, 1600, 1000), QPoint(-1, -1)},
        // Left near the bottom right corner of a larger screen, still centred on this one.
        LargerScreenCase{"NearTheCorner", QRect(700, 500, 900, 500), QPoint(-1, -1)}),
    [](const ::testing::TestParamInfo<LargerScreenCase>& info) { return std::string(info.param.name); });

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
