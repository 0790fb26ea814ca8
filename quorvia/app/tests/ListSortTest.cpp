// Tests of the list-row compare for every sort type and both directions.
#include "quorvia/app/ListSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

int signOf(int value) {
    return (value > 0) - (value < 0);
}

struct CompareCase {
    int parameter;
    const char* text1;
    const char* text2;
    int expectedSign;
};

std::ostream& operator<<(std::ostream& out, const CompareCase& c) {
    return out << c.parameter << " \"" << c.text1 << "\" \"" << c.text2 << "\"";
}

class ListSortCompareSign : public ::testing::TestWithParam<CompareCase> {};

TEST_P(ListSortCompareSign, OrdersTheColumnTexts) {
    CListSortItem first(1, GetParam().text1);
    CListSortItem second(2, GetParam().text2);
    EXPECT_EQ(signOf(ListSortCompare(first, second, GetParam().parameter)), GetParam().expectedSign);
}

INSTANTIATE_TEST_SUITE_P(Integer, ListSortCompareSign, ::testing::Values(
    CompareCase{1, "10", "9", 1}, CompareCase{-1, "10", "9", -1}, CompareCase{1, "7", "7", 0},
    CompareCase{1, "  -3 apples", "2", -1}, CompareCase{1, "+4", "4x", 0}, CompareCase{1, "abc", "0", 0},
    CompareCase{1, "1.9", "1", 0},
    // Beyond 32 bits the value is clamped, and the difference cannot overflow.
    CompareCase{1, "99999999999", "2147483647", 0}, CompareCase{1, "2147483647", "-2147483648", 1},
    CompareCase{-1, "2147483647", "-2147483648", -1}, CompareCase{-1, "-2147483648", "2147483647", 1}));

INSTANTIATE_TEST_SUITE_P(Text, ListSortCompareSign, ::testing::Values(
    CompareCase{2, "apple", "APPLE", 0}, CompareCase{2, "a", "B", -1}, CompareCase{-2, "a", "B", 1},
    CompareCase{2, "ab", "a", 1}, CompareCase{2, "", "a", -1},
    CompareCase{2, "Z", "[", 1}));  // letters fold to lower case, which sorts after "["

INSTANTIATE_TEST_SUITE_P(Date, ListSortCompareSign, ::testing::Values(
    CompareCase{3, "1/2/2003", "12/31/2002", 1}, CompareCase{-3, "1/2/2003", "12/31/2002", -1},
    CompareCase{3, "1/2/2003 1:45 PM", "1/2/2003 9:00 AM", 1},
    // Equal dates are never 0: they give the direction's sign.
    CompareCase{3, "1/2/2003", "01/02/2003", 1}, CompareCase{-3, "1/2/2003", "01/02/2003", -1},
    CompareCase{3, "1/2/2003", "not a date", 1}, CompareCase{-3, "1/2/2003", "not a date", -1},
    CompareCase{3, "", "1/2/2003", -1}, CompareCase{-3, "", "1/2/2003", 1},
    CompareCase{3, "2/30/2003", "soon", 0}, CompareCase{-3, "", "", 0}));

INSTANTIATE_TEST_SUITE_P(Number, ListSortCompareSign, ::testing::Values(
    CompareCase{4, "1.5e3", "999", 1}, CompareCase{-4, "1.5e3", "999", -1},
    CompareCase{4, "2.5", "2.25", 1}, CompareCase{4, "  -.5kg", "0", -1},
    CompareCase{4, "1,5", "1.4", -1},         // the point is always '.'
    CompareCase{4, "abc", "0", 1},            // no number is 0, and equal numbers give +s
    CompareCase{-4, "abc", "0", -1},
    CompareCase{4, "inf", "5", -1},           // only decimal numbers count
    CompareCase{4, "0x10", "1", -1}, CompareCase{4, "1e", "0.5", 1}, CompareCase{4, "1e999", "1e308", 1}));

INSTANTIATE_TEST_SUITE_P(Money, ListSortCompareSign, ::testing::Values(
    CompareCase{5, "$1,234.50", "999", 1}, CompareCase{-5, "$1,234.50", "999", -1},
    CompareCase{5, "(5.00)", "0", -1}, CompareCase{5, "12.50", "$12.5", 1},
    // Text that is not money counts as zero.
    CompareCase{5, "n/a", "0.01", -1}, CompareCase{5, "n/a", "-1", 1}, CompareCase{-5, "n/a", "-1", -1}));

INSTANTIATE_TEST_SUITE_P(OtherTypes, ListSortCompareSign, ::testing::Values(
    CompareCase{0, "1", "2", 0}, CompareCase{6, "1", "2", 0}, CompareCase{-6, "1", "2", 0},
    CompareCase{INT_MIN, "1", "2", 0}, CompareCase{INT_MAX, "1", "2", 0}));

// Sorts rows as the list control would with this compare and returns their item data.
std::vector<std::int32_t> sortedItemData(std::vector<CListSortItem> rows, int parameter) {
    std::stable_sort(rows.begin(), rows.end(), [parameter](const CListSortItem& a, const CListSortItem& b) {
        return ListSortCompare(a, b, parameter) < 0;
    });
    std::vector<std::int32_t> order;
    for (const CListSortItem& row : rows) {
        order.push_back(row.itemData);
    }
    return order;
}

TEST(ListSortDates, DescendingPutsValidDatesFirstAndAscendingLast) {
    std::vector<CListSortItem> rows{
        {1, "3/15/2004"}, {2, "pending"}, {3, "1/2/2003"}, {4, ""}, {5, "12/1/2010"}};
    EXPECT_EQ(sortedItemData(rows, -3), (std::vector<std::int32_t>{5, 1, 3, 2, 4}));
    EXPECT_EQ(sortedItemData(rows, 3), (std::vector<std::int32_t>{2, 4, 3, 1, 5}));
}

}  // namespace
