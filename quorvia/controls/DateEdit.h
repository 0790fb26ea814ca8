// The date field of the data-entry screens: completes a typed date when the user leaves it,
// refuses one the program cannot read (the text kept, the focus back), and warns once per leave
// about a date in the future.
#pragma once

#include <QLineEdit>

class CDateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CDateEdit(QWidget* parent = nullptr);

    // Cleared by the few owners whose field legitimately holds future dates (follow-up dates,
    // recurring schedules); the warning then never shows for this field.
    bool m_bWarnFutureDates = true;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
