// Yellow focus colouring and type-ahead completion over QComboBox's edit part.
#include "quorvia/controls/ColorComboBox.h"

#include "quorvia/controls/ComboEditPart.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QFocusEvent>
#include <QLineEdit>

CColorComboBox::CColorComboBox(QWidget* parent) : QComboBox(parent) {}

const QBrush& CColorComboBox::FocusBrush() {
    static const QBrush yellow(QColor(255, 255, 0));
    return yellow;
}

int CColorComboBox::SelectString(const QString& text) {
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            setCurrentIndex(i);
            // Re-selecting the current item would leave an edited text in place.
            if (QLineEdit* edit = lineEdit(); edit != nullptr && edit->text() != itemText(i)) {
                edit->setText(itemText(i));
            }
            return i;
        }
    }
    return -1;
}

void CColorComboBox::HookEditPart() {
    QLineEdit* edit = lineEdit();
    if (edit == nullptr || edit == m_hookedEdit) return;
    m_hookedEdit = edit;
    m_yellow = false;
    qv::controls::AdoptEditPart(*this);
    connect(edit, &QLineEdit::textEdited, this, &CColorComboBox::OnEditChange);
}

void CColorComboBox::OnEditChange(const QString& typed) {
    QLineEdit* edit = lineEdit();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();

    qv::controls::ClearChoiceKeepingText(*this);
    // An empty field stays empty: completing it would bring the first item back at once.
    const bool completed = CompletionEnabled() && !typed.isEmpty() && SelectString(typed) >= 0;
    if (!completed && edit->text() != typed) edit->setText(typed);

    const int length = static_cast<int>(edit->text().size());
    const int typedLength = static_cast<int>(typed.size());
    if (end < typedLength) {
        // The caret was inside the text: the user is editing there, not typing ahead.
        edit->setCursorPosition(start);
        if (end > start) edit->setSelection(start, end - start);
    } else if (length > typedLength) {
        edit->setSelection(typedLength, length - typedLength);
    } else {
        edit->setCursorPosition(length);
    }
}

void CColorComboBox::ShowFocusColours(bool focused) {
    if (QLineEdit* edit = lineEdit()) {
        if (focused && !m_yellow) {
            m_editPalette = edit->palette();
            QPalette yellow = m_editPalette;
            yellow.setBrush(QPalette::Base, FocusBrush());
            yellow.setColor(QPalette::Text, Qt::black);
            edit->setPalette(yellow);
            edit->setAutoFillBackground(true);
            m_yellow = true;
        } else if (!focused && m_yellow) {
            edit->setPalette(m_editPalette);
            edit->setAutoFillBackground(false);
            m_yellow = false;
        }
    }
    if (isVisible()) repaint();
}

void CColorComboBox::focusInEvent(QFocusEvent* event) {
    HookEditPart();
    QComboBox::focusInEvent(event);
    ShowFocusColours(true);
}

bool CColorComboBox::IsOwnPopupFocusChange(const QFocusEvent* event) const {
    // The list takes the keyboard once it shows, after a first notice that a popup opens.
    return event->reason() == Qt::PopupFocusReason || view()->isVisible();
}

void CColorComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (!IsOwnPopupFocusChange(event)) ShowFocusColours(false);
}

void CColorComboBox::keyPressEvent(QKeyEvent* event) {
    HookEditPart();
    QComboBox::keyPressEvent(event);
}

void CColorComboBox::showEvent(QShowEvent* event) {
    HookEditPart();
    QComboBox::showEvent(event);
}

void CColorComboBox::childEvent(QChildEvent* event) {
    QComboBox::childEvent(event);
    // An edit part made while the combo is shown, perhaps while it has the focus.
    if (event->polished() && qobject_cast<QLineEdit*>(event->child()) != nullptr) {
        HookEditPart();
        if (hasFocus()) ShowFocusColours(true);
    }
}
