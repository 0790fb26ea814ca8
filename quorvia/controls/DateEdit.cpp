// Date completion on leaving the field; the date rules themselves are the program's text helpers
// and, for a birth date, the birth-date rule.
#include "quorvia/controls/DateEdit.h"

#include "platform/messages/MessageService.h"
#include "platform/types/DateValue.h"
#include "quorvia/base/BirthDate.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/controls/TypedDateField.h"

#include <QFocusEvent>

#include <functional>

CDateEdit::CDateEdit(QWidget* parent) : QLineEdit(parent) {}

void CDateEdit::focusOutEvent(QFocusEvent* event) {
    // A context menu or another popup over the field is not the user leaving it.
    if (event->reason() != Qt::PopupFocusReason) {
        std::function<std::string(const std::string&)> refusal;
        if (!birthDateOf_.empty()) {
            refusal = [whose = birthDateOf_](const std::string& typed) {
                const auto fault = qv::BirthDateFaultOf(typed);
                return fault == qv::BirthDateFault::WithATime ? qv::BirthDateRefusal(*fault, whose, typed)
                                                              : TypedDateRefusal("date");
            };
        }
        qv::controls::leaveTypedDate(*this, event->reason(), std::move(refusal));
        repaint();

        // Compared with the current time, so that today never warns and tomorrow always does. A
        // message box taking the focus is no leave: the refusal of the page it belongs to would
        // bring a second box.
        const auto date = ReadTypedDate(text().toStdString());
        if (date && *date > qv::DateValue::now() && DataEntryOptions::WarnForFutureDates() && m_bWarnFutureDates &&
            qv::controls::leftByUser(event->reason())) {
            qv::messages().show({"WARNING: This is a future date.  Please confirm the date is correct.", "Quorvia"});
        }
    }
    QLineEdit::focusOutEvent(event);
}
