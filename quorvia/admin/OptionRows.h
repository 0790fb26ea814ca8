// The check-box options of the two data-entry pages: one row per box, naming its profile value
// in section "Defaults" and, when the running program reads it, its member of the data-entry
// options holder.
#pragma once

#include "quorvia/base/DataEntryOptions.h"

#include <span>
#include <vector>

class QCheckBox;
class QBoxLayout;
class QWidget;

struct OptionRow {
    int control;
    const char* text;
    const char* key;
    int defaultValue;
    // Null for a value that only start-up or shut-down reads from the profile.
    bool DataEntryOptionValues::*global = nullptr;
    // The box shows the reverse of the stored value and writes the reverse back.
    bool inverted = false;
};

// Each row's value as the page holds it (0 or 1 for a box), read from the profile.
std::vector<int> ReadOptionRows(std::span<const OptionRow> rows);
void WriteOptionRows(std::span<const OptionRow> rows, const std::vector<int>& values);
// Copies the values of rows with a holder member into `holder`.
void CopyOptionRows(std::span<const OptionRow> rows, const std::vector<int>& values, DataEntryOptionValues& holder);
// The position of the control's row; rows.size() when none has it.
std::size_t OptionIndex(std::span<const OptionRow> rows, int control);
// A check box with the row's id and text, added to the layout.
QCheckBox* AddOptionBox(QWidget* page, QBoxLayout* layout, const OptionRow& row);
