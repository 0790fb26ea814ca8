/*
 * Runs FindStringComboBox over one shared list, so each case starts from the selection the case
 * before it left.
 */
#include "qvlink/ui/FormUtilities.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

TEST(FindStringComboBox, SelectsAnExactOrBeginningMatchAndKeepsTheSelectionOtherwise) {
    QComboBox list;
    list.addItems({QStringLiteral("Income Tax"), QStringLiteral("Income"), QStringLiteral("Interest")});
    list.setCurrentIndex(2);
    struct Case {
        const char* text;
        bool exact;
        int found;
        int selected;
    } cases[] = {{"income", true, 1, 1}, {"Inc", false, 0, 0}, {"Inc", true, -1, 0}, {"Rent", false, -1, 0}};
    // "Inc" begins entries 0 and 1 and the first one wins; the two misses return -1 and leave
    // entry 0 selected.
    for (const Case& c : cases) {
        EXPECT_EQ(FindStringComboBox(&list, c.text, c.exact), c.found) << c.text;
        EXPECT_EQ(list.currentIndex(), c.selected) << c.text;
    }
}

}  // namespace
