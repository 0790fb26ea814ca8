// The User Login dialog: two entries, both required, and the last user name remembered.
#include "quorvia/admin/UserLoginDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CUserLoginDlg::CUserLoginDlg(QWidget* parent)
    : QDialog(parent), m_userNameEdit(new QLineEdit(this)), m_passwordEdit(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Quorvia User Login"));
    qv::ui::setControlId(m_userNameEdit, kUserName);
    qv::ui::setControlId(m_passwordEdit, kPassword);
    m_passwordEdit->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&User Name:"), m_userNameEdit);
    form->addRow(QStringLiteral("&Password:"), m_passwordEdit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    qv::ui::setControlId(ok, kOk);
    qv::ui::setControlId(cancel, kCancel);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CUserLoginDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CUserLoginDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    m_strUserName = QString::fromStdString(GetProfileString("User Settings", "Last User Name", ""));
    m_userNameEdit->setText(m_strUserName);
    if (m_strUserName.isEmpty()) {
        m_userNameEdit->setFocus();
    } else {
        m_passwordEdit->setFocus();
    }
}

void CUserLoginDlg::accept() {
    m_strUserName = m_userNameEdit->text();
    m_strPassword = m_passwordEdit->text();
    if (m_strUserName.isEmpty() || m_strPassword.isEmpty()) {
        qv::messages().inform("You must enter a user name and password before clicking OK.", "Quorvia",
                              qv::MessageIcon::Warning);
        return;
    }
    QDialog::accept();
    WriteProfileString("User Settings", "Last User Name", m_strUserName.toStdString());
}
