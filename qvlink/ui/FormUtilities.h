// The routines QvLink's forms share: counting checked items and selecting a drop-down entry by
// its text in their lists, and the white captions on their dark backgrounds.
#pragma once

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QString;
class QTreeWidget;
class QWidget;

// The number of checked items of the list.
std::int32_t GetListViewCheckedCount(const QTreeWidget* list);
// Selects the first entry equal to the text (exact) or beginning with it, letter case ignored,
// and gives its index; -1 and the selection unchanged when none matches.
std::int32_t FindStringComboBox(QComboBox* list, const std::string& text, bool exact);
// A caption in white on the form's dark background, named for the tests.
QLabel* WhiteLabel(const char* name, const QString& text, QWidget* parent);
