// What the two schedule dialogs share: the dates list, the date typed to add with "&Add Date",
// "&Delete Selected Date", and the save of the list as the claim's schedule. Dates entered already
// are listed as entered and left alone: never deleted, never scheduled again.
#pragma once

#include "platform/types/DateValue.h"

#include <QDialog>

#include <string>
#include <vector>

namespace qv {
class Database;
}

class QBoxLayout;
class QLineEdit;
class QListWidget;

class CRecurringDatesDlg : public QDialog {
public:
    static constexpr int IDC_DATE_TO_ADD = 1003;
    static constexpr int IDC_DATES = 1004;
    static constexpr int IDC_ADD_DATE = 1006;
    static constexpr int IDC_DELETE_DATE = 1007;

    QListWidget* Dates() const { return dates_; }
    std::string GetScheduleText() const { return scheduleText_; }

protected:
    CRecurringDatesDlg(int dialogId, qv::Database& database, QWidget* parent);
    // The date edit, its button, the list and the delete button, in that order, into layout.
    void addDateControls(QBoxLayout* layout);
    // A date appended to the list; an entered one shows it and cannot be selected.
    void appendDate(const qv::DateValue& date, bool entered = false);
    // The listed dates not entered yet, in list order.
    std::vector<qv::DateValue> pendingDates() const;
    // Empties the list but for the entered dates.
    void clearPendingDates();
    // The list made the claim's schedule, with timeFrame as its text, in one transaction; false,
    // the dialog staying open with its list, when the user keeps dates the list would remove, or
    // after the message "<context>\n\n" + the database's text.
    bool saveDates(long claimId, const char* context, const std::string& timeFrame);
    // After a date was added or removed by hand.
    virtual void datesChangedByHand() = 0;

    qv::Database& database_;
    std::string scheduleText_;

private:
    void addTypedDate();
    void deleteSelectedDate();

    QLineEdit* dateToAdd_ = nullptr;
    QListWidget* dates_ = nullptr;
};
