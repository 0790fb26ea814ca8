// Messages for batch runs with no display: everything goes to the error stream, and every
// question takes its default button, since a batch run has no one to answer (and no input).
#pragma once

#include "platform/messages/MessageService.h"

#include <mutex>
#include <ostream>

namespace qv {

class ConsoleMessageService : public MessageService {
public:
    // Writes to std::cerr.
    ConsoleMessageService();
    // Writes to `out`, which must outlive the service and every progress it began.
    explicit ConsoleMessageService(std::ostream& out);

    // Writes "[<icon word>] <caption>: <text>"; a question adds "-> <answer> (default)".
    MessageAnswer show(const Message& message) override;
    // Writes the status and, once a range is set, the percentage done, at most every 5 percent.
    // Never reports a cancel.
    std::unique_ptr<Progress> beginProgress(const std::string& caption, bool cancellable) override;
    // Writes "<caption>: <prompt> -> \"<default>\" (default)" and gives the default answer.
    std::optional<std::string> askText(const TextQuestion& question) override;

    // The word the console writes for an icon ("Warning"); empty for none.
    static const char* iconWord(MessageIcon icon);
    // The button's name as the console writes it ("Yes").
    static const char* answerWord(MessageAnswer answer);

private:
    std::ostream& out_;
    // Engines may report from worker threads; lines must not interleave.
    std::shared_ptr<std::mutex> writeMutex_;
};

}  // namespace qv
