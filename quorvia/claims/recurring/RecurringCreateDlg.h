// Create Recurring Claim (301): a series of dates every N days, weeks, months or years after the
// claim's first date of service until a date, with dates added or removed by hand, saved as the
// claim's schedule.
#pragma once

#include "quorvia/claims/recurring/RecurringDatesDlg.h"

#include <optional>

class QComboBox;

class CRecurringCreateDlg : public CRecurringDatesDlg {
public:
    static constexpr int IDD = 301;
    static constexpr int IDC_EVERY = 1000;
    static constexpr int IDC_UNIT = 1001;
    static constexpr int IDC_UNTIL = 1002;
    static constexpr int IDC_SHOW_DATES = 1005;

    CRecurringCreateDlg(qv::Database& database, QWidget* parent = nullptr);

    // The claim and its first date of service; then the Until date and the series are set up.
    void SetStartDate(long claimId, const std::optional<qv::DateValue>& firstDate);
    // Generates the series from the fields, the Until date shown as MM/DD/YYYY; false (nothing
    // generated, the field given the focus) after the message when the every field is not a
    // number from 1 to 999 or the Until date cannot be read.
    bool OnShowDates();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void datesChangedByHand() override;

private:
    void onSave();

    long claimId_ = 0;
    std::optional<qv::DateValue> firstDate_;
    bool custom_ = false;
    bool listOutdated_ = false;   // the rule was typed over since the list was made
    QLineEdit* every_ = nullptr;
    QComboBox* unit_ = nullptr;
    QLineEdit* until_ = nullptr;
};
