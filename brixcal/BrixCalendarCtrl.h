// BrixCal's month calendar: one month as a six-week grid on which the user toggles any number
// of days with the mouse; hosts set the month, mark days, and hear of every added or removed day.
// The control lives in the shared library BrixCal; loading that library is all the
// "registration" a host needs on this platform (there is no class registry to write).
#pragma once

#include "brixcal/CalendarCell.h"

#include <QFont>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <array>

class CBrixCalendarCtrl : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassID", "{8937E543-064B-11D0-BE3E-444553540000}")
    Q_CLASSINFO("ProgID", "BRIXCALENDAR.BrixCalendarCtrl.1")
    Q_PROPERTY(QFont HeaderFont READ GetHeaderFont WRITE SetHeaderFont RESET ResetHeaderFont)
    Q_PROPERTY(QFont DateFont READ GetDateFont WRITE SetDateFont RESET ResetDateFont)
    Q_PROPERTY(int Month READ GetMonth WRITE SetMonth)
    Q_PROPERTY(int Year READ GetYear WRITE SetYear)

public:
    static constexpr int kCellCount = 42;
    // The version of the stored properties, major in the high word: 1.0.
    static constexpr int kPropertyVersion = 0x00010000;

    // A new control with the stored-property defaults: January 1900, both default fonts.
    Q_INVOKABLE explicit CBrixCalendarCtrl(QWidget* parent = nullptr);

    int GetMonth() const { return m_nMonth; }
    // Ignored when v is the shown month or outside 1 to 12.
    void SetMonth(int v);
    int GetYear() const { return m_nYear; }
    // Ignored when v is the shown year or outside 100 to 9999.
    void SetYear(int v);

    // The header, the weekday letters and the numbers of selected days.
    QFont GetHeaderFont() const { return m_fontHeading; }
    void SetHeaderFont(const QFont& font);
    // Back to bold 8 pt "MS Sans Serif"; what setting the property to nothing does.
    void ResetHeaderFont();
    // The numbers of unselected days.
    QFont GetDateFont() const { return m_fontDate; }
    void SetDateFont(const QFont& font);
    // Back to regular 8 pt "MS Sans Serif".
    void ResetDateFont();
    static QFont DefaultHeaderFont();
    static QFont DefaultDateFont();

    // "Sept - 2026".
    QString HeaderText() const;
    // Cell i is in week row i / 7 and column i % 7, column 0 being Sunday.
    // Throws std::out_of_range for an index outside 0 to 41.
    const CalendarCell& Cell(int index) const;
    // Every selected date text, of any month and year.
    QStringList SelectedDates() const { return m_selectedDates; }

    // Set by month, year and font changes, clicks and ClearSelectedDates, so the host knows
    // to store the properties again; the host clears it after storing.
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // The persisted properties by name: "_Version", "Month", "Year", "HeadingFont" and
    // "DateFont" (each font a map of "Name", "Size" in points, "Weight", "Italic", "Underline",
    // "Strikethrough"). The selection is not part of them.
    QVariantMap SaveProperties() const;
    // Missing values, values of the wrong type and a Month or Year out of range take their
    // defaults. Properties of a later major version cannot be read: the control then takes
    // every default and the result is false. Leaves the selection and the modified flag alone.
    bool LoadProperties(const QVariantMap& properties);

    QSize sizeHint() const override;

public slots:
    // Unselects every day and forgets every selected date, shown or not. Fires no event.
    void ClearSelectedDates();
    // Selects the shown day whose text is exactly DateToAdd ("3/7/2026", not "03/07/2026");
    // anything else is ignored. Fires no event.
    void AddDate(const QString& DateToAdd);
    // Unselects the shown day whose text is exactly DateToRemove. Fires no event.
    void RemoveDate(const QString& DateToRemove);
    // "About BrixCalendar Control", modal; returns when it is closed.
    void AboutBox();
    // The Properties verb: the property frame with the one page "General", modal.
    void OnProperties();

signals:
    // The user clicked a selected day: it is unselected and its text taken off the list.
    void DateRemoved(const QString& DateRemoved);
    // The user clicked an unselected day: it is selected and its text added to the list.
    void DateAdded(const QString& DateAdded);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LayoutMonth();
    void OnFontChanged();
    void InvalidateCell(const CalendarCell& cell);
    CalendarCell* FindShownDay(const QString& text);

    int m_nYear = 1900;
    int m_nMonth = 1;
    std::array<CalendarCell, kCellCount> m_cells;
    QFont m_fontHeading;
    QFont m_fontDate;
    QStringList m_selectedDates;
    bool m_bModified = false;
};
