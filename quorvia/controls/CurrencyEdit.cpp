// Currency cleaning on leaving the field; the formatting is the program's money helper.
#include "quorvia/controls/CurrencyEdit.h"

#include "quorvia/base/TextHelpers.h"

#include <QFocusEvent>

CCurrencyEdit::CCurrencyEdit(QWidget* parent) : QLineEdit(parent) {}

void CCurrencyEdit::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason) {
        // Only digits and the point survive: signs, parentheses, blanks, commas and the currency
        // sign go, so these fields always hold a positive amount. Text that is then no number
        // (no digit, two points) comes back empty from the formatter and empties the field.
        std::string digitsAndPoint;
        for (const char c : text().toStdString()) {
            if ((c >= '0' && c <= '9') || c == '.') digitsAndPoint += c;
        }
        setText(QString::fromStdString(FormatMoneyText(digitsAndPoint)));
    }
    QLineEdit::focusOutEvent(event);
}
