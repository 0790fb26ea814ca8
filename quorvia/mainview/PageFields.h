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
// Esc on a patient's page: true when the page may drop what was typed, which is when nothing was
// or the clerk said Yes to "Discard the changes to this patient?" (Enter answers No).
bool MayDiscardTyping(bool modified);

}  // namespace pagefields

class QButtonGroup;
namespace pagefields {
// Clicking the checked button of the group again returns the group to its hidden "None" (id 0);
// the keys are a radio row's (platform/ui/RadioRow.h).
void MakeToggleable(QButtonGroup* group);
}  // namespace pagefields

#include <functional>
#include <vector>

class QGroupBox;
namespace pagefields {

// The pages are laid out from tables like the claim form's boxes: titled groups of rows, each row
// a caption and its controls. A control is named by its id; chars gives a field the width of
// that many characters (0: it takes the room left on its row).
struct FormCell {
    int id;
    const char* caption = nullptr;   // a caption of its own before the control ("State")
    int chars = 0;
    int captionId = 0;               // or the page's own label with this id before it
};
struct FormRow {
    const char* caption;
    std::vector<FormCell> cells;
};
struct FormGroup {
    const char* title;
    std::vector<FormRow> rows;
};

// Builds the group in `parent` from the page's controls (`find` gives the control of an id) and
// appends them to `tabOrder` in reading order. Each caption is its field's buddy, so an Alt letter
// in it goes there: a cell's caption to its control, a row's to the row's first control unless
// that one has a caption of its own.
QGroupBox* BuildGroup(QWidget* parent, const FormGroup& group, const std::function<QWidget*(int)>& find,
                      std::vector<QWidget*>& tabOrder);
// Tab goes through the widgets in this order (the buttons of a radio holder one after another).
void ChainTabOrder(const std::vector<QWidget*>& widgets);
// A field as wide as that many characters of its font.
void SetWidthInCharacters(QWidget* field, int chars);
// A plain widget holding a column of groups, read top to bottom.
QWidget* NewColumn(QWidget* parent);

}  // namespace pagefields
