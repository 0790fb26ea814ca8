// "Chiropractic Information" (dialog 230): the claim's chiropractic treatment data.
#pragma once

#include "quorvia/claims/SupplementDlg.h"

class CChiroCertDlg : public CSupplementDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 230;
    static constexpr int kDelete = 1574, kCopyPrevious = 1562;

    explicit CChiroCertDlg(qv::Database& database, QWidget* parent = nullptr);

    void OnChirocopyprev();
};
