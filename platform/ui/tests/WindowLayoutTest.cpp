// Widening a window to its list's columns: from the size the window opens at, whether or not it
// was ever sized, and never past its screen, borders included.
#include "platform/ui/WindowLayout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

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

}  // namespace
