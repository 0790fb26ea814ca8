// The Change Password dialog: the new clearinghouse password typed twice and compared.
#include "portava/ui/ChangePasswordDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/WindowLayout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for a new password twice and hands it back only when both entries agree. Ask builds the
// dialog, runs it and returns the answer; the OK button goes through OkClicked, which alone
// accepts the dialog, while Cancel rejects it directly. The rules for a good password are not
// checked here. The widgets have the dialog as their parent, so Qt deletes them with it.
ChangePasswordDlg::ChangePasswordDlg(const std::string& prompt, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ChangePasswordDlg"));
    setWindowTitle(QStringLiteral("Change Password"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QString::fromStdString(prompt), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    txtNewPassword = new QLineEdit(this);
    txtNewPassword->setObjectName(QStringLiteral("txtNewPassword"));
    txtNewPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(txtNewPassword);
    layout->addWidget(new QLabel(QStringLiteral("Confirm new password."), this));
    txtConfirmPassword = new QLineEdit(this);
    txtConfirmPassword->setObjectName(QStringLiteral("txtConfirmPassword"));
    txtConfirmPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(txtConfirmPassword);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(buttons);
    // Connected to the comparison rather than to accept, so a mismatch keeps the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &ChangePasswordDlg::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    qv::ui::keepTitlesWhole(this, {windowTitle()});
}

// The texts must match exactly, including case. Two empty fields also match, so the caller has to
// deal with an empty answer.
void ChangePasswordDlg::OkClicked() {
    if (txtNewPassword->text() != txtConfirmPassword->text()) {
        qv::messages().inform("The two passwords do not match.  Type the new password twice.", "Change Password",
                              qv::MessageIcon::Warning);
        // Only the second entry is cleared; the first stays for another try.
        txtConfirmPassword->clear();
        txtConfirmPassword->setFocus();
        return;
    }
    accept();
}

// The text comes back as UTF-8, so é takes two bytes.
std::string ChangePasswordDlg::Answer() const { return txtNewPassword->text().toStdString(); }

// Blocks until the dialog closes. No value means cancelled, which differs from an accepted empty
// password.
std::optional<std::string> ChangePasswordDlg::Ask(const std::string& prompt, QWidget* parent) {
    ChangePasswordDlg dialog(prompt, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Answer();
}
