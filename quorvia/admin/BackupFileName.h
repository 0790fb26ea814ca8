// How the Backup Data and Restore Data dialogs name an archive the user chose.
#pragma once

#include <QFileInfo>
#include <QString>

inline constexpr const char* BackupFileFilter = "Backup Files (*.zip)";

inline bool HasZipExtension(const QString& name) {
    return name.right(4).compare(QStringLiteral(".zip"), Qt::CaseInsensitive) == 0;
}

// The chosen folder and file title with ".zip". A name that already ends in ".zip" in any
// case is kept as it is: on this file system "DATA.ZIP" and "DATA.zip" are two files.
inline QString ZipFileNameOf(const QString& chosen) {
    if (HasZipExtension(chosen)) return chosen;
    const QFileInfo info(chosen);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".zip");
}
