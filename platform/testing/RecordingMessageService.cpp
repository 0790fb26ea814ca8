// Recording and scripted answering for tests.
#include "platform/testing/RecordingMessageService.h"

#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace qv {

namespace {

// Compares the answer with those of button positions 0 to 2. show() uses it to catch a script that
// is out of step with the questions asked.
bool isAnswerOf(MessageButtons buttons, MessageAnswer answer) {
    for (int index = 0; index < 3; ++index) {
        if (answerForButton(buttons, index) == answer) {
            return true;
        }
    }
    return false;
}

}  // namespace

// One mutex guards all the fields, for the service and its progress objects alike. The methods
// take it once and do not call each other while holding it, since it is not recursive.
struct RecordingMessageService::State {
    mutable std::mutex mutex;
    std::vector<Message> shown;
    std::deque<MessageAnswer> script;
    // An empty queue means nothing was scripted, while a queued nullopt is a scripted cancel.
    std::deque<std::optional<std::string>> textScript;
    std::vector<TextQuestion> textQuestions;
    std::size_t unscripted = 0;
    std::vector<ProgressRecord> progress;
    // Unset means no progress ever cancels. It is read at each setPosition, so it also reaches
    // progresses that have already begun.
    std::optional<std::int64_t> cancelAt;
};

// Keeps an index instead of a reference, because beginning another progress may reallocate the
// vector. Records are never removed, so the index stays valid.
class RecordingMessageService::RecordingProgress : public Progress {
public:
    RecordingProgress(std::shared_ptr<State> state, std::size_t index)
        : state_(std::move(state)), index_(index) {}

    void setStatus(const std::string& text) override {
        std::lock_guard lock(state_->mutex);
        state_->progress[index_].statuses.push_back(text);
    }

    void setRange(std::int64_t total) override {
        std::lock_guard lock(state_->mutex);
        state_->progress[index_].total = total;
    }

    bool setPosition(std::int64_t done) override {
        std::lock_guard lock(state_->mutex);
        ProgressRecord& record = state_->progress[index_];
        record.positions.push_back(done);
        // With cancelAt 50, position 40 returns true and 50 returns false. A later 10 still
        // returns false, because the flag is never cleared.
        if (record.cancellable && state_->cancelAt && done >= *state_->cancelAt) {
            record.cancelReported = true;
        }
        return !record.cancelReported;
    }

    bool cancelled() const override {
        std::lock_guard lock(state_->mutex);
        // Reads the flag only, so it stays false until a setPosition call has reached the limit.
        return state_->progress[index_].cancelReported;
    }

private:
    std::shared_ptr<State> state_;
    std::size_t index_;
};

RecordingMessageService::RecordingMessageService() : state_(std::make_shared<State>()) {}

MessageAnswer RecordingMessageService::show(const Message& message) {
    std::lock_guard lock(state_->mutex);
    // Recorded before any answer is chosen, so the message is kept even when the script check
    // below throws.
    state_->shown.push_back(message);
    if (message.buttons == MessageButtons::Ok) {
        return MessageAnswer::Ok;
    }
    if (state_->script.empty()) {
        ++state_->unscripted;
        return answerForButton(message.buttons, message.defaultButton);
    }
    const MessageAnswer answer = state_->script.front();
    // Removed before the check, so a mismatched answer is used up and the next question gets the
    // one after it.
    state_->script.pop_front();
    if (!isAnswerOf(message.buttons, answer)) {
        throw std::logic_error("scripted answer is not a button of the question \"" + message.text + "\"");
    }
    return answer;
}

std::unique_ptr<Progress> RecordingMessageService::beginProgress(const std::string& caption, bool cancellable) {
    std::lock_guard lock(state_->mutex);
    ProgressRecord record;
    record.caption = caption;
    record.cancellable = cancellable;
    state_->progress.push_back(record);
    // The index is taken under the same lock as the push, so progresses begun in two threads
    // cannot get each other's record.
    return std::make_unique<RecordingProgress>(state_, state_->progress.size() - 1);
}

std::optional<std::string> RecordingMessageService::askText(const TextQuestion& question) {
    std::lock_guard lock(state_->mutex);
    state_->textQuestions.push_back(question);
    if (state_->textScript.empty()) {
        ++state_->unscripted;
        return question.defaultAnswer;
    }
    std::optional<std::string> answer = std::move(state_->textScript.front());
    state_->textScript.pop_front();
    return answer;
}

void RecordingMessageService::queueTextAnswer(std::optional<std::string> answer) {
    std::lock_guard lock(state_->mutex);
    state_->textScript.push_back(std::move(answer));
}

std::vector<TextQuestion> RecordingMessageService::textQuestions() const {
    std::lock_guard lock(state_->mutex);
    return state_->textQuestions;
}

void RecordingMessageService::queueAnswer(MessageAnswer answer) {
    std::lock_guard lock(state_->mutex);
    state_->script.push_back(answer);
}

void RecordingMessageService::cancelProgressAt(std::int64_t position) {
    std::lock_guard lock(state_->mutex);
    // A later call replaces the limit, but a progress that has already reported a cancel stays
    // cancelled.
    state_->cancelAt = position;
}

std::vector<Message> RecordingMessageService::shown() const {
    std::lock_guard lock(state_->mutex);
    return state_->shown;
}

std::vector<ProgressRecord> RecordingMessageService::progress() const {
    std::lock_guard lock(state_->mutex);
    return state_->progress;
}

std::size_t RecordingMessageService::unscriptedCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->unscripted;
}

std::size_t RecordingMessageService::pendingAnswers() const {
    std::lock_guard lock(state_->mutex);
    // Counts only queued button answers; text answers still waiting are not included.
    return state_->script.size();
}

}  // namespace qv
