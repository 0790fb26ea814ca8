// How the Backup Data and Restore Data dialogs name an archive the user chose, and the room
// they give a path.
#pragma once

#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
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

// Room for a whole path in the field, so the clerk reads the folder and the name it ends in.
inline void GivePathRoom(QLineEdit* field) {
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 72);
}
