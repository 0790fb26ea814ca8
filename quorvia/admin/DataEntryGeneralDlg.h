// The "Data Entry - General" page of the options: typing aids, patient entry and what start-up
// and shut-down remind of, kept in the profile and, for most, in the program-wide data-entry
// options.
#pragma once

#include "quorvia/admin/OptionRows.h"

#include <QWidget>
#include <span>
#include <vector>

class QCheckBox;

class CDataEntryGeneralDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr int IDD = 288;
    static constexpr int kBackupReminder = 1843;

    static std::span<const OptionRow> Rows();

    // Every option is read from the profile.
    explicit CDataEntryGeneralDlg(QWidget* parent = nullptr);

    // Writes every option to the profile, then ApplyToGlobals.
    void OnOK();
    void ApplyToGlobals() const;

private:
    std::vector<int> m_values;
    std::vector<QCheckBox*> m_boxes;
};
