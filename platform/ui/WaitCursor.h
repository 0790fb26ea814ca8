// The wait cursor for the time a piece of work runs on the user-interface thread, taken down on
// every way out of the scope that shows it. Without a GUI application it does nothing.
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace qv::ui {

class WaitCursor {
public:
    WaitCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            active_ = true;
        }
    }
    ~WaitCursor() {
        if (active_) QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_ = false;
};

}  // namespace qv::ui
