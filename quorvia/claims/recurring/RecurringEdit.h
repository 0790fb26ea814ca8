// Edit Recurring Schedule (303): a claim's stored schedule dates, entered ones shown as entered,
// with dates added, removed or cleared and saved again as the claim's schedule.
#pragma once

#include "quorvia/claims/recurring/RecurringDatesDlg.h"

class QLabel;

class CRecurringEdit : public CRecurringDatesDlg {
public:
    static constexpr int IDD = 303;
    static constexpr int IDC_CLEAR_ALL = 1008;
    static constexpr int IDC_CURRENT_SCHEDULE = 1009;

    CRecurringEdit(qv::Database& database, QWidget* parent = nullptr);

    // The claim and its stored schedule text; then the stored dates are listed.
    void SetScheduleText(long claimId, const std::string& text);

protected:
    void datesChangedByHand() override;

private:
    void showScheduleText();
    void onOk();

    long claimId_ = 0;
    QLabel* current_ = nullptr;
};
