// The one Qt application of a benchmark that shows windows.
#pragma once

#include <QApplication>

#include <string>

namespace qv::bench {

// Made on first use, after the run's folders are private (they choose the offscreen platform).
// Never deleted: at exit Qt's own statics may already be gone, and deleting the application after
// them crashes the run's last step; the process ends anyway.
inline QApplication& application(const char* name) {
    static std::string program = name;
    static int argc = 1;
    static char* argv[] = {program.data(), nullptr};
    static QApplication* made = new QApplication(argc, argv);
    return *made;
}

}  // namespace qv::bench
