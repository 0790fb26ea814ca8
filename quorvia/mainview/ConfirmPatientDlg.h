// "Confirm Patient Information" (dialog 217): before a folder is made for a new patient in the
// outside document program, the user checks the account number (the folder ID) and the name.
#pragma once

#include <QDialog>

class QLineEdit;

class CConfirmPatientDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 217;
    static constexpr int IDC_ACCOUNT = 1491;
    static constexpr int IDC_LAST = 1492;
    static constexpr int IDC_FIRST = 1493;
    static constexpr int IDC_MI = 1494;
    static constexpr int IDC_OK = 1496;

    explicit CConfirmPatientDlg(QWidget* parent = nullptr);

    void SetTexts(const QString& accountNo, const QString& lastName, const QString& firstName, const QString& mi);
    QString AccountNo() const;
    QString LastName() const;
    QString FirstName() const;
    QString MI() const;
    bool Confirmed() const { return confirmed_; }

    // The account number and both names must be filled; the first empty one is named and focused.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Enter moves to the next field instead of closing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* account_ = nullptr;
    QLineEdit* last_ = nullptr;
    QLineEdit* first_ = nullptr;
    QLineEdit* mi_ = nullptr;
    bool confirmed_ = true;
};
