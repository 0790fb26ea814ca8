// "BBS Login Setup" (dialog 290): the telephone number, login ID and password of a dial-up
// format, kept in the profile section named by the format (the password enciphered).
#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

class CBbsLoginDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 290;
    static constexpr int IDC_LOGIN_ID = 1809;
    static constexpr int IDC_PASSWORD = 1577;
    static constexpr int IDC_PHONE = 1462;

    CBbsLoginDlg(const std::string& section, QWidget* parent = nullptr);
    // Closes the dialog, then stores the three texts.
    void accept() override;

private:
    std::string section_;
    QLineEdit* loginId_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* phone_ = nullptr;
};
