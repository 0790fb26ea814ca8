// Resource numbers to Qt resource paths.
#include "quorvia/controls/ControlResources.h"

#include <QFile>

namespace qv::controls {

namespace {

QString resourcePath(const char* folder, int id) {
    return QStringLiteral(":/quorvia/%1/%2.png").arg(QLatin1String(folder)).arg(id);
}

}  // namespace

QIcon LoadIconResource(int id) {
    const QString path = resourcePath("icons", id);
    // QIcon(path) is never null, even for a missing file: check the file first.
    if (id <= 0 || !QFile::exists(path)) return QIcon();
    const QPixmap picture(path);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

QPixmap LoadBitmapResource(int id) {
    if (id <= 0) return QPixmap();
    return QPixmap(resourcePath("bitmaps", id));
}

}  // namespace qv::controls
