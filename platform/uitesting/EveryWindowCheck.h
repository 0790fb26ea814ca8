// Every check of the window audit that a window of the suite is held to, in one call, so that
// each program's audit test runs the same ones and a check added here reaches every window.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace qv::ui {

// The window shown and audited at its minimum and opening sizes (cut texts, identifier captions,
// overlaps, Tab order), then at its opening size its Alt letters (two controls with one letter, a
// control without one), its lists whose columns reach past their edge and its title, which the
// title bar would cut in a window narrower than it needs. Each finding starts with
// `name`; the window is left shown at its opening size, drawn to `picture` when one is given.
QStringList auditEveryCheck(QWidget* window, const QString& name, const QString& picture = {});

}  // namespace qv::ui
