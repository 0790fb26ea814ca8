// The list view enhancer over a Qt tree widget.
#include "shared/ui/ListViewEnh.h"

#include "platform/testing/RecordingMessageService.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Runs CListViewEnh on a real three-column QTreeWidget and checks the effect on the widget itself:
// row order, check states, style sheet, column widths and current item. The fixture installs a
// recording message service, adds the rows in the order b, c, a, and only then binds the enhancer
// to the list; TearDown puts the former service back. A last test does without the fixture, to see
// what an enhancer does before it has a list.
class ListViewEnhTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = qv::installMessageService(recorder_);
        list_.setColumnCount(3);
        list_.setHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Claim Count"), QStringLiteral("Hidden")});
        for (const char* name : {"b.txt", "c.txt", "a.txt"}) {
            new QTreeWidgetItem(&list_, {QString::fromLatin1(name), QStringLiteral("1"), QStringLiteral("a long value here")});
        }
        list_.resize(400, 300);
        enhancer_.ListView(&list_);
    }
    void TearDown() override { qv::installMessageService(previous_); }
    QStringList names() const {
        QStringList out;
        for (int i = 0; i < list_.topLevelItemCount(); ++i) out << list_.topLevelItem(i)->text(0);
        return out;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder_ = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous_;
    // Declared before enhancer_, so it is destroyed after it and the enhancer does not outlive the
    // list it is bound to.
    QTreeWidget list_;
    CListViewEnh enhancer_;
};

TEST_F(ListViewEnhTest, DirectionFlipsOnEveryClickWhicheverColumn) {
    enhancer_.HandleColumnClick(0);
    EXPECT_EQ(names(), (QStringList{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(list_.sortColumn(), 0);
    enhancer_.HandleColumnClick(0);
    EXPECT_EQ(names(), (QStringList{"c.txt", "b.txt", "a.txt"}));
    enhancer_.HandleColumnClick(1);   // a new column, yet the direction flips: ascending
    EXPECT_EQ(list_.sortColumn(), 1);
    EXPECT_EQ(list_.header()->sortIndicatorOrder(), Qt::AscendingOrder);
    // The fourth click, hence descending: the clicks run ascending, descending, ascending,
    // descending, whatever column each one hits.
    enhancer_.HandleColumnClick(0);
    EXPECT_EQ(names(), (QStringList{"c.txt", "b.txt", "a.txt"}));
    // Rows added later take their place in the order.
    new QTreeWidgetItem(&list_, {QStringLiteral("bb.txt")});
    EXPECT_EQ(names(), (QStringList{"c.txt", "bb.txt", "b.txt", "a.txt"}));
}

TEST_F(ListViewEnhTest, CheckStateReadsBackAndStylesSwitch) {
    enhancer_.CheckBoxStyle(true);
    EXPECT_FALSE(enhancer_.Checked(1));
    enhancer_.Checked(1, true);
    EXPECT_TRUE(enhancer_.Checked(1));
    EXPECT_EQ(list_.topLevelItem(1)->checkState(0), Qt::Checked);
    enhancer_.FullRowSelect(true);
    enhancer_.FullRowSelect(true);
    EXPECT_EQ(list_.selectionBehavior(), QAbstractItemView::SelectRows);
    enhancer_.GridLines(true);
    // Switched on twice but off once, and the sheet must then be empty: a repeated "on" may not
    // stack a second rule that a single "off" would leave behind.
    enhancer_.GridLines(true);
    const QString sheet = list_.styleSheet();
    enhancer_.GridLines(false);
    EXPECT_TRUE(list_.styleSheet().isEmpty());
    EXPECT_FALSE(sheet.isEmpty());
    // Only rows 0 to 2 exist, so index 7 reads as false and is reported. The count of exactly one
    // message also shows that the calls before it were silent.
    EXPECT_FALSE(enhancer_.Checked(7));
    ASSERT_EQ(recorder_->shown().size(), 1u);
    EXPECT_EQ(recorder_->shown()[0].caption, "GetCheckState");
}

TEST_F(ListViewEnhTest, AutoSizeWidensAHiddenColumnAgain) {
    enhancer_.HideColumn(2);
    EXPECT_EQ(list_.columnWidth(2), 0);
    enhancer_.AutoSizeColumns();
    // Column 2 is measured by its cell text and column 1 by its caption, since its cells hold only
    // "1": both cells and header count towards the width.
    EXPECT_GE(list_.columnWidth(2), list_.fontMetrics().horizontalAdvance(QStringLiteral("a long value here")));
    EXPECT_GE(list_.columnWidth(1), list_.fontMetrics().horizontalAdvance(QStringLiteral("Claim Count")));
}

TEST_F(ListViewEnhTest, ClickSelectsTheRowAtItsHeightOnly) {
    list_.show();
    const QRect second = list_.visualItemRect(list_.topLevelItem(1));
    enhancer_.HandleClick(QPoint(300, second.center().y()));
    EXPECT_EQ(list_.currentItem(), list_.topLevelItem(1));
    // No row lies at this height, and the click must leave the current item as it was rather than
    // clear it.
    enhancer_.HandleClick(QPoint(5, list_.viewport()->height() - 2));   // below the last row
    EXPECT_EQ(list_.currentItem(), list_.topLevelItem(1));
}

TEST(ListViewEnhUnbound, StylesAreReportedAndKeptRedrawIsQuiet) {
    auto recorder = std::make_shared<qv::RecordingMessageService>();
    auto previous = qv::installMessageService(recorder);
    CListViewEnh enhancer;
    enhancer.Redraw(true);
    EXPECT_TRUE(recorder->shown().empty());
    enhancer.GridLines(true);
    // The setting is kept although there was no list to apply it to and a message was shown.
    EXPECT_TRUE(enhancer.GridLines());
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].caption, "SetGridLines");
    // Unlike the style setters, this throws without a list, so ListView must be called first.
    EXPECT_THROW(enhancer.HideColumn(0), std::logic_error);
    qv::installMessageService(previous);
}

}  // namespace
