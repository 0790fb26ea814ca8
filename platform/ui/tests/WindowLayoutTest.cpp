// Widening a window to its list's columns: from the size the window opens at, whether or not it
// was ever sized, and never past its screen, borders included; a place brought within a screen;
// the borders of a window that has none of its own yet.
#include "platform/ui/WindowLayout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

struct WidenCase {
    const char* name;
    int columnWidth;
    bool sizedFirst;
};

class WidenToShowColumns : public ::testing::TestWithParam<WidenCase> {};

TEST_P(WidenToShowColumns, ShowsEveryColumnWhereTheScreenHasRoom) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(2, 3, &dialog);
    for (int column = 0; column < 3; ++column) table->setColumnWidth(column, GetParam().columnWidth);
    table->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(table);
    if (GetParam().sizedFirst) dialog.resize(300, 200);
    qv::ui::widenToShowColumns(&dialog, table);
    dialog.show();
    QApplication::processEvents();
    const int screen = dialog.screen()->availableGeometry().width();
    // The window's borders are on the screen too.
    const int outside = dialog.frameGeometry().width();
    EXPECT_LE(outside, screen);
    if (outside < screen) {
        EXPECT_GE(table->viewport()->width(), table->horizontalHeader()->length())
            << "the dialog is " << dialog.width() << " px wide";
    } else {
        EXPECT_GT(3 * GetParam().columnWidth, screen) << "widened to the screen only when the columns need more";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WidenToShowColumns,
                         ::testing::Values(WidenCase{"NeverSized", 200, false}, WidenCase{"Sized", 200, true},
                                           WidenCase{"WiderThanTheScreen", 1000, false}),
                         [](const ::testing::TestParamInfo<WidenCase>& info) { return std::string(info.param.name); });

// A client area of a window with 1 px borders and a 30 px title bar, on a 1280x800 screen and on
// a second screen beside it.
struct PlaceCase {
    const char* name;
    QRect wanted;
    QRect available;
    QRect placed;
};

class PlacedWithin : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacedWithin, CutsToTheRoomAndMovesInOnlyAsFarAsItStandsOut) {
    EXPECT_EQ(qv::ui::placedWithin(GetParam().wanted, QMargins(1, 30, 1, 1), GetParam().available), GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlacedWithin,
    ::testing::Values(PlaceCase{"FitsAndStays", QRect(20, 40, 400, 300), QRect(0, 0, 1280, 800), QRect(20, 40, 400, 300)},
                      // The default place on a 1280x1024 screen: 51 px too low for 800.
                      PlaceCase{"TooLowMovesUp", QRect(64, 51, 1152, 760), QRect(0, 0, 1280, 800), QRect(64, 39, 1152, 760)},
                      PlaceCase{"TallerIsCut", QRect(64, 51, 1152, 921), QRect(0, 0, 1280, 800), QRect(64, 30, 1152, 769)},
                      PlaceCase{"WiderIsCutToTheWholeWidth", QRect(0, 0, 1280, 600), QRect(0, 0, 1280, 800),
                                QRect(1, 30, 1278, 600)},
                      PlaceCase{"PastTheRightEdgeMovesLeft", QRect(1000, 100, 400, 300), QRect(0, 0, 1280, 800),
                                QRect(879, 100, 400, 300)},
                      PlaceCase{"AboveTheTopMovesDown", QRect(100, -50, 400, 300), QRect(0, 0, 1280, 800),
                                QRect(100, 30, 400, 300)},
                      PlaceCase{"OnASecondScreenBelowItsPanel", QRect(1950, 10, 600, 400), QRect(1920, 30, 1280, 770),
                                QRect(1950, 60, 600, 400)}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// On X11 a window learns its borders only once it is on the screen: until then it is sized with
// those of the program's window on show, and a frameless window with none.
TEST(FrameMargins, AWindowNotYetOnTheScreenTakesTheBordersOfOneThatIs) {
    QDialog shown;
    shown.show();
    QApplication::processEvents();
    const QMargins borders = shown.windowHandle()->frameMargins();
    ASSERT_FALSE(borders.isNull()) << "the offscreen platform draws borders";
    QDialog later;
    ASSERT_EQ(later.windowHandle(), nullptr);
    EXPECT_EQ(qv::ui::frameMarginsOf(&later), borders);
    QDialog frameless;
    frameless.setWindowFlag(Qt::FramelessWindowHint);
    EXPECT_EQ(qv::ui::frameMarginsOf(&frameless), QMargins());
}

}  // namespace
