// The process-wide message service and the shortcuts every engine uses to tell and ask.
#include "platform/messages/MessageService.h"

#include "platform/messages/ConsoleMessageService.h"

#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace qv {

namespace {

// Keeps the one service the whole process talks through and turns short calls into full messages
// for it. Callers fetch the service with messages(), which falls back to the console, and the
// shortcuts fill a Message and pass it to the virtual show(). The slot's mutex guards only the
// choice of service, not the calls made on it, so a call may still be running on a service that
// has just been replaced. Button sets and caught exceptions are mapped to answers and numbers by
// plain functions that share no state.
struct ServiceSlot {
    std::mutex mutex;
    // Null until the first messages() or installMessageService() call, and never null after that.
    std::shared_ptr<MessageService> current;
    // messages() hands out a reference; a service replaced while another thread is still
    // inside one of its calls must not die under it, so every service ever installed lives on.
    std::vector<std::shared_ptr<MessageService>> retired;
};

ServiceSlot& slot() {
    // A function-local static is built on first use, and only once even with several threads, so
    // the slot is ready for callers that run during static initialization too.
    static ServiceSlot instance;
    return instance;
}

std::shared_ptr<MessageService> consoleService() {
    // The static pointer keeps this one console alive, which is why messages() can make it current
    // without adding it to the retired list.
    static const std::shared_ptr<MessageService> console = std::make_shared<ConsoleMessageService>();
    return console;
}

}  // namespace

void MessageService::inform(const std::string& text, const std::string& caption, MessageIcon icon) {
    Message message;
    message.text = text;
    message.caption = caption;
    message.buttons = MessageButtons::Ok;
    message.icon = icon;
    show(message);
}

bool MessageService::askYesNo(const std::string& text, const std::string& caption, bool defaultYes) {
    Message message;
    message.text = text;
    message.caption = caption;
    message.buttons = MessageButtons::YesNo;
    message.icon = MessageIcon::Question;
    // The index follows the YesNo set in answerForButton(): 0 is Yes and 1 is No.
    message.defaultButton = defaultYes ? 0 : 1;
    // Any answer other than Yes counts as a no.
    return show(message) == MessageAnswer::Yes;
}

// Fallback for services that do not override it: the default answer, never nullopt.
std::optional<std::string> MessageService::askText(const TextQuestion& question) {
    return question.defaultAnswer;
}

MessageService& messages() {
    ServiceSlot& s = slot();
    std::lock_guard lock(s.mutex);
    if (!s.current) {
        s.current = consoleService();
    }
    // The lock ends with this return while the caller goes on using the reference. That holds
    // because installed services are never released from the slot.
    return *s.current;
}

std::shared_ptr<MessageService> installMessageService(std::shared_ptr<MessageService> service) {
    if (!service) {
        service = consoleService();
    }
    ServiceSlot& s = slot();
    std::lock_guard lock(s.mutex);
    // If nothing was installed yet, the console is reported as the earlier service, so the caller
    // always gets a non-null pointer to restore.
    std::shared_ptr<MessageService> previous = s.current ? s.current : consoleService();
    // The copy must be stored before the move below, which leaves the parameter empty. The list
    // grows by one entry with each installation, even when the same service is installed again.
    s.retired.push_back(service);
    s.current = std::move(service);
    return previous;
}

// Each array lists its answers in button order, and the index picks from it: YesNoCancel with 2
// gives Cancel, while YesNo with 2 is out of range and gives Yes. Reordering an array changes what
// existing defaultButton values mean.
MessageAnswer answerForButton(MessageButtons buttons, int index) {
    static constexpr MessageAnswer ok[] = {MessageAnswer::Ok};
    static constexpr MessageAnswer okCancel[] = {MessageAnswer::Ok, MessageAnswer::Cancel};
    static constexpr MessageAnswer yesNo[] = {MessageAnswer::Yes, MessageAnswer::No};
    static constexpr MessageAnswer yesNoCancel[] = {MessageAnswer::Yes, MessageAnswer::No,
                                                    MessageAnswer::Cancel};
    static constexpr MessageAnswer retryCancel[] = {MessageAnswer::Retry, MessageAnswer::Cancel};
    static constexpr MessageAnswer abortRetryIgnore[] = {MessageAnswer::Abort, MessageAnswer::Retry,
                                                         MessageAnswer::Ignore};
    // These starting values also cover a value that matches no case, which is then treated as a
    // plain OK.
    const MessageAnswer* set = ok;
    int size = 1;
    switch (buttons) {
    case MessageButtons::Ok: set = ok; size = 1; break;
    case MessageButtons::OkCancel: set = okCancel; size = 2; break;
    case MessageButtons::YesNo: set = yesNo; size = 2; break;
    case MessageButtons::YesNoCancel: set = yesNoCancel; size = 3; break;
    case MessageButtons::RetryCancel: set = retryCancel; size = 2; break;
    case MessageButtons::AbortRetryIgnore: set = abortRetryIgnore; size = 3; break;
    }
    if (index < 0 || index >= size) {
        index = 0;
    }
    return set[index];
}

int errorNumber(const std::exception& error) {
    // Classes derived from std::system_error, such as std::filesystem::filesystem_error, match
    // here as well and give their own code.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        return system->code().value();
    }
    if (dynamic_cast<const std::bad_alloc*>(&error)) {
        return 7;
    }
    if (dynamic_cast<const std::out_of_range*>(&error)) {
        return 9;
    }
    if (dynamic_cast<const std::overflow_error*>(&error)) {
        return 6;
    }
    return 5;
}

// Sends the message to whichever service is current. The icon stays None, so the console writes no
// bracketed word: an std::out_of_range("position 4") in "Value" becomes "Value: Error: 9. position
// 4".
void showMemberError(const std::string& memberName, const std::exception& error) {
    Message message;
    message.text = "Error: " + std::to_string(errorNumber(error)) + ". " + error.what();
    message.caption = memberName;
    messages().show(message);
}

}  // namespace qv
