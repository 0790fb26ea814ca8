// The Enter Password dialog: one password edit under a prompt, used for the program password
// at start-up and for the database password when the database file asks for one.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class CPasswordDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 235;
    static constexpr int kPassword = 1579;
    static constexpr int kPrompt = 1683;
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kMaxLength = 15;

    explicit CPasswordDlg(QWidget* parent = nullptr);

    // Before the dialog is shown.
    void SetPrompt(const QString& prompt);
    // The accepted password, after OK.
    QString GetPassword() const { return m_strAcceptedPassword; }

    QString m_strPassword;
    QString m_strPrompt;

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // IsCapsLockOn; tests put their own answer in its place.
    virtual bool CapsLockOn() const;

private:
    void WarnCapsLock();

    QString m_strAcceptedPassword;
    QLineEdit* m_passwordEdit;
    QLabel* m_promptLabel;
};

// Whether Caps Lock is on, as the window system reports it; false where it cannot say.
bool IsCapsLockOn();

// Makes the Enter Password dialog this program's question for a protected billing database
// (qv::installDatabasePasswordPrompt): the database question, and after a refused password the
// retry text. A program with windows calls it once at start; a silent run does not.
void InstallDatabasePasswordPrompt();
