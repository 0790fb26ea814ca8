// Runs an action when the left mouse button is released over the watched widget: the claim
// page's clickable labels ("Template:", the claim number, the print and export status), since a
// label has no click signal of its own.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QObject>

#include <functional>
#include <utility>

class ClickWatcher : public QObject {
public:
    ClickWatcher(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            action_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};
