// The routines QvLink's forms share for their lists: counting checked items and selecting a
// drop-down entry by its text.
#pragma once

#include <cstdint>
#include <string>

class QComboBox;
class QTreeWidget;

// The number of checked items of the list.
std::int32_t GetListViewCheckedCount(const QTreeWidget* list);
// Selects the first entry equal to the text (exact) or beginning with it, letter case ignored,
// and gives its index; -1 and the selection unchanged when none matches.
std::int32_t FindStringComboBox(QComboBox* list, const std::string& text, bool exact);
