// One day position of the calendar's six-week grid, as the control last laid out and drew it.
#pragma once

#include <QPoint>
#include <QString>

struct CalendarCell {
    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;

        // A point on the left or top edge is inside, on the right or bottom edge outside, so
        // an empty rectangle (the state between a rebuild and the next drawing) holds nothing.
        bool contains(QPoint point) const {
            return point.x() >= left && point.x() < right && point.y() >= top && point.y() < bottom;
        }
    };

    Rect rect;
    // "3/7/2026": month/day/year without leading zeros; meaningful only while valid.
    QString dateText;
    bool selected = false;
    // The cell holds a day of the shown month.
    bool valid = false;
};
