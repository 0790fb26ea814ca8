// Records, at each message a dial-up call shows, the terminal windows open over a widget: the
// moment a call tells the user something is the moment its window must be up. Can throw at a
// message, as a failing call does.
#pragma once

#include "platform/testing/RecordingMessageService.h"
#include "quorvia/edi/ui/TerminalDlg.h"
#include "quorvia/edi/ui/TerminalScreen.h"

#include <QAction>
#include <QPointer>

#include <stdexcept>
#include <string>
#include <vector>

namespace editest {

class TerminalWatch : public qv::RecordingMessageService {
public:
    struct Seen {
        std::string message;
        int windows = 0;
        bool visible = false;
        bool enabled = false;
        bool connectEnabled = false;
        bool pcAnsiChecked = false;
        std::string screen;
        QPointer<CTerminalDlg> window;
    };

    explicit TerminalWatch(QWidget* opener) : opener_(opener) {}

    qv::MessageAnswer show(const qv::Message& message) override {
        Seen now;
        now.message = message.text;
        const QList<CTerminalDlg*> found = opener_->findChildren<CTerminalDlg*>();
        now.windows = static_cast<int>(found.size());
        if (!found.isEmpty()) {
            CTerminalDlg* window = found.front();
            now.window = window;
            now.visible = window->isVisible();
            now.enabled = window->isEnabled();
            now.connectEnabled = window->commandAction(CTerminalDlg::ID_CONNECT)->isEnabled();
            now.pcAnsiChecked = window->commandAction(CTerminalDlg::ID_PC_ANSI)->isChecked();
            now.screen = window->screen()->text();
        }
        seen.push_back(now);
        if (throwAtMessage) throw std::runtime_error(message.text);
        return RecordingMessageService::show(message);
    }

    std::vector<Seen> seen;
    bool throwAtMessage = false;

private:
    QWidget* opener_;
};

}  // namespace editest
