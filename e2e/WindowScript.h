// A person at the keyboard, for the drivers of the end-to-end tests: a list of steps run from the
// event loop (modal windows' own loops included), each waiting for what the person waits for (a
// window, a message) and then typing into whatever has the focus. Every message box answered is
// written to the output as "message: <text>", so that a test reads what the person was told. A
// step that waits longer than any loaded machine needs ends the program with status 3 and a
// description of the windows on the screen.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>

class QMainWindow;
class QMessageBox;

namespace e2e {

class WindowScript : public QObject {
public:
    // A step is asked again and again until it says it is done.
    using Step = std::function<bool()>;

    // Adds a step; `what` names it when it fails.
    WindowScript& then(std::string what, Step step);
    // Adds a step that runs once.
    WindowScript& act(std::string what, std::function<void()> action);
    // Starts asking the steps; `done` runs after the last one.
    void start(std::function<void()> done);

private:
    void tick();

    struct Pending {
        std::string what;
        Step step;
    };
    std::deque<Pending> steps_;
    std::function<void()> done_;
    qint64 stepStarted_ = 0;
};

// The window in front: the modal one, else the active one, else the last shown top-level window.
QWidget* frontWindow();
// Chooses an item of a menu of the window, shown with nothing modal over it, as a person does with
// the keyboard: Alt and the menu's letter, then down the menu until the item is the highlighted
// one, then Enter. False, with nothing chosen, while that cannot be done yet.
bool chooseMenuItem(QMainWindow* window, const QString& menu, const QString& item);
// The window in front when it is of that class, or nullptr: a person acts on the window in front.
template <class T>
T* shownWindow() {
    auto* found = qobject_cast<T*>(frontWindow());
    return found != nullptr && found->isVisible() ? found : nullptr;
}

// Keys as a person presses them: to the widget with the focus (the front window when none has it).
void press(const QKeySequence& keys);
void type(const QString& text);
// A click into a field or on a button, as a person reaches one the keyboard does not.
void click(QWidget* widget);
// A click at a point of the widget (a cell of a grid's viewport).
void clickAt(QWidget* widget, const QPoint& point);
// Clicks into the field, selects what it holds and types the text over it.
void fill(QWidget* field, const QString& text);

// The child of the window with that control id, shown, or nullptr.
QWidget* control(QWidget* window, int id);
QWidget* named(QWidget* window, const char* objectName);

// The message box in front whose text holds `part`, or nullptr.
QMessageBox* messageShowing(const QString& part);
// The step that waits for the message box holding `part`, writes its text to the output and
// answers it with the keys.
WindowScript::Step answer(const QString& part, const QKeySequence& keys = QKeySequence(Qt::Key_Return));

// The windows on the screen, their titles and the focused control, for a step that failed.
std::string describeScreen();
// Ends the program with status 3, saying why and what is on the screen.
[[noreturn]] void fail(const std::string& why);

}  // namespace e2e
