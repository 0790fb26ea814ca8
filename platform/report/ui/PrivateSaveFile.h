// QSaveFile's way of writing (a temporary beside the target, renamed over it only when whole)
// for files of patient data: the temporary is owner-only from its first byte, whatever the
// umask, and a symbolic link in the target's place is refused instead of replaced. Qt's own
// QSaveFile and QPdfWriter create their files readable by every account.
#pragma once

#include "platform/db/PrivateFile.h"

#include <QFile>
#include <QString>

#include <memory>

namespace qv::report {

class PrivateSaveFile : public QFile {
public:
    explicit PrivateSaveFile(const QString& target);
    ~PrivateSaveFile() override;

    // Only QIODevice::WriteOnly; false with errorString() set when the temporary cannot be made.
    bool open(OpenMode mode) override;
    // Flushes, syncs and renames the temporary over the target; false with errorString() set.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancelWriting();

private:
    QString target_;
    std::unique_ptr<PendingPrivateFile> pending_;
};

}  // namespace qv::report
