// The open and save file dialogs with the properties the programs set.
#include "shared/ui/FileDialog.h"

#include "platform/messages/MessageService.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

QStringList CFileDialog::NameFilters(const std::string& filter) {
    QStringList filters;
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // A description usually repeats its patterns in brackets; Qt reads them from there.
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // On Windows "*.*" matches names without a dot too.
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

bool CFileDialog::Show(bool open) {
    try {
        if (FileName.size() > static_cast<std::size_t>(std::max<std::int16_t>(MaxFileSize, 0)) ||
            FileTitle.size() > static_cast<std::size_t>(std::max<std::int16_t>(MaxFileSize, 0))) {
            throw std::length_error("The file name is longer than the dialog takes.");
        }
        QFileDialog dialog(hWndParent, QString::fromStdString(DialogTitle), QString::fromStdString(InitialDir));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        if (Flags & AllowMultiSelect) {
            dialog.setFileMode(QFileDialog::ExistingFiles);
        } else {
            dialog.setFileMode((Flags & FileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        }
        if (!open && !(Flags & OverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        QString suffix = QString::fromStdString(DefaultExt);
        if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
        const QStringList filters = NameFilters(Filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            const int index = FilterIndex >= 1 && FilterIndex <= filters.size() ? FilterIndex - 1 : 0;
            dialog.selectNameFilter(filters[index]);
        }
        if (!FileName.empty()) dialog.selectFile(QString::fromStdString(FileName));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;

        const QStringList chosen = dialog.selectedFiles();
        if (chosen.size() == 1) {
            FileName = chosen.front().toStdString();
            FileTitle = QFileInfo(chosen.front()).fileName().toStdString();
        } else {
            // Several files: the folder, then the names, separated by blanks.
            QStringList parts{QFileInfo(chosen.front()).absolutePath()};
            for (const QString& file : chosen) parts << QFileInfo(file).fileName();
            FileName = parts.join(QLatin1Char(' ')).toStdString();
            FileTitle.clear();
        }
        return true;
    } catch (const std::exception& error) {
        qv::showMemberError("Show", error);
        return false;
    }
}

std::string CFileDialog::TrimNulls(const std::string& text) {
    std::size_t p = text.find('\0');
    while (p != std::string::npos) {
        if (p + 2 < text.size() && text[p + 1] == '\0') break;
        p = text.find('\0', p + 1);
    }
    if (p == std::string::npos) return text;
    std::string out = text.substr(0, p);
    for (char& c : out) {
        if (c == '\0') c = ' ';
    }
    return out;
}
