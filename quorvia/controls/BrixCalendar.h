// The main program's window around BrixCal's month calendar: it creates the control and turns
// its properties and methods into plain member functions; the control's events come out as signals.
#pragma once

#include <QVariantMap>
#include <QWidget>

class CBrixCalendarCtrl;

class CBrixCalendar : public QWidget {
    Q_OBJECT

public:
    // Creates the control with the property values its host stored for it (what a dialog
    // template holds); with none the control starts as a new one: January 1900, default fonts.
    explicit CBrixCalendar(QWidget* parent = nullptr, const QVariantMap& storedProperties = {});

    int GetMonth() const;
    void SetMonth(int month);
    int GetYear() const;
    void SetYear(int year);
    void ClearSelectedDates();
    // Dates travel in the control's own form: "3/7/2005".
    void AddDate(const QString& DateToAdd);
    void RemoveDate(const QString& DateToRemove);

    // The control itself, for what the member functions do not pass on (drawing, clicks).
    CBrixCalendarCtrl* Control() const { return m_control; }

signals:
    void DateRemoved(const QString& date);
    void DateAdded(const QString& date);

private:
    CBrixCalendarCtrl* m_control;
};
