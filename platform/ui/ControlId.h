// Controls carry the numeric identifiers their dialogs give them, so code and tests reach
// "control 1491" the way the dialogs' definitions name it.
#pragma once

#include <QList>
#include <QWidget>

namespace qv::ui {

void setControlId(QWidget* control, int id);
// The control, given the identifier: for building a dialog's controls in one expression.
template <class T>
T* withId(T* control, int id) {
    setControlId(control, id);
    return control;
}
// 0 when the control has no identifier.
int controlId(const QWidget* control);

// The first descendant of parent with the identifier, or nullptr.
QWidget* findControl(const QWidget* parent, int id);

template <class T>
T* findControl(const QWidget* parent, int id) {
    return qobject_cast<T*>(findControl(parent, id));
}

}  // namespace qv::ui
