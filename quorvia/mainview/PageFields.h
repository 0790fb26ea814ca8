// What the data-entry pages of the patient screen share: the exchange of a plain control with a
// column of the patient row, the read-only switch, and the focus look (yellow while typing,
// light grey on a read-only field, the whole text selected on entry).
#pragma once

#include <QString>

#include <initializer_list>
#include <string_view>

class QWidget;
class RecordsetBase;

namespace pagefields {

// The column as the user reads it: empty for a null, plain numbers, dates in the user's form.
QString FieldText(const RecordsetBase& set, std::string_view column);
// An empty text stores Null; any other is converted by the column's type (DbError when it cannot be).
void StoreText(RecordsetBase& set, std::string_view column, const QString& text);
// Edits become read-only; combo boxes and buttons are disabled. The controls in keep stay usable,
// and the walk does not enter a child marked as a sub-page (each sub-page switches itself).
void SetChildControlsReadOnly(QWidget* window, bool readOnly, std::initializer_list<const QWidget*> keep = {});
// Marks a child page so that its owner's SetChildControlsReadOnly leaves it to itself.
void MarkSubPage(QWidget* page);
void InstallFocusLook(QWidget* page);

}  // namespace pagefields

class QButtonGroup;
class QGridLayout;
namespace pagefields {
// Lays labelled controls out row by row: `pairs` label-and-control pairs to a row, from firstRow.
class LabelledGrid {
public:
    LabelledGrid(QGridLayout* grid, int pairs, int firstRow = 0) : grid_(grid), pairs_(pairs), row_(firstRow) {}
    void place(const QString& label, QWidget* control);
    // The first row after the placed controls.
    int nextRow() const { return column_ == 0 ? row_ : row_ + 1; }

private:
    QGridLayout* grid_;
    int pairs_;
    int row_;
    int column_ = 0;
};

// Clicking the checked button of the group again returns the group to its hidden "None" (id 0).
void MakeToggleable(QButtonGroup* group);
}  // namespace pagefields
