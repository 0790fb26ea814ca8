// The message service of tests: records everything shown and answers questions from a
// script the test queues, so a test can assert exactly what the user would have seen.
#pragma once

#include "platform/messages/MessageService.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// What one progress reported, in order.
struct ProgressRecord {
    std::string caption;
    bool cancellable = false;
    std::vector<std::string> statuses;
    std::int64_t total = 0;
    std::vector<std::int64_t> positions;
    bool cancelReported = false;
};

class RecordingMessageService : public MessageService {
public:
    RecordingMessageService();

    // Records the message. A question (any buttons but a lone OK) takes the next scripted
    // answer; std::logic_error when that answer is not one of its buttons (the test and the code
    // disagree). With an empty script it takes the default button and counts as unscripted.
    // A plain OK message neither takes a scripted answer nor counts.
    MessageAnswer show(const Message& message) override;
    std::unique_ptr<Progress> beginProgress(const std::string& caption, bool cancellable) override;
    // Records the question and gives the next scripted text answer (nullopt: cancelled); with
    // none scripted it gives the default answer and counts as unscripted.
    std::optional<std::string> askText(const TextQuestion& question) override;

    // Appends an answer for the next question.
    void queueAnswer(MessageAnswer answer);
    // Appends the answer for the next text question; nullopt cancels it.
    void queueTextAnswer(std::optional<std::string> answer);
    // A cancellable progress (begun before or after this call) reports a cancel once a position
    // at or beyond `position` is set, as a user pressing Cancel would; others never cancel.
    void cancelProgressAt(std::int64_t position);

    // Copies, so a test may read them while the code under test still runs in another thread.
    std::vector<Message> shown() const;
    std::vector<TextQuestion> textQuestions() const;
    std::vector<ProgressRecord> progress() const;
    std::size_t unscriptedCount() const;
    std::size_t pendingAnswers() const;

private:
    struct State;
    class RecordingProgress;
    // Shared with the progress objects, which may outlive the service in a careless test.
    std::shared_ptr<State> state_;
};

}  // namespace qv
