// Captions and failure reports of the analyzer's windows.
#include "ediscope/ui/WindowSupport.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/modOptions.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWidget>

#include <cerrno>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ediscope::ui {

// Gives the windows their common services: captions, failure messages, check box states, modal
// display, private files and the settings object. The two error functions differ only in the
// caption they pass to showTitled, which hands the message to the message service. The functions
// keep no state of their own here; the settings object belongs to modOptions.
QString releaseCaption(const std::string& base) {
    return qv::ui::q(base + " - Version " + std::to_string(VersionMajor) + " Release " + std::to_string(VersionRevision));
}

namespace {

void showTitled(const std::string& text, const std::string& caption) {
    qv::Message message;
    message.text = text;
    message.caption = caption;
    qv::messages().show(message);
}

}  // namespace

void showHandlerError(const std::string& prefix, const std::exception& error) {
    showTitled(prefix + error.what(), ProgramVersionTitle());
}

void showReleaseTitledError(const std::string& prefix, const std::exception& error) {
    showTitled(prefix + error.what(), releaseCaption("EDI Ediscope").toStdString());
}

// Any character other than 1 or 2 reads as clear.
Qt::CheckState checkStateFromStored(char stored) {
    if (stored == '1') return Qt::Checked;
    if (stored == '2') return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

std::string storedCheckState(Qt::CheckState state) {
    if (state == Qt::Checked) return "1";
    if (state == Qt::PartiallyChecked) return "2";
    return "0";
}

int execWithNormalCursor(QDialog& dialog) {
    int waits = 0;
    // Override cursors form a stack, so each is taken off and counted. Two wait cursors before the
    // dialog are two again afterwards, which keeps the callers' own restore calls in balance.
    while (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
        ++waits;
    }
    const int result = dialog.exec();
    for (int i = 0; i < waits; ++i) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return result;
}

void writeOwnerOnlyFile(const std::string& path, const std::string& bytes) {
    // The mode given here applies only when the file is created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // A link in the file's place could lead to another account's file: never written through.
        const int error = errno;
        throw std::system_error(error, std::generic_category(),
                                "Cannot write " + path + (error == ELOOP ? " (a symbolic link is not followed)" : ""));
    }
    // A file that was there keeps its mode through O_TRUNC: make it owner-only too.
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from the count reached; an
        // interrupted call is simply repeated. Empty bytes skip the loop and leave an empty file.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<std::size_t>(n);
    }
    const int error = errno;
    if (::close(fd) != 0 && ok) ok = false;
    if (!ok) throw std::system_error(error, std::generic_category(), "Cannot write " + path);
}

CProgramSettings& programSettings() {
    if (!modOptions::ProgramSettings()) modOptions::CreateProgramSettings();
    const std::shared_ptr<CProgramSettings> object = modOptions::ProgramSettings();
    if (!object) throw std::runtime_error("The program's settings could not be opened.");
    // The local shared pointer ends here, so the reference holds only as long as modOptions keeps
    // the object.
    return *object;
}

QWidget* dialogOwner() {
    // An open modal dialog comes first, so that a second dialog stacks over it and not behind it.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

}  // namespace ediscope::ui
