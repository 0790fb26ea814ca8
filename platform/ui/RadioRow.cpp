// Qt moves the focus along a row with the arrow keys but checks the answer only when one was
// checked before, and keeps the Tab stop on whichever answer last had the focus; a clerk then
// checks a letter other than the one the row showed. The row's own filter does both as one rule.
#include "platform/ui/RadioRow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>

namespace qv::ui {

namespace {

const char* const kRowProperty = "qvRadioRow";

class RadioRowKeys : public QObject {
public:
    RadioRowKeys(const QList<QAbstractButton*>& answers, QObject* owner) : QObject(owner) {
        static quint64 rows = 0;
        const quint64 row = ++rows;
        for (QAbstractButton* answer : answers) {
            answers_ << answer;
            answer->setProperty(kRowProperty, row);
            answer->installEventFilter(this);
            connect(answer, &QAbstractButton::toggled, this, &RadioRowKeys::placeTabStop);
        }
        placeTabStop();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A button on its way out (its focus leaving as it is destroyed) is no answer any more.
        auto* answer = qobject_cast<QAbstractButton*>(watched);
        if (answer == nullptr) return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return step(answer, *static_cast<QKeyEvent*>(event));
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            placeTabStop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QList<QAbstractButton*> reachable() const {
        QList<QAbstractButton*> shown;
        for (const QPointer<QAbstractButton>& answer : answers_) {
            if (answer && !answer->isHidden() && answer->isEnabled()) shown << answer.data();
        }
        return shown;
    }

    bool step(QAbstractButton* from, const QKeyEvent& key) {
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        int by = 0;
        switch (key.key()) {
        case Qt::Key_Left: case Qt::Key_Up: by = -1; break;
        case Qt::Key_Right: case Qt::Key_Down: by = 1; break;
        default: return false;
        }
        const QList<QAbstractButton*> shown = reachable();
        const auto at = shown.indexOf(from);
        if (at < 0 || shown.size() < 2) return false;
        QAbstractButton* next = shown[(at + by + shown.size()) % shown.size()];
        next->setFocus(Qt::OtherFocusReason);
        if (!next->isChecked()) next->click();
        return true;
    }

    // Only the answer the row is entered at takes the Tab key; the others are reached by arrows.
    void placeTabStop() {
        const QList<QAbstractButton*> shown = reachable();
        QAbstractButton* stop = shown.isEmpty() ? nullptr : shown.front();
        for (QAbstractButton* answer : shown) {
            if (answer->isChecked()) stop = answer;
        }
        for (const QPointer<QAbstractButton>& answer : answers_) {
            if (!answer) continue;
            const Qt::FocusPolicy policy = answer->focusPolicy();
            answer->setFocusPolicy(answer == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                  : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }

    QList<QPointer<QAbstractButton>> answers_;
};

}  // namespace

void makeRadioRow(const QList<QAbstractButton*>& answers) {
    if (answers.isEmpty()) return;
    new RadioRowKeys(answers, answers.front());
}

void makeRadioRow(const QButtonGroup* group) {
    makeRadioRow(group->buttons());
}

void makeRadioRow(const QWidget* holder) {
    QList<QAbstractButton*> answers;
    for (QRadioButton* answer : holder->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) answers << answer;
    makeRadioRow(answers);
}

quint64 radioRowOf(const QAbstractButton* answer) {
    return answer->property(kRowProperty).toULongLong();
}

}  // namespace qv::ui
