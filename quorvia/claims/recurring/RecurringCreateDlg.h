// Create Recurring Claim (301): a series of dates every N days, weeks, months or years after the
// claim's first date of service until a date, with dates added or removed by hand, saved as the
// claim's schedule. On a claim that has a schedule it opens on that schedule.
#pragma once

#include "quorvia/claims/recurring/RecurringDatesDlg.h"

#include <optional>
#include <set>
#include <string>

class QComboBox;

class CRecurringCreateDlg : public CRecurringDatesDlg {
public:
    static constexpr int IDD = 301;
    static constexpr int IDC_EVERY = 1000;
    static constexpr int IDC_UNIT = 1001;
    static constexpr int IDC_UNTIL = 1002;
    static constexpr int IDC_SHOW_DATES = 1005;

    CRecurringCreateDlg(qv::Database& database, QWidget* parent = nullptr);

    // The claim, its first date of service and its schedule text. A claim with dates to come
    // shows its rows, entered ones marked, with the rule and Until its text holds (a custom
    // schedule: 1 Month(s) until its last date); any other gets the series of 1 Month(s) until the
    // first date plus 11 months beside its entered dates. Throws qv::DbError when the rows cannot
    // be read.
    void SetStartDate(long claimId, const std::optional<qv::DateValue>& firstDate, const std::string& timeFrame = {});
    // Generates the series from the fields, the Until date shown as MM/DD/YYYY, beside the entered
    // dates in date order; false (nothing generated, the field given the focus) after the message
    // when the every field is not a number from 1 to 999 or the Until date cannot be read.
    bool OnShowDates();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void datesChangedByHand() override;

private:
    void onSave();
    void showRule(int every, const QString& unit, const std::optional<qv::DateValue>& until);

    long claimId_ = 0;
    std::optional<qv::DateValue> firstDate_;
    std::set<qv::DateValue> entered_;   // the claim's dates entered already, kept in every list
    bool custom_ = false;
    bool listOutdated_ = false;   // the rule was typed over since the list was made
    QLineEdit* every_ = nullptr;
    QComboBox* unit_ = nullptr;
    QLineEdit* until_ = nullptr;
};
