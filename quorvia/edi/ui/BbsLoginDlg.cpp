// "BBS Login Setup": a dial-up format's number, login ID and enciphered password in the profile.
#include "quorvia/edi/ui/BbsLoginDlg.h"

#include "platform/ui/ControlId.h"
#include "quorvia/edi/send/DialUpCalls.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shows the stored login of one dial-up format in three fields and writes them back on OK. The
// constructor reads the profile section, fills the fields and wires the buttons; accept does the
// writing, so Cancel leaves the profile as it was.
CBbsLoginDlg::CBbsLoginDlg(const std::string& section, QWidget* parent) : QDialog(parent), section_(section) {
    setWindowTitle(QStringLiteral("BBS Login Setup"));
    qv::ui::setControlId(this, IDD);
    const BbsLogin stored = ReadBbsLogin(section_);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    loginId_ = new QLineEdit(QString::fromStdString(stored.loginId), this);
    password_ = new QLineEdit(QString::fromStdString(stored.password), this);
    password_->setEchoMode(QLineEdit::Password);
    phone_ = new QLineEdit(QString::fromStdString(stored.phoneNumber), this);
    qv::ui::setControlId(loginId_, IDC_LOGIN_ID);
    qv::ui::setControlId(password_, IDC_PASSWORD);
    qv::ui::setControlId(phone_, IDC_PHONE);
    form->addRow(QStringLiteral("&Login ID or Mailbox ID:"), loginId_);
    form->addRow(QStringLiteral("&Password:"), password_);
    form->addRow(QStringLiteral("&BBS or Gateway Phone Number:"), phone_);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Be sure to include a 1 and area code if needed."), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // 1 and 2 are the numbers Windows gives OK and Cancel.
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CBbsLoginDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBbsLoginDlg::reject);
    layout->addWidget(buttons);
}

void CBbsLoginDlg::accept() {
    // The order is that of BbsLogin, number first, and not that of the screen. The three texts
    // have one type, so a swap would compile unnoticed.
    const BbsLogin typed{phone_->text().toStdString(), loginId_->text().toStdString(), password_->text().toStdString()};
    QDialog::accept();
    WriteBbsLogin(section_, typed);
}
