// Resource numbers to Qt resource paths.
#include "quorvia/controls/ControlResources.h"

#include <QFile>
#include <QStandardPaths>

namespace qv::controls {

namespace {

// The pictures the screens name by number, as the desktop's icon theme names them.
struct ThemeIcon {
    int id;
    const char* name;
};
constexpr ThemeIcon ThemeIcons[] = {
    {269, "contact-new"},      {266, "document-new"},     {268, "edit-find"},
    {294, "document-open-recent"}, {295, "list-add"},     {296, "application-exit"},
    {239, "document-save-as"}, {237, "document-print-preview"}, {241, "edit-delete"},
    {304, "document-print"},
};

QString resourcePath(const char* folder, int id) {
    return QStringLiteral(":/quorvia/%1/%2.png").arg(QLatin1String(folder)).arg(id);
}

}  // namespace

QIcon LoadIconResource(int id) {
    const QString path = resourcePath("icons", id);
    // QIcon(path) is never null, even for a missing file: check the file first.
    if (id > 0 && QFile::exists(path)) {
        const QPixmap picture(path);
        if (!picture.isNull()) return QIcon(picture);
    }
    for (const ThemeIcon& entry : ThemeIcons) {
        if (entry.id != id) continue;
        // Without a desktop session Qt knows no theme nor where themes lie: the system's icon
        // folders and the theme install-deps brings stand in. A desktop theme without these
        // icons (a bare "hicolor") falls back to that theme too, so that no button is left bare.
        static const bool themeSet = [] {
            QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() +
                                       QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                                 QStandardPaths::LocateDirectory));
            if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("Adwaita"));
            QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
            return true;
        }();
        (void)themeSet;
        return QIcon::fromTheme(QString::fromLatin1(entry.name));
    }
    return QIcon();
}

QPixmap LoadBitmapResource(int id) {
    if (id <= 0) return QPixmap();
    return QPixmap(resourcePath("bitmaps", id));
}

}  // namespace qv::controls
