// "Attach CMN Data to Claim" (dialog 245): picks the certificate form to fill for a claim and can
// preview the claim's form through its report.
#pragma once

#include <QDialog>
#include <QString>

class QListWidget;

class CAttachCmnDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 245;
    static constexpr int kList = 1621, kPrint = 1871;

    explicit CAttachCmnDlg(QWidget* parent = nullptr);

    // Set before the dialog runs; -1 for a claim not yet saved.
    long m_nClaimID = -1;
    // Read after OK: the chosen form's code, empty for none or the separator.
    QString m_strFormCode;

    void OnPrint();

public slots:
    void accept() override;

private:
    QListWidget* list_;
};
