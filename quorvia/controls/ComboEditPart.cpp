// Qt's own habits of an editable combo box that the screens must not see.
#include "quorvia/controls/ComboEditPart.h"

#include <QComboBox>
#include <QLineEdit>

namespace qv::controls {

void AdoptEditPart(QComboBox& combo) {
    QLineEdit* edit = combo.lineEdit();
    if (edit == nullptr) return;
    combo.setCompleter(nullptr);
    combo.setInsertPolicy(QComboBox::NoInsert);
    // Qt would choose the item whose text equals the typed one when the field is left.
    QObject::disconnect(edit, &QLineEdit::editingFinished, &combo, nullptr);
}

void ClearChoiceKeepingText(QComboBox& combo) {
    QLineEdit* edit = combo.lineEdit();
    if (edit == nullptr || combo.currentIndex() < 0) return;
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : -1;
    const int length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    // Choosing no item empties the edit part: the text the user typed goes back in.
    combo.setCurrentIndex(-1);
    edit->setText(text);
    if (start >= 0) {
        edit->setSelection(start, length);
        if (cursor == start) edit->setSelection(start + length, -length);
    } else {
        edit->setCursorPosition(cursor);
    }
}

}  // namespace qv::controls
