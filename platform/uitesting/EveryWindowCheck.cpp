// Every check of the window audit in one call, for the programs' audit tests.
#include "platform/uitesting/EveryWindowCheck.h"

#include "platform/ui/WindowLayout.h"
#include "platform/uitesting/WindowAudit.h"

#include <QWidget>

namespace qv::ui {

// Runs the two-size audit first because it shows the window and ends at the opening size, whose
// laid-out widths the column and title checks then measure.
QStringList auditEveryCheck(QWidget* window, const QString& name, const QString& picture) {
    QStringList findings = auditAtOpeningAndMinimumSize(window, name, picture);
    const QString where = name + QStringLiteral(": ");
    // These findings come without the window's name; those above already start with it and the
    // size, as in "name at 640x480: ".
    for (const QString& finding : mnemonicClashes(window) + missingMnemonics(window) + columnsPastTheEdge(window)) {
        findings << where + finding;
    }
    // A widget embedded in another window has no title bar of its own.
    if (window->isWindow() && titleBarWidth(window->windowTitle()) > window->width()) {
        findings << where + QStringLiteral("title \"%1\" needs %2 px in the title bar, has %3")
                                .arg(window->windowTitle())
                                .arg(titleBarWidth(window->windowTitle()))
                                .arg(window->width());
    }
    return findings;
}

}  // namespace qv::ui
