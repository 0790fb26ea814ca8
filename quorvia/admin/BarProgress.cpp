// A dialog's progress bar as the progress of engine work that runs on the GUI thread.
#include "quorvia/admin/BarProgress.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>

BarProgress::BarProgress(QProgressBar* bar) : bar_(bar) {}

void BarProgress::setStatus(const std::string&) {}

void BarProgress::setRange(std::int64_t total) {
    total_ = std::max<std::int64_t>(total, 1);
    bar_->setRange(0, 100);
}

bool BarProgress::setPosition(std::int64_t done) {
    const auto percent = static_cast<int>(std::clamp<std::int64_t>(done * 100 / total_, 0, 100));
    if (percent != bar_->value()) {
        bar_->setValue(percent);
        // The work runs on this thread: without this the bar would only move when it ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}
