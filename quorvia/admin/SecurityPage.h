// The Security page of the options: sets or clears the program password asked at start-up.
#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

class CSecurityPropPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int IDD = 234;
    static constexpr int kPassword = 1577;
    static constexpr int kConfirm = 1578;
    static constexpr int kMaxLength = 15;

    // The entries start from the program password held in memory.
    explicit CSecurityPropPage(QWidget* parent = nullptr);

    // The sheet's OK: stores the password when both entries agree (a message otherwise, or when
    // the database refuses it); the sheet closes normally in every case. The password held in
    // memory stays as it is until the next start.
    void OnOK();

    QString m_strPassword;
    QString m_strConfirm;

private:
    QLineEdit* m_passwordEdit;
    QLineEdit* m_confirmEdit;
    // A stored password is only a hash: the entries show a stand-in that means "unchanged".
    bool m_showsStoredPassword = false;
};
