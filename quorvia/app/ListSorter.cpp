// Sorting a list's rows by one column's text as a true ordering.
#include "quorvia/app/ListSorter.h"

#include "quorvia/app/ListSort.h"

#include <algorithm>
#include <numeric>

std::vector<std::size_t> CListSorter::Sort(bool ascending, int kind) const {
    std::vector<CListSortItem> items;
    items.reserve(texts_.size());
    for (std::size_t i = 0; i < texts_.size(); ++i) items.emplace_back(static_cast<std::int32_t>(i), texts_[i]);
    const int parameter = ascending ? kind : -kind;
    std::vector<std::size_t> order(texts_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (ListSortCompare(items[a], items[b], parameter) >= 0) return false;
        // Before only when the reverse question does not answer "before" as well.
        return ListSortCompare(items[b], items[a], parameter) >= 0;
    });
    return order;
}
