#include "e2e/WindowScript.h"

#include "platform/ui/ControlId.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QDateTime>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace e2e {

namespace {

// Longer than any step takes on a loaded machine; a step past it waits for what never comes.
constexpr qint64 kStepBoundMs = 90'000;
constexpr int kTickMs = 20;

QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" | "));
    text.replace(QLatin1Char('\n'), QLatin1String(" | "));
    return text;
}

// A person looks at the window before typing: the window the keys go to is made the active one.
QWidget* keyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* front = frontWindow();
    if (front != nullptr && QApplication::activeWindow() != front->window()) {
        front->activateWindow();
        QApplication::setActiveWindow(front->window());
    }
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused : front;
}

}  // namespace

void fail(const std::string& why) {
    std::printf("%s\n%s", why.c_str(), describeScreen().c_str());
    std::fflush(stdout);
    std::_Exit(3);
}

WindowScript& WindowScript::then(std::string what, Step step) {
    steps_.push_back({std::move(what), std::move(step)});
    return *this;
}

WindowScript& WindowScript::act(std::string what, std::function<void()> action) {
    return then(std::move(what), [action = std::move(action)] {
        action();
        return true;
    });
}

void WindowScript::start(std::function<void()> done) {
    done_ = std::move(done);
    stepStarted_ = QDateTime::currentMSecsSinceEpoch();
    QTimer::singleShot(kTickMs, this, &WindowScript::tick);
}

void WindowScript::tick() {
    if (steps_.empty()) {
        if (done_) std::exchange(done_, nullptr)();
        return;
    }
    // Each tick is a timer of its own, set before the step runs: a key the step presses may open
    // a modal window, whose own loop then runs the next steps (a timer does not fire again while
    // its own handler runs). The step is taken off for the same reason.
    QTimer::singleShot(kTickMs, this, &WindowScript::tick);
    Pending current = std::move(steps_.front());
    steps_.pop_front();
    const qint64 started = stepStarted_;
    if (current.step()) {
        std::printf("step: %s\n", current.what.c_str());
        std::fflush(stdout);
        stepStarted_ = QDateTime::currentMSecsSinceEpoch();
        return;
    }
    if (QDateTime::currentMSecsSinceEpoch() - started > kStepBoundMs) fail("step timed out: " + current.what);
    steps_.push_front(std::move(current));
}

bool chooseMenuItem(QMainWindow* window, const QString& menu, const QString& item) {
    if (window == nullptr || !window->isVisible() || QApplication::activeModalWidget() != nullptr) return false;
    QMenu* opened = nullptr;
    for (QAction* action : window->menuBar()->actions()) {
        if (action->menu() != nullptr && QString(action->text()).remove(QLatin1Char('&')) == menu) opened = action->menu();
    }
    if (opened == nullptr) return false;
    const int letter = menu.at(0).toUpper().unicode();
    press(QKeySequence(Qt::ALT | static_cast<Qt::Key>(letter)));
    if (QApplication::activePopupWidget() != opened) {
        // A button of the page may have the same letter: the key then moves the focus among
        // them and the menu, and the next press goes on. Esc only closes another popup, as on
        // a page it throws away what was typed.
        if (QApplication::activePopupWidget() != nullptr) press(QKeySequence(Qt::Key_Escape));
        return false;
    }
    for (int guard = 0; guard < opened->actions().size() * 2; ++guard) {
        QAction* active = opened->activeAction();
        if (active != nullptr && QString(active->text()).remove(QLatin1Char('&')) == item) {
            press(QKeySequence(Qt::Key_Return));
            return true;
        }
        press(QKeySequence(Qt::Key_Down));
    }
    press(QKeySequence(Qt::Key_Escape));
    return false;
}

QWidget* frontWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* last = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() != Qt::ToolTip && window->windowType() != Qt::Popup) last = window;
    }
    return last;
}

void press(const QKeySequence& keys) {
    for (int i = 0; i < keys.count(); ++i) {
        QWidget* target = keyTarget();
        if (target == nullptr) return;
        QTest::keyClick(target, keys[i].key(), keys[i].keyboardModifiers());
    }
}

void type(const QString& text) {
    // Key by key: the first key may open an editor that takes the rest.
    for (const QChar c : text) {
        if (QWidget* target = keyTarget()) QTest::keyClicks(target, QString(c));
    }
}

void click(QWidget* widget) {
    if (widget == nullptr) fail("a control the step needs is not on the screen");
    // A check box or radio button takes a click on its box or its text, not on the empty rest of
    // a wide row: it is clicked on its box.
    if (qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr) {
        clickAt(widget, QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
        return;
    }
    clickAt(widget, widget->rect().center());
}

void clickAt(QWidget* widget, const QPoint& point) {
    if (widget == nullptr) fail("a control the step needs is not on the screen");
    QWidget* window = widget->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    QWidget* under = widget->childAt(point);
    QWidget* target = under != nullptr ? under : widget;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(widget, point));
}

void fill(QWidget* field, const QString& text) {
    click(field);
    press(QKeySequence(QKeySequence::SelectAll));
    type(text);
}

QWidget* control(QWidget* window, int id) {
    if (window == nullptr) return nullptr;
    QWidget* found = qv::ui::findControl<QWidget>(window, id);
    return found != nullptr && found->isVisible() ? found : nullptr;
}

QWidget* named(QWidget* window, const char* objectName) {
    if (window == nullptr) return nullptr;
    auto* found = window->findChild<QWidget*>(QString::fromUtf8(objectName));
    return found != nullptr && found->isVisible() ? found : nullptr;
}

QMessageBox* messageShowing(const QString& part) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() && box->text().contains(part) ? box : nullptr;
}

WindowScript::Step answer(const QString& part, const QKeySequence& keys) {
    return [part, keys] {
        QMessageBox* box = messageShowing(part);
        if (box == nullptr) return false;
        std::printf("message: %s\n", oneLine(box->text()).toLocal8Bit().constData());
        std::fflush(stdout);
        press(keys);
        return true;
    };
}

std::string describeScreen() {
    std::string text;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        text += "  window " + std::string(window->metaObject()->className()) + " \"" + window->windowTitle().toStdString() + "\"";
        if (auto* box = qobject_cast<QMessageBox*>(window)) text += ": " + oneLine(box->text()).toStdString();
        text += "\n";
    }
    if (QWidget* focused = QApplication::focusWidget()) {
        text += "  focus " + std::string(focused->metaObject()->className()) + " id " +
                std::to_string(qv::ui::controlId(focused)) + " \"" + focused->objectName().toStdString() + "\"\n";
    }
    return text;
}

}  // namespace e2e
