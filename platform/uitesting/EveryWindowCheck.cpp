// Every check of the window audit in one call, for the programs' audit tests.
#include "platform/uitesting/EveryWindowCheck.h"

#include "platform/uitesting/WindowAudit.h"

namespace qv::ui {

QStringList auditEveryCheck(QWidget* window, const QString& name, const QString& picture) {
    QStringList findings = auditAtOpeningAndMinimumSize(window, name, picture);
    const QString where = name + QStringLiteral(": ");
    for (const QString& finding : mnemonicClashes(window) + missingMnemonics(window) + columnsPastTheEdge(window)) {
        findings << where + finding;
    }
    return findings;
}

}  // namespace qv::ui
