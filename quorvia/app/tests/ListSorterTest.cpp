// The sorter orders rows by one column with the list compare, equal values keeping their order.
#include "quorvia/app/ListSort.h"
#include "quorvia/app/ListSorter.h"

#include <gtest/gtest.h>

namespace {

using Order = std::vector<std::size_t>;

// Expected holds the old row positions in their new order, not the texts.
struct SortCase {
    std::vector<std::string> texts;
    bool ascending;
    int kind;
    Order expected;
};
class ListSorterTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(ListSorterTest, EqualRowsKeepTheirOrderInEitherDirection) {
    EXPECT_EQ(CListSorter(GetParam().texts).Sort(GetParam().ascending, GetParam().kind), GetParam().expected);
}

// "A" and "a" are equal as texts, so rows 1 and 2 keep that order when descending too: the result
// is 3, 0, 1, 2, not the ascending one reversed. Kind 9 is no sort type; every pair compares as 0
// and the rows stay put.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ListSorterTest,
    ::testing::Values(SortCase{{"b", "A", "a", "c"}, true, ListSortText, {1, 2, 0, 3}},
                      SortCase{{"b", "A", "a", "c"}, false, ListSortText, {3, 0, 1, 2}},
                      SortCase{{"2.5", "1", "2.5", "0.5"}, true, ListSortNumber, {3, 1, 0, 2}},
                      SortCase{{"2.5", "1", "2.5", "0.5"}, false, ListSortNumber, {0, 2, 1, 3}},
                      SortCase{{"$5.00", "$1.00", "$5.00"}, false, ListSortMoney, {0, 2, 1}},
                      SortCase{{"9999999999", "-9999999999", "5"}, true, ListSortInteger, {1, 2, 0}},
                      SortCase{{"x", "y"}, true, 9, {0, 1}}));

// The compare never gives 0 for two equal dates, so 199 of them test the sorter's check of both
// directions. Only row 150, a day earlier, moves to the front.
TEST(ListSorter, ManyEqualDatesSortWithoutDisorder) {
    std::vector<std::string> texts(200, "01/02/2003");
    texts[150] = "01/01/2003";
    const Order order = CListSorter(texts).Sort(true, ListSortDate);
    EXPECT_EQ(order.front(), 150u);
    EXPECT_EQ(order[1], 0u);
    EXPECT_EQ(order.back(), 199u);
}

}  // namespace
