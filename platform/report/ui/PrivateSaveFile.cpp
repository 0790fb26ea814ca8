// Writes a file of patient data through an owner-only temporary renamed over the target only when whole.
#include "platform/report/ui/PrivateSaveFile.h"

#include "platform/db/PrivateWrite.h"

#include <unistd.h>

#include <cerrno>

namespace qv::report {

PrivateSaveFile::PrivateSaveFile(const QString& target) : target_(target) {}

PrivateSaveFile::~PrivateSaveFile() {
    // An object destroyed without commit() drops its temporary here, so a caller can return early
    // on failure; after commit() pending_ is already null and this does nothing.
    cancelWriting();
}

bool PrivateSaveFile::open(OpenMode mode) {
    // The mode must equal WriteOnly exactly, so a combination such as WriteOnly | Append is
    // refused too.
    if (isOpen() || mode != QIODevice::WriteOnly) {
        setErrorString(QStringLiteral("the file can only be opened once, for writing"));
        return false;
    }
    const std::filesystem::path target = target_.toStdString();
    // For a target named report.pdf the name parts are ".report.pdf." and ".part".
    pending_ = std::make_unique<PendingPrivateFile>(target, "." + target.filename().string() + ".", ".part");
    if (pending_->error() != 0) {
        setErrorString(QString::fromStdString(privateWriteProblem(pending_->error())));
        pending_.reset();
        return false;
    }
    // DontCloseHandle leaves the descriptor with pending_, which still needs it for sync() after
    // QFile has closed.
    if (!QFile::open(pending_->descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        pending_.reset();
        return false;
    }
    return true;
}

bool PrivateSaveFile::commit() {
    if (!pending_ || !isOpen()) {
        setErrorString(QStringLiteral("the file is not open"));
        return false;
    }
    if (!flush()) {
        // QFile's own text says why the bytes did not reach the file.
        const QString why = errorString();
        // Closing clears QFile's error text, which is why it was copied first and is set again
        // afterwards.
        cancelWriting();
        setErrorString(why);
        return false;
    }
    // The order matters: QFile lets go, the bytes are synced, and only then does the file take the
    // target's name. A failed sync skips install(), leaving the old target in place.
    close();
    int error = pending_->sync();
    if (error == 0) error = pending_->install();
    pending_.reset();
    if (error != 0) {
        setErrorString(QString::fromStdString(privateWriteProblem(error)));
        return false;
    }
    return true;
}

void PrivateSaveFile::cancelWriting() {
    if (isOpen()) close();
    pending_.reset();
}

std::string PreparePrintFile(const QString& outputFileName) {
    if (outputFileName.isEmpty()) return {};
    const int descriptor = openPrivateAppend(outputFileName.toStdString());
    if (descriptor < 0) {
        return "Nothing was printed to " + outputFileName.toStdString() + ": " + privateWriteProblem(errno) + ".";
    }
    ::close(descriptor);
    return {};
}

}  // namespace qv::report
