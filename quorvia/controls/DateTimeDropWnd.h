// The drop-down window of CDateTimeEditCtrl, holding its month calendar. It never takes the
// keyboard: typing, Enter, Escape and F4 stay with the control's edit part.
#pragma once

#include <QFrame>

class CDateTimeCalendar;
class CDateTimeEditCtrl;

class CDateTimeDropWnd : public QFrame {
    Q_OBJECT

public:
    explicit CDateTimeDropWnd(CDateTimeEditCtrl* control);

    CDateTimeCalendar* Calendar() const { return m_calendar; }
    // True for this window and every widget inside it, its calendar's own menus included.
    bool Holds(const QWidget* widget) const;

private:
    CDateTimeCalendar* m_calendar;
};
