// Console messages and progress for batch runs.
#include "platform/messages/ConsoleMessageService.h"

#include <iostream>

namespace qv {

namespace {

// A few lines per long job are enough in a log; one per record would drown it.
constexpr int PercentStep = 5;

// A plain OK box has a single possible answer, so show() adds the chosen default only for the
// other button sets.
bool isQuestion(MessageButtons buttons) {
    return buttons != MessageButtons::Ok;
}

// Holds the stream by reference but shares ownership of the mutex with the service that began it.
// Progress lines and messages therefore take the same lock, and the lock stays valid even if the
// progress outlives the service; the stream has no such protection.
class ConsoleProgress : public Progress {
public:
    ConsoleProgress(std::ostream& out, std::shared_ptr<std::mutex> writeMutex, std::string caption)
        : out_(out), writeMutex_(std::move(writeMutex)), caption_(std::move(caption)) {}

    // The status is written at once and also kept, because later percentages are written behind
    // it, as in "Reading 5%".
    void setStatus(const std::string& text) override {
        status_ = text;
        write(status_);
    }

    void setRange(std::int64_t total) override {
        total_ = total;
        // One step below zero lets the first position pass the test in setPosition() even at 0
        // percent, since 0 >= -5 + 5. A new range thus starts its percentages afresh.
        lastPercent_ = -PercentStep;
    }

    bool setPosition(std::int64_t done) override {
        // Without a range there is nothing to divide by, so positions are accepted silently.
        if (total_ <= 0) {
            return true;
        }
        int percent = 0;
        // A position past the total counts as 100 and a negative one as 0, so the percentage stays
        // within 0 to 100.
        if (done >= total_) {
            percent = 100;
        } else if (done > 0) {
            // Multiplying as double keeps a large position from overflowing the 64-bit integer.
            // The cast truncates: 999 of 1000 gives 99, so 100 appears only at the end.
            percent = static_cast<int>(static_cast<double>(done) * 100.0 / static_cast<double>(total_));
        }
        // The step counts from the last percentage written: with a total of 3 the lines are 33, 66
        // and 100. The second condition writes 100 even when it follows 98, and keeps a repeated
        // final position from writing it again.
        if (percent >= lastPercent_ + PercentStep || (percent == 100 && lastPercent_ != 100)) {
            lastPercent_ = percent;
            write(status_.empty() ? std::to_string(percent) + "%"
                                  : status_ + " " + std::to_string(percent) + "%");
        }
        return true;
    }

    bool cancelled() const override { return false; }

private:
    void write(const std::string& text) {
        std::lock_guard lock(*writeMutex_);
        if (caption_.empty()) {
            out_ << text << '\n';
        } else {
            out_ << caption_ << ": " << text << '\n';
        }
        // Flushing line by line keeps a log current while a long job is still running.
        out_.flush();
    }

    std::ostream& out_;
    std::shared_ptr<std::mutex> writeMutex_;
    std::string caption_;
    std::string status_;
    std::int64_t total_ = 0;
    int lastPercent_ = -PercentStep;
};

}  // namespace

ConsoleMessageService::ConsoleMessageService() : ConsoleMessageService(std::cerr) {}

ConsoleMessageService::ConsoleMessageService(std::ostream& out)
    : out_(out), writeMutex_(std::make_shared<std::mutex>()) {}

MessageAnswer ConsoleMessageService::show(const Message& message) {
    // The answer is settled before anything is written, so the line names the same answer the
    // caller gets.
    const MessageAnswer answer = answerForButton(message.buttons, message.defaultButton);
    std::string line;
    // The word is dereferenced here, so iconWord() must return an empty string, never null, for an
    // icon without a word.
    if (const char* word = iconWord(message.icon); *word != '\0') {
        line += "[";
        line += word;
        line += "] ";
    }
    if (!message.caption.empty()) {
        line += message.caption + ": ";
    }
    line += message.text;
    if (isQuestion(message.buttons)) {
        line += " -> ";
        line += answerWord(answer);
        line += " (default)";
    }
    // The line is built before locking, so other threads wait only for the write itself.
    std::lock_guard lock(*writeMutex_);
    out_ << line << '\n';
    out_.flush();
    return answer;
}

// The cancellable flag is left unnamed because it changes nothing here: the progress never reports
// a cancel.
std::unique_ptr<Progress> ConsoleMessageService::beginProgress(const std::string& caption, bool) {
    return std::make_unique<ConsoleProgress>(out_, writeMutex_, caption);
}

std::optional<std::string> ConsoleMessageService::askText(const TextQuestion& question) {
    std::string line;
    if (!question.caption.empty()) line += question.caption + ": ";
    line += question.prompt + " -> \"" + question.defaultAnswer + "\" (default)";
    std::lock_guard lock(*writeMutex_);
    out_ << line << '\n';
    out_.flush();
    // The result always holds a value, so a caller never sees a cancelled question from the
    // console.
    return question.defaultAnswer;
}

const char* ConsoleMessageService::iconWord(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None: return "";
    case MessageIcon::Information: return "Information";
    case MessageIcon::Warning: return "Warning";
    case MessageIcon::Error: return "Error";
    case MessageIcon::Question: return "Question";
    }
    return "";
}

const char* ConsoleMessageService::answerWord(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok: return "OK";
    case MessageAnswer::Cancel: return "Cancel";
    case MessageAnswer::Yes: return "Yes";
    case MessageAnswer::No: return "No";
    case MessageAnswer::Retry: return "Retry";
    case MessageAnswer::Abort: return "Abort";
    case MessageAnswer::Ignore: return "Ignore";
    }
    return "";
}

}  // namespace qv
