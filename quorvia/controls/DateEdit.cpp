// Date completion on leaving the field; the date rules themselves are the program's text helpers.
#include "quorvia/controls/DateEdit.h"

#include "platform/messages/MessageService.h"
#include "platform/types/DateValue.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/controls/TypedDateField.h"

#include <QFocusEvent>

CDateEdit::CDateEdit(QWidget* parent) : QLineEdit(parent) {}

void CDateEdit::focusOutEvent(QFocusEvent* event) {
    // A context menu or another popup over the field is not the user leaving it.
    if (event->reason() != Qt::PopupFocusReason) {
        qv::controls::leaveTypedDate(*this, event->reason());
        repaint();

        // Compared with the current time, so that today never warns and tomorrow always does.
        const auto date = ReadTypedDate(text().toStdString());
        if (date && *date > qv::DateValue::now() && DataEntryOptions::WarnForFutureDates() && m_bWarnFutureDates) {
            qv::messages().show({"WARNING: This is a future date.  Please confirm the date is correct.", "Quorvia"});
        }
    }
    QLineEdit::focusOutEvent(event);
}
