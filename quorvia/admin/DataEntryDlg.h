// The "Data Entry - Service Lines" page of the options: how the claim's line-item grid, its
// payments and the claim's check boxes behave, kept in the profile and in the program-wide
// data-entry options.
#pragma once

#include "quorvia/admin/OptionRows.h"

#include <QWidget>
#include <span>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;

class CDataEntryDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr int IDD = 102;
    static constexpr int kValidateAuths = 1794;
    static constexpr int kAuthReminderUnits = 1902;
    static constexpr int kShowWarningIfAuthMissing = 1904;
    static constexpr int kMaxUnits = 999;

    // The options, in the order the page shows them.
    static std::span<const OptionRow> Rows();

    // Every option is read from the profile.
    explicit CDataEntryDlg(QWidget* parent = nullptr);

    // The sheet's check before it closes with OK: the units must be a number from 0 to 999;
    // otherwise the user is told, the edit takes the focus and false keeps the sheet open.
    bool OnKillActive();
    // Writes every option to the profile, then ApplyToGlobals. Only after OnKillActive agreed.
    void OnOK();
    void ApplyToGlobals() const;

    int m_AuthReminderUnits = 2;

private:
    // The value of a row's box (0 or 1) as the page holds it.
    int Value(int control) const;
    // The boxes into the values (the units once checked), and the other way round.
    void readBoxes();
    void showValues();
    void enableAuthWarning();

    std::vector<int> m_values;
    std::vector<QCheckBox*> m_boxes;
    QLineEdit* m_unitsEdit = nullptr;
};

// The mark the claim forms print for a Medicaid claim: Defaults/"MedicaidMark", "X" unless set.
std::string GetMedicaidMark();
