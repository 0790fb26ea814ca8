// Orders a list's rows by the text of one column with ListSortCompare. The compare reports two
// equal dates, numbers or amounts as "after" both ways round; the sorter counts such a pair as
// equal, so the order is a true ordering and equal rows keep their places.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CListSorter {
public:
    // One text per row, in the rows' present order.
    explicit CListSorter(std::vector<std::string> columnTexts) : texts_(std::move(columnTexts)) {}

    // The present row positions in their new order; kind as ListSortType.
    std::vector<std::size_t> Sort(bool ascending, int kind) const;

private:
    std::vector<std::string> texts_;
};
