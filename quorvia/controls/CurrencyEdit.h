// The money field of the data-entry screens: shows what was typed in the user's currency format
// once the user leaves it. It never holds a negative amount.
#pragma once

#include <QLineEdit>

class CCurrencyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CCurrencyEdit(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
