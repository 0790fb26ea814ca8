// "Advanced Print Options": five print choices of one claim, filled by the caller and read back
// after OK.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;

class CAdvPrintOptionsDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 166;
    static constexpr int kBlankBox29And30 = 1219;
    static constexpr int kDateOfServiceFormat = 1220;
    static constexpr int kLeaveBox30Blank = 1224;
    static constexpr int kPhoneUnderBox33 = 1225;
    static constexpr int kBlankZeroAmounts = 1222;
    static constexpr int kHelp = 9;
    static constexpr int kMaxFormat = 20;

    explicit CAdvPrintOptionsDlg(QWidget* parent = nullptr);

    int m_nBlankBox29And30 = 0;
    // One of the list's items; "Same" keeps the claim's own date format.
    QString m_strDateOfServiceFormat;
    int m_nLeaveBox30Blank = 0;
    int m_nPhoneUnderBox33 = 0;
    int m_nBlankZeroAmounts = 0;

public slots:
    void accept() override;

protected:
    // The controls show the members as the caller set them.
    void showEvent(QShowEvent* event) override;

private:
    void showMembers();

    QCheckBox* m_blankBox29And30;
    QComboBox* m_dateFormat;
    QCheckBox* m_leaveBox30Blank;
    QCheckBox* m_phoneUnderBox33;
    QCheckBox* m_blankZeroAmounts;
};
