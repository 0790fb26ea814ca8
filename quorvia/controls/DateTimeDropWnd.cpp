// A frameless window above all others that shows without being activated.
#include "quorvia/controls/DateTimeDropWnd.h"

#include "quorvia/controls/DateTimeCalendar.h"
#include "quorvia/controls/DateTimeEditCtrl.h"

#include <QVBoxLayout>

CDateTimeDropWnd::CDateTimeDropWnd(CDateTimeEditCtrl* control)
    : QFrame(control, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowStaysOnTopHint),
      m_calendar(new CDateTimeCalendar(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_calendar);
    adjustSize();
}

bool CDateTimeDropWnd::Holds(const QWidget* widget) const {
    // Followed through parents, not windows: the calendar's month menu is a window of its own.
    for (const QObject* object = widget; object != nullptr; object = object->parent()) {
        if (object == this) return true;
    }
    return false;
}
