// Message boxes and progress windows for the windowed programs, marshalled to the GUI thread.
#include "platform/ui/QtMessageService.h"

#include "platform/ui/WindowLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QPointer>
#include <QProgressDialog>
#include <QSpacerItem>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv::ui {

namespace {

bool haveApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Runs work on the GUI thread and hands back its result or its exception. From another thread
// the caller waits: an engine's question must be answered before the engine goes on.
template <class Work>
auto onGuiThread(Work&& work) -> decltype(work()) {
    QCoreApplication* app = QCoreApplication::instance();
    // With the application gone (a progress outliving it) there is no other thread to ask.
    if (!app || QThread::currentThread() == app->thread()) {
        return work();
    }
    using Result = decltype(work());
    std::exception_ptr failure;
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            app,
            [&] {
                try {
                    work();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure) std::rethrow_exception(failure);
    } else {
        std::optional<Result> result;
        QMetaObject::invokeMethod(
            app,
            [&] {
                try {
                    result.emplace(work());
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure) std::rethrow_exception(failure);
        return std::move(*result);
    }
}

QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toStandardButton(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok: return QMessageBox::Ok;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::Retry: return QMessageBox::Retry;
    case MessageAnswer::Abort: return QMessageBox::Abort;
    case MessageAnswer::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

std::optional<MessageAnswer> toAnswer(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Abort: return MessageAnswer::Abort;
    case QMessageBox::Ignore: return MessageAnswer::Ignore;
    default: return std::nullopt;
    }
}

// The answers of a set in its own order (answerForButton knows the order).
std::vector<MessageAnswer> answersOf(MessageButtons buttons) {
    std::vector<MessageAnswer> answers;
    for (int index = 0;; ++index) {
        const MessageAnswer answer = answerForButton(buttons, index);
        if (index > 0 && answer == answers.front()) break;  // past the end: the first again
        answers.push_back(answer);
    }
    return answers;
}

MessageAnswer escapeAnswer(MessageButtons buttons) {
    const std::vector<MessageAnswer> answers = answersOf(buttons);
    for (MessageAnswer preferred : {MessageAnswer::Cancel, MessageAnswer::No, MessageAnswer::Abort}) {
        if (std::find(answers.begin(), answers.end(), preferred) != answers.end()) return preferred;
    }
    return answers.front();
}

// A progress window that only a cancellable piece of work lets the user close.
class ProgressWindow : public QProgressDialog {
public:
    ProgressWindow(bool cancellable, std::shared_ptr<std::atomic<bool>> cancelRequested, QWidget* parent)
        : QProgressDialog(parent), cancellable_(cancellable), cancelRequested_(std::move(cancelRequested)) {
        if (cancellable_) {
            connect(this, &QProgressDialog::canceled, this, [this] { *cancelRequested_ = true; });
        }
    }

    // Escape.
    void reject() override {
        if (!cancellable_) return;
        *cancelRequested_ = true;
        cancel();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        if (!cancellable_) {
            event->ignore();
            return;
        }
        QProgressDialog::closeEvent(event);
    }

private:
    const bool cancellable_;
    // Read by the worker thread that reports the progress.
    const std::shared_ptr<std::atomic<bool>> cancelRequested_;
};

class QtProgress : public Progress {
public:
    QtProgress(const std::string& caption, bool cancellable) {
        onGuiThread([&] {
            auto* window = new ProgressWindow(cancellable, cancelRequested_, QApplication::activeWindow());
            window->setWindowTitle(QString::fromStdString(caption));
            window->setWindowModality(Qt::ApplicationModal);
            window->setAutoReset(false);
            window->setAutoClose(false);
            window->setMinimumDuration(0);
            if (!cancellable) window->setCancelButton(nullptr);
            window->setRange(0, 0);  // busy until the work knows its size
            window->show();
            window_ = window;
        });
    }

    ~QtProgress() override {
        onGuiThread([&] { delete window_.data(); });
    }

    void setStatus(const std::string& text) override {
        onGuiThread([&] {
            if (window_) window_->setLabelText(QString::fromStdString(text));
        });
    }

    void setRange(std::int64_t total) override {
        total_ = std::max<std::int64_t>(total, 0);
        // The window counts in int; larger totals are shown in proportion.
        scale_ = total_ > INT_MAX ? total_ / INT_MAX + 1 : 1;
        onGuiThread([&] {
            if (window_) window_->setRange(0, static_cast<int>(total_ / scale_));
        });
    }

    bool setPosition(std::int64_t done) override {
        if (cancelled()) return false;
        const std::int64_t clamped = std::clamp<std::int64_t>(done, 0, total_);
        onGuiThread([&] {
            // Pending events (a click on Cancel, the repaint) run here; a modal progress
            // window's setValue runs them itself.
            if (window_ && total_ > 0) {
                window_->setValue(static_cast<int>(clamped / scale_));
            } else {
                QCoreApplication::processEvents();
            }
        });
        return !cancelled();
    }

    bool cancelled() const override { return cancelRequested_->load(); }

private:
    const std::shared_ptr<std::atomic<bool>> cancelRequested_ = std::make_shared<std::atomic<bool>>(false);
    // Touched only on the GUI thread; null once the window's parent took it down.
    QPointer<ProgressWindow> window_;
    std::int64_t total_ = 0;
    std::int64_t scale_ = 1;
};

// A box only as wide as a short text ("Import Complete.") would have its caption cut in the
// title bar.
void keepCaptionWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const int needed = titleBarWidth(box.windowTitle());
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

QtMessageService::QtMessageService() {
    if (!haveApplication()) {
        throw std::logic_error("QtMessageService needs a QApplication");
    }
}

std::unique_ptr<QMessageBox> QtMessageService::createBox(const Message& message, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QString::fromStdString(message.caption));
    // Message texts carry names and paths from data: never read them as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(message.text));
    box->setIcon(toQtIcon(message.icon));
    QMessageBox::StandardButtons buttons;
    for (MessageAnswer answer : answersOf(message.buttons)) {
        buttons |= toStandardButton(answer);
    }
    box->setStandardButtons(buttons);
    box->setDefaultButton(toStandardButton(answerForButton(message.buttons, message.defaultButton)));
    box->setEscapeButton(toStandardButton(escapeAnswer(message.buttons)));
    keepCaptionWhole(*box);
    return box;
}

MessageAnswer QtMessageService::show(const Message& message) {
    if (!haveApplication()) {
        return console_.show(message);
    }
    return onGuiThread([&] {
        std::unique_ptr<QMessageBox> box = createBox(message, QApplication::activeWindow());
        box->exec();
        if (QAbstractButton* clicked = box->clickedButton()) {
            if (std::optional<MessageAnswer> answer = toAnswer(box->standardButton(clicked))) {
                return *answer;
            }
        }
        return escapeAnswer(message.buttons);
    });
}

std::optional<std::string> QtMessageService::askText(const TextQuestion& question) {
    if (!haveApplication()) {
        return console_.askText(question);
    }
    return onGuiThread([&]() -> std::optional<std::string> {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(QString::fromStdString(question.caption));
        dialog.setLabelText(QString::fromStdString(question.prompt));
        dialog.setTextValue(QString::fromStdString(question.defaultAnswer));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.textValue().toStdString();
    });
}

std::unique_ptr<Progress> QtMessageService::beginProgress(const std::string& caption, bool cancellable) {
    if (!haveApplication()) {
        return console_.beginProgress(caption, cancellable);
    }
    return std::make_unique<QtProgress>(caption, cancellable);
}

}  // namespace qv::ui
