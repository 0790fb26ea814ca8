// The explanation for a read-only library field; the key itself is then handled as usual.
#include "quorvia/controls/LibraryFieldEdit.h"

#include "platform/messages/MessageService.h"

#include <QKeyEvent>

CLibraryFieldEdit::CLibraryFieldEdit(QWidget* parent) : QLineEdit(parent) {}

void CLibraryFieldEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        qv::messages().show({"Changes to the physician/facility information must be changed in the "
                             "Physician/Facility Library.  Click the Libraries menu and select "
                             "Physician/Facility Library.",
                             "Quorvia"});
    }
    // A read-only edit still moves the caret and selects.
    QLineEdit::keyPressEvent(event);
}
