// The one way a code and its words read as one text.
#include "platform/ui/CodeWords.h"

namespace qv::ui {

QString codeWithWords(const QStringList& texts) {
    QStringList parts;
    for (const QString& text : texts) {
        if (const QString part = text.trimmed(); !part.isEmpty()) parts << part;
    }
    return parts.join(QStringLiteral(" - "));
}

}  // namespace qv::ui
