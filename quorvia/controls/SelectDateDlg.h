// The Select Date dialog: the user picks one date by clicking it on the month calendar or by
// typing it. Used modally; after Accepted the caller reads m_strDate.
#pragma once

#include <QDialog>
#include <QString>

class CBrixCalendar;
class CDateEdit;

class CSelectDateDlg : public QDialog {
    Q_OBJECT

public:
    // Control identifiers of the dialog.
    static constexpr int kDateField = 1195;
    static constexpr int kCalendar = 1196;
    static constexpr int kPreviousMonth = 1192;
    static constexpr int kNextMonth = 1193;
    static constexpr int kOk = 1;
    static constexpr int kBlankDate = 2;

    // Opens on the current month of the local date.
    explicit CSelectDateDlg(QWidget* parent = nullptr);

    // The date field's text when the dialog ended with OK or a click on a day; empty after
    // "Blank Date", Escape or closing the window.
    QString m_strDate;

public slots:
    // "OK" and Enter: the date field's text, unchanged.
    void accept() override;
    // "Blank Date", Escape and closing: an empty result.
    void reject() override;

private slots:
    void OnDateAdded(const QString& date);
    void OnPreviousMonth();
    void OnNextMonth();

private:
    CDateEdit* m_dateEdit;
    CBrixCalendar* m_calendar;
};
