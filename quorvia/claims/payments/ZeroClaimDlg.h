// "Zero Claim" (dialog 318): asks for the values of the payments that bring a claim's balance to
// zero; the pay-off itself is MarkClaimPaid's. Installed for AskZeroClaimPayment at start-up.
#pragma once

#include <QDialog>
#include <QString>

class CDateTimeEditCtrl;
class CMultiColumnComboBox;
class QComboBox;
class QLineEdit;

namespace qv {
class Database;
}
struct ZeroClaimPayment;

class CZeroClaimDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 318;
    static constexpr int kType = 1330, kDate = 1331, kRef1 = 1332, kRef2 = 1333, kReason = 1334, kNote = 1335;

    // The reason codes come from database's adjustment codes.
    explicit CZeroClaimDlg(qv::Database& database, QWidget* parent = nullptr);

    // Read after OK.
    QString m_strPaymentType = QStringLiteral("Insurance Pmt");
    QString m_strDate;
    QString m_strRef1, m_strRef2, m_strReasonCode, m_strNote;

    ZeroClaimPayment Values() const;

public slots:
    void accept() override;

private:
    QComboBox* type_;
    CDateTimeEditCtrl* date_;
    QLineEdit* ref1_;
    QLineEdit* ref2_;
    CMultiColumnComboBox* reason_;
    QLineEdit* note_;
};

// Makes the Zero Claim dialog the one AskZeroClaimPayment shows, over database.
void InstallZeroClaimDialog(qv::Database& database);
