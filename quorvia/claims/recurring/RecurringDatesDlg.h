// What the two schedule dialogs share: the dates list, the date typed to add with "&Add Date",
// "&Delete Selected Date", and the save of the list as the claim's schedule.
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
    // A date appended to the list; an entered one is shown but never saved again.
    void appendDate(const qv::DateValue& date, bool entered = false);
    // The claim's rows not entered yet replaced by the listed dates; false, the dialog staying
    // open, when the user keeps a schedule the empty list would remove, or after the message
    // "<context>\n\n" + the database's text.
    bool saveDates(long claimId, const char* context);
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
