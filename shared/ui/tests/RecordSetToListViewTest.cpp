// Filling a list from query rows: captions, keys, tags, sub-items and the failures.
#include "shared/ui/RecordSetToListView.h"

#include "platform/db/Database.h"
#include "platform/testing/RecordingMessageService.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks how query rows turn into tree items, with literal SQL run on an in-memory database. The
// rows helper reads a statement into RecordRows, and RecordSetToListView then fills a widget whose
// captions start out as "old", which makes an untouched header visible. The outcome is read from
// the items' text, from their key and tag roles, and from the messages, which are recorded instead
// of shown.
class RecordSetToListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::OpenOptions options;
        options.create = true;
        // SQLite keeps a ":memory:" database for this connection alone, so every test starts with
        // an empty one and leaves no file.
        database_.open(":memory:", options);
        previous_ = qv::installMessageService(messages_);
    }
    void TearDown() override { qv::installMessageService(previous_); }
    RecordRows rows(const std::string& sql) {
        // The statement ends with this function, so the rows returned have to hold their values
        // themselves.
        qv::Statement statement = database_.prepare(sql);
        return ReadRecordRows(statement);
    }
    // The widget has no parent and belongs to the caller; the tests put it into a unique_ptr.
    static QTreeWidget* list(int columns) {
        auto* widget = new QTreeWidget;
        widget->setColumnCount(columns);
        widget->setHeaderLabels(QStringList(columns, QStringLiteral("old")));
        return widget;
    }

    qv::Database database_;
    std::shared_ptr<qv::RecordingMessageService> messages_ = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous_;
};

TEST_F(RecordSetToListViewTest, FieldsBecomeCaptionsTextAndSubItemsAsFarAsTheColumnsGo) {
    // Four fields meet five columns, then two. The spare fifth column gets a blank caption and
    // empty text; with two columns Count and Key are not displayed, yet key and tag are still
    // taken from Key.
    const struct {
        int columns;
        QStringList captions;
        QStringList firstRow;
    } cases[] = {{5, {"Name", "Addr", "Count", "Key", " "}, {"O'Neil", "", "3", "17", ""}},
                 {2, {"Name", "Addr"}, {"O'Neil", ""}}};
    // The first row has a Null address, which must show as empty text, and a number as key; the
    // second has a text as key, so one query covers both forms.
    const RecordRows read = rows("SELECT 'O''Neil' AS Name, NULL AS Addr, 3 AS Count, 17 AS Key UNION ALL "
                                 "SELECT 'Acme', '1 Main', 0, 'x7'");
    for (const auto& c : cases) {
        std::unique_ptr<QTreeWidget> widget(list(c.columns));
        ASSERT_TRUE(RecordSetToListView(read, widget.get(), "Key", "Key"));
        ASSERT_EQ(widget->topLevelItemCount(), 2);
        QStringList captions;
        QStringList first;
        for (int i = 0; i < c.columns; ++i) {
            captions << widget->headerItem()->text(i);
            first << widget->topLevelItem(0)->text(i);
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(first, c.firstRow);
        // A number as key gets " K"; a text is taken as it is.
        EXPECT_EQ(widget->topLevelItem(0)->data(0, kListKeyRole).toString(), QStringLiteral("17 K"));
        EXPECT_EQ(widget->topLevelItem(1)->data(0, kListKeyRole).toString(), QStringLiteral("x7"));
        EXPECT_EQ(widget->topLevelItem(0)->data(0, kListTagRole).toString(), QStringLiteral("17"));
    }
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(RecordSetToListViewTest, NoRowsLeaveCaptionsAndItemsAsTheyWere) {
    std::unique_ptr<QTreeWidget> widget(list(2));
    widget->addTopLevelItem(new QTreeWidgetItem(QStringList{"kept"}));
    // The result has its column but no row, which counts as success: the call returns true.
    ASSERT_TRUE(RecordSetToListView(rows("SELECT 1 AS a WHERE 0"), widget.get(), "a"));
    EXPECT_EQ(widget->headerItem()->text(0), QStringLiteral("old"));
    EXPECT_EQ(widget->topLevelItemCount(), 1);
}

TEST_F(RecordSetToListViewTest, FailuresAreNamedAndKeepWhatWasAdded) {
    // In the first case both rows have key 1, so the first is added and the second refused,
    // leaving one item. A Null key, or a key field the query does not have, leaves none.
    const struct {
        const char* sql;
        const char* key;
        int items;
        const char* message;
    } cases[] = {{"SELECT 'a' AS n, 1 AS k UNION ALL SELECT 'b', 1", "k", 1, "Error: 35602. Key is not unique in collection"},
                 {"SELECT 'a' AS n, NULL AS k", "k", 0, "Error: 94. Invalid use of Null"},
                 {"SELECT 'a' AS n", "PayerKey", 0, "Error: 3265. Item not found in this collection."}};
    for (const auto& c : cases) {
        std::unique_ptr<QTreeWidget> widget(list(1));
        EXPECT_FALSE(RecordSetToListView(rows(c.sql), widget.get(), c.key)) << c.sql;
        EXPECT_EQ(widget->topLevelItemCount(), c.items) << c.sql;
        // A failure must not leave painting switched off, or the list would stop redrawing.
        EXPECT_TRUE(widget->updatesEnabled());
        ASSERT_FALSE(messages_->shown().empty());
        // The recorder is shared by all the cases of the loop and its messages pile up, so the
        // newest one belongs to this case.
        EXPECT_EQ(messages_->shown().back().text, c.message);
        EXPECT_EQ(messages_->shown().back().caption, "RecordSetToListView");
    }
}

}  // namespace
