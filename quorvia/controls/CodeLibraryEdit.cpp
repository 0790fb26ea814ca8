// The code field's own right-click menu in place of the edit's standard one.
#include "quorvia/controls/CodeLibraryEdit.h"

#include "quorvia/controls/EditMenus.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

CCodeLibraryEdit::CCodeLibraryEdit(QWidget* parent) : QLineEdit(parent) {}

void CCodeLibraryEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    // The lookup works on the focused field, so this field must be it before the menu opens.
    setFocus(Qt::MouseFocusReason);
    const int command =
        qv::controls::TrackEditPopup(qv::controls::kCodeLibraryMenu, this, event->globalPosition().toPoint());
    if (command != 0) emit commandChosen(command);
}

void CCodeLibraryEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse's menu comes with the button's release; the keyboard's menu key keeps the
    // edit's standard menu.
    if (event->reason() == QContextMenuEvent::Mouse) {
        event->accept();
        return;
    }
    QLineEdit::contextMenuEvent(event);
}
