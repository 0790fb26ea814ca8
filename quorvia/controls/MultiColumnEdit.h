// The edit part of an editable CMultiColumnComboBox: it shows the shown column's text of the
// chosen row and hands the item column's text back to whoever reads it.
#pragma once

#include <QLineEdit>

class CMultiColumnComboBox;

class CMultiColumnEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CMultiColumnEdit(CMultiColumnComboBox* combo);

    // Shows the shown column's text of the first row whose item-column text is exactly text,
    // or text itself when no row has it.
    void SetWindowText(const QString& text);
    // The item-column text of the first row whose shown-column text is exactly what the edit
    // shows, or the shown text itself when no row has it.
    QString GetWindowText() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CMultiColumnComboBox* m_combo;
};
