// How engines tell and ask the user, with no window system of their own.
// The program installs one service at start-up: real dialogs in a windowed program,
// the console in a batch run, a scripted recorder in tests.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace qv {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message {
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // Index into the buttons of the set (0 = first), the answer a plain Enter gives.
    int defaultButton = 0;
};

// A question answered with a line of text (an input box).
struct TextQuestion {
    std::string prompt;
    std::string caption;
    std::string defaultAnswer;
};

// A long piece of work shown to the user; cancellable where the work allows it.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void setStatus(const std::string& text) = 0;
    virtual void setRange(std::int64_t total) = 0;
    // Returns false once the user asked to cancel.
    virtual bool setPosition(std::int64_t done) = 0;
    virtual bool cancelled() const = 0;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(const Message& message) = 0;
    virtual std::unique_ptr<Progress> beginProgress(const std::string& caption, bool cancellable) = 0;
    // The text the user entered, or nullopt when the question was cancelled. A service that has
    // nobody to ask gives the default answer, as a batch run does with every question.
    virtual std::optional<std::string> askText(const TextQuestion& question);

    // Shortcuts for the common cases.
    void inform(const std::string& text, const std::string& caption,
                MessageIcon icon = MessageIcon::Information);
    bool askYesNo(const std::string& text, const std::string& caption, bool defaultYes = true);
};

// The service of this process. Until a program installs one, messages go to the console.
MessageService& messages();
// Installs a service and returns the one it replaced (tests restore it). A null service puts
// the console back. Safe from any thread: a replaced service stays alive for calls in flight.
std::shared_ptr<MessageService> installMessageService(std::shared_ptr<MessageService> service);

// The answer a set of buttons gives for its button at the index (0-based); the first
// button for an index out of range.
MessageAnswer answerForButton(MessageButtons buttons, int index);

// The number shown in "Error: <number>. <description>" for a caught failure: the system's
// code of a std::system_error, 6 for an overflow, 7 for exhausted memory, 9 for an index out
// of range, else 5 (the classic run-time error numbers).
int errorNumber(const std::exception& error);
// How the shared classes report a failure they handle themselves: "Error: <number>. <description>"
// with an OK button, titled with the member's name (for example "Parse").
void showMemberError(const std::string& memberName, const std::exception& error);

}  // namespace qv
