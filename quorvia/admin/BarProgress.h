// The progress of backup and restore work shown on a dialog's own progress bar.
#pragma once

#include "platform/messages/MessageService.h"

class QProgressBar;

class BarProgress : public qv::Progress {
public:
    explicit BarProgress(QProgressBar* bar);

    // The dialogs have no status line: a status text is not shown.
    void setStatus(const std::string& text) override;
    void setRange(std::int64_t total) override;
    // Moves the bar and lets it paint; the work cannot be cancelled.
    bool setPosition(std::int64_t done) override;
    bool cancelled() const override { return false; }

private:
    QProgressBar* bar_;
    std::int64_t total_ = 100;
};
