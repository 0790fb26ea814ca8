// The month calendar shown in CDateTimeEditCtrl's drop-down.
#pragma once

#include <QCalendarWidget>

class CDateTimeCalendar : public QCalendarWidget {
    Q_OBJECT

public:
    explicit CDateTimeCalendar(QWidget* parent);
};
