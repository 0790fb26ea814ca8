// Portava's routines that need the window system: waiting with the windows live, and the folder picker.
#include "portava/ui/UiUtilities.h"

#include "shared/ui/BrowseForFolder.h"

#include <QCoreApplication>
#include <QPushButton>

#include <ctime>

namespace Utilities {

void WaitSeconds(int seconds) {
    const std::time_t target = std::time(nullptr) + seconds;
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    } while (std::time(nullptr) < target);
}

}  // namespace Utilities

namespace portava::ui {

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace portava::ui

namespace modShellFileDisk {

std::string BrowseForFolder(QWidget* owner, const std::string& title, const std::string& defaultFolder) {
    std::string picked = ::BrowseForFolder(owner, title, defaultFolder);
    return picked.empty() ? defaultFolder : picked;
}

}  // namespace modShellFileDisk
