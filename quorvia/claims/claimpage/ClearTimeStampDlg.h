// "Clear Time Stamp" (dialog 196): asks which of the claim's four print and export stamps to
// clear; the claim page clears it.
#pragma once

#include <QDialog>

class CClearTimeStampDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 196;
    static constexpr int kResetPrint = 1336, kResetExport = 1337, kResetSecondaryPrint = 1338,
                         kResetSecondaryExport = 1339;

    // exec() gives 1001 to 1004 (claims::StampChoice) or 2 for Cancel.
    explicit CClearTimeStampDlg(QWidget* parent = nullptr);
};
