// The remittance import options: which adjustment groups the posting applies, the reason
// codes kept as contractual, and whether to ask for a Payment Reference 2. Kept in the main
// program's Defaults, which the posting reads at every run.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;

class frmANSI835Options : public QDialog {
    Q_OBJECT
public:
    explicit frmANSI835Options(QWidget* parent = nullptr);

private:
    void Form_Load();
    void cmdSaveAndClose_Click();
    // The check box takes the stored number; a stored text that is no state a box takes leaves
    // the box at its default, says so, and the loading goes on with the next value.
    void loadBox(QCheckBox* box, const char* valueName, const char* defaultValue);

    QCheckBox* chkContractualObligations_ = nullptr;
    QCheckBox* chkCorrectionAndReversals_ = nullptr;
    QCheckBox* chkOtherAdjustments_ = nullptr;
    QCheckBox* chkPayerInitiatedReductions_ = nullptr;
    QCheckBox* chkPatientResponsibility_ = nullptr;
    QLineEdit* txtCOReasonCodes_ = nullptr;
    QCheckBox* chkAssignRef2_ = nullptr;
};
