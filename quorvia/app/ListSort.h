// Compare of two list rows by the text of the sort column, for sorting list controls:
// as integers, texts, dates, numbers or money, ascending or descending.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// One row during a sort: its item data before the sort and its sort-column text.
class CListSortItem {
public:
    CListSortItem(std::int32_t itemData, std::string columnText)
        : itemData(itemData), columnText(std::move(columnText)) {}

    std::int32_t itemData;
    std::string columnText;
};

// Sort types, the absolute value of the sort parameter; a negative parameter sorts descending.
enum ListSortType : int {
    ListSortInteger = 1,
    ListSortText = 2,
    ListSortDate = 3,
    ListSortNumber = 4,
    ListSortMoney = 5,
};

// Negative, zero or positive as the first row sorts before, with or after the second.
// Any other type gives 0. Dates, numbers and money never give 0 for two valid values:
// equal values give the sign of the direction, as the list control expects of this
// compare, so it is not a strict ordering for std::sort on a descending sort.
int ListSortCompare(const CListSortItem& first, const CListSortItem& second, int sortParameter);
