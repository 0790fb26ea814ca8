// Runs an action when the mouse button is released over the watched widget: the claim page's
// clickable labels ("Template:", the print and export status).
#pragma once

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

class ClickWatcher : public QObject {
public:
    ClickWatcher(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) action_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};
