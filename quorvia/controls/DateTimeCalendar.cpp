// The calendar of the drop-down: weeks start on Sunday, no week numbers, and no keyboard focus,
// which stays in the control's edit part while the calendar is open.
#include "quorvia/controls/DateTimeCalendar.h"

CDateTimeCalendar::CDateTimeCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(false);
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* part : findChildren<QWidget*>()) part->setFocusPolicy(Qt::NoFocus);
}
