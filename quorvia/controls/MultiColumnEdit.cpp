// Translation between the shown and the item column on the way into and out of the edit part.
#include "quorvia/controls/MultiColumnEdit.h"

#include "quorvia/controls/MultiColumnComboBox.h"

CMultiColumnEdit::CMultiColumnEdit(CMultiColumnComboBox* combo) : QLineEdit(combo), m_combo(combo) {}

void CMultiColumnEdit::SetWindowText(const QString& text) { setText(m_combo->ShownTextFor(text)); }

QString CMultiColumnEdit::GetWindowText() const { return m_combo->ItemTextFor(text()); }

void CMultiColumnEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (isVisible()) repaint();
}

void CMultiColumnEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (isVisible()) repaint();
}
