// The message service of the windowed programs: real message boxes and progress windows.
// Engines may call it from worker threads; every window is made and shown on the GUI thread.
#pragma once

#include "platform/messages/ConsoleMessageService.h"
#include "platform/messages/MessageService.h"

#include <QMessageBox>
#include <memory>

class QWidget;

namespace qv::ui {

class QtMessageService : public MessageService {
public:
    // Needs a QApplication; std::logic_error without one.
    QtMessageService();

    // A modal QMessageBox over the active window, with the set's buttons, its icon and the
    // default button at message.defaultButton (the first for an index out of range).
    // Called from another thread it waits for the GUI thread to show the box and for the answer;
    // the GUI thread must therefore not be blocked waiting for the caller at that time.
    // Once the application is gone the message goes to the console.
    MessageAnswer show(const Message& message) override;
    // A modal QProgressDialog captioned `caption`, shown at once and closed when the returned
    // object is destroyed; with a Cancel button only when cancellable.
    std::unique_ptr<Progress> beginProgress(const std::string& caption, bool cancellable) override;
    // A modal QInputDialog with the prompt, the caption and the default answer filled in;
    // nullopt when cancelled. Without an application the console answers.
    std::optional<std::string> askText(const TextQuestion& question) override;

    // The box show() runs, not yet shown: the seam through which tests check what the user
    // would see without waiting for an answer. Texts are plain text, never markup. Escape
    // (and closing the window) gives Cancel where the set has it, else No, Abort or OK.
    static std::unique_ptr<QMessageBox> createBox(const Message& message, QWidget* parent = nullptr);

private:
    ConsoleMessageService console_;
};

}  // namespace qv::ui
