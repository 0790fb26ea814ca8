// The User Login dialog: user name and password of the program's own user list, asked at
// start-up when "settings.ini" says so. Used modally; after Accepted the caller reads both.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

class CUserLoginDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 244;
    static constexpr int kUserName = 1586;
    static constexpr int kPassword = 1587;
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    // Pre-fills the user name from the profile's "Last User Name"; the focus goes to the
    // password when there is one.
    explicit CUserLoginDlg(QWidget* parent = nullptr);

    QString m_strUserName;
    QString m_strPassword;

public slots:
    // Both entries are needed; the dialog stays open with a message otherwise. On success the
    // user name is remembered as "Last User Name".
    void accept() override;

private:
    QLineEdit* m_userNameEdit;
    QLineEdit* m_passwordEdit;
};
