// Sets and finds controls by the numeric identifiers their dialogs give them.
#include "platform/ui/ControlId.h"

namespace qv::ui {

namespace {
constexpr const char* kProperty = "qvControlId";
}

void setControlId(QWidget* control, int id) {
    control->setProperty(kProperty, id);
}

int controlId(const QWidget* control) {
    const QVariant value = control->property(kProperty);
    return value.isValid() ? value.toInt() : 0;
}

QWidget* findControl(const QWidget* parent, int id) {
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (controlId(child) == id) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace qv::ui
