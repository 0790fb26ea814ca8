// The refusal waits until the focus change that left the field is over: a message box shown in
// the middle of it would interrupt the field that is taking the focus while it commits, and a
// click on Cancel would never arrive. One refusal at a time in the whole program, so that two
// date fields can never hand the focus back and forth to each other.
#include "quorvia/controls/TypedDateField.h"

#include "platform/messages/MessageService.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/TextHelpers.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace qv::controls {

namespace {

// The field whose refusal is waiting or showing; null when none is.
QPointer<QLineEdit> refusedField;
// True when a mouse press moved the focus out of that field.
bool leftByClick = false;
// What that field's refusal says; empty: the forms a date takes.
std::function<std::string(const std::string&)> refusalText;

void refuseWhenSettled();

// A click that moved the focus out of the field is let finish first (a Cancel button closes
// the dialog on the release); the refusal then comes after what the click did.
class MouseReleaseWait : public QObject {
public:
    void start() {
        if (waiting_) return;
        waiting_ = true;
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            qApp->removeEventFilter(this);
            waiting_ = false;
            QMetaObject::invokeMethod(qApp, &refuseWhenSettled, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool waiting_ = false;
};

MouseReleaseWait& mouseReleaseWait() {
    static auto* wait = new MouseReleaseWait;  // lives as long as the program
    return *wait;
}

bool unreadable(const QLineEdit& field) {
    const std::string typed = field.text().toStdString();
    return !typed.empty() && !ReadTypedDate(typed);
}

// The user may have corrected the field, gone back into it, or closed its window meanwhile;
// a modal window opened by the click that left the field is not interrupted either.
bool stillToRefuse(const QLineEdit& field) {
    const QWidget* modal = QApplication::activeModalWidget();
    return field.isVisible() && field.isEnabled() && !field.isReadOnly() && !field.hasFocus() &&
           (modal == nullptr || modal == field.window()) && unreadable(field);
}

void refuseWhenSettled() {
    if (leftByClick && QApplication::mouseButtons() != Qt::NoButton) {
        mouseReleaseWait().start();
        return;
    }
    const QPointer<QLineEdit> field = refusedField;
    if (field && stillToRefuse(*field)) {
        const std::string typed = field->text().toStdString();
        qv::messages().inform(refusalText ? refusalText(typed) : TypedDateRefusal("date"), "Quorvia",
                              qv::MessageIcon::Warning);
        if (field && field->isVisible()) {
            // Still marked as refused here: the field losing the focus to it is not being left.
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
        }
    }
    refusedField = nullptr;
    refusalText = nullptr;
}

}  // namespace

// Reasons that are not the user leaving the field: the window losing the focus (to a message
// box, another program, or its own closing) and the keyboard going to the menu bar.
bool leftByUser(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::MenuBarFocusReason && reason != Qt::PopupFocusReason;
}

bool completeTypedDate(QLineEdit& field) {
    const std::string typed = field.text().toStdString();
    if (typed.empty()) return true;
    const auto date = ReadTypedDate(typed);
    if (date) field.setText(QString::fromStdString(qv::locale::formatShortDate(*date)));
    return date.has_value();
}

bool leaveTypedDate(QLineEdit& field, Qt::FocusReason reason,
                    std::function<std::string(const std::string& typed)> refusal) {
    if (completeTypedDate(field)) return true;
    if (leftByUser(reason) && !refusedField) {
        refusedField = &field;
        leftByClick = reason == Qt::MouseFocusReason;
        refusalText = std::move(refusal);
        QMetaObject::invokeMethod(qApp, &refuseWhenSettled, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace qv::controls
