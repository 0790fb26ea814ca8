// The folder picker the programs share: Qt's own dialog, the same everywhere and drivable in tests.
#include "shared/ui/BrowseForFolder.h"

#include "platform/messages/MessageService.h"

#include <QDir>
#include <QFileDialog>

std::string BrowseForFolder(QWidget* owner, const std::string& title, const std::string& startFolder) {
    const QString start = startFolder.empty() ? QDir::homePath() : QString::fromStdString(startFolder);
    QFileDialog dialog(owner, QString::fromStdString(title), start);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList picked = dialog.selectedFiles();
    if (picked.isEmpty() || picked.front().isEmpty()) {
        qv::messages().inform("Could not retrieve directory!", "", qv::MessageIcon::Error);
        return {};
    }
    return picked.front().toStdString();
}
