// Helpers of the control tests: the recording message service for the duration of a test, a
// small shown window to move the focus in, and a way to answer a popup menu the control opens.
#pragma once

#include "platform/testing/RecordingMessageService.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Installs a RecordingMessageService and puts the previous service back afterwards.
class RecordedMessages {
public:
    RecordedMessages()
        : service_(std::make_shared<qv::RecordingMessageService>()), previous_(qv::installMessageService(service_)) {}
    ~RecordedMessages() { qv::installMessageService(previous_); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    std::vector<qv::Message> shown() const { return service_->shown(); }
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const qv::Message& message : service_->shown()) result.push_back(message.text);
        return result;
    }

private:
    std::shared_ptr<qv::RecordingMessageService> service_;
    std::shared_ptr<qv::MessageService> previous_;
};

// A shown, active window with the control under test followed by a plain field, so that Tab
// moves the focus out of the control the way a user leaves it.
template <class Control>
class FocusForm {
public:
    FocusForm() : control(new Control(&window)), next(new QLineEdit(&window)) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(control);
        layout->addWidget(next);
        window.show();
        activate();
    }

    void activate() {
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }

    // Into the control as by Tab, out of it by a real Tab key press.
    void enter() { control->setFocus(Qt::TabFocusReason); }
    void leave() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    void type(const QString& text) {
        enter();
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    QWidget window;
    Control* control;
    QLineEdit* next;
};

// Runs `open` (which shows a popup menu and waits in it); `answer` gets the menu once it shows
// and must close it (choose an item or press Escape). False when no menu showed.
inline bool answerPopupMenu(const std::function<void()>& open, const std::function<void(QMenu&)>& answer) {
    bool seen = false;
    // A timer of this call only: it cannot fire later into a test that has moved on.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            seen = true;
            answer(*menu);
        }
    });
    timer.start(0);
    open();
    return seen;
}

// Item texts of a menu, "-" for a separator.
inline std::vector<std::string> menuTexts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions()) texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return texts;
}
