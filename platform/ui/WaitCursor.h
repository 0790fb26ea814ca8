// The wait cursor for the time a piece of work runs on the user-interface thread, taken down on
// every way out of the scope that shows it.
#pragma once

#include <QGuiApplication>

namespace qv::ui {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace qv::ui
