// "Default Print Options" (dialog 170), a page of the Options sheet: the print options new
// patients copy, and the program-wide switch that prints the claim ID in box 26.
#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;

class CPrintOptionsPropPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int IDD = 170;
    static constexpr int kDateOfServiceFormat = 1232;
    static constexpr int kDateFormat = 1231;
    static constexpr int kCurrencyFormat = 1233;
    static constexpr int kBlankAllZeroAmounts = 1227;
    static constexpr int kBlankBox30 = 1229;
    static constexpr int kBlankZeroAmounts = 1228;
    static constexpr int kBottomPhone = 1230;
    static constexpr int kPrintHCFAForm = 1420;
    static constexpr int kPrintClaimID = 1766;

    // The controls start from the profile.
    explicit CPrintOptionsPropPage(QWidget* parent = nullptr);

    // The sheet's OK: all nine values stored, and the claim-ID switch set for the running program.
    void OnOK();

private:
    QComboBox* serviceDates_;
    QComboBox* dates_;
    QComboBox* currency_;
    QCheckBox* blankAll_;
    QCheckBox* blankBox30_;
    QCheckBox* blankZero_;
    QCheckBox* bottomPhone_;
    QCheckBox* printForm_;
    QCheckBox* printClaimId_;
};
