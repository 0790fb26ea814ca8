// The calendar's one property page, "General", shown by the control's Properties verb.
// It edits nothing: the control's properties are set by its hosts.
#pragma once

#include <QWidget>

class CBrixCalendarPropPage : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassID", "{8937E544-064B-11D0-BE3E-444553540000}")
    Q_CLASSINFO("ProgID", "BRIXCALENDAR.BrixCalendarPropPage.1")

public:
    explicit CBrixCalendarPropPage(QWidget* parent = nullptr);

    // The page's caption, "General".
    static QString Caption();
};
