// QSaveFile's way of writing (a temporary beside the target, renamed over it only when whole)
// for files of patient data: the temporary is owner-only from its first byte, whatever the
// umask, and a symbolic link in the target's place is refused instead of replaced. Qt's own
// QSaveFile and QPdfWriter create their files readable by every account.
#pragma once

#include "platform/db/PrivateFile.h"

#include <QFile>
#include <QString>

#include <memory>
#include <string>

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

// When the user chose to print into a file, Qt's printer creates it readable by every account;
// made beforehand (empty, owner-only) the file keeps that mode when the printer opens and
// truncates it. "" when there is nothing to do or the file is ready, else why it cannot be used
// (a symbolic link, another account's file), in words that can be shown as they stand.
std::string PreparePrintFile(const QString& outputFileName);

}  // namespace qv::report
