// "Ambulance Information" (dialog 229): the claim's ambulance transport data, with the office's
// defaults for a claim that has none.
#pragma once

#include "quorvia/claims/SupplementDlg.h"

class CAmbulanceCertDlg : public CSupplementDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 229;
    static constexpr int kDelete = 1575, kCopyPrevious = 2019, kSetDefaults = 2020;

    explicit CAmbulanceCertDlg(qv::Database& database, QWidget* parent = nullptr);

    void OnCopyprevious();
    // The fields become the defaults of claims without ambulance data; the dialog stays open.
    void OnSetDefaults();
};
