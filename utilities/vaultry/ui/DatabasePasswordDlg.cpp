// The Database Password dialog over the change of utilities/vaultry/core.
#include "utilities/vaultry/ui/DatabasePasswordDlg.h"

#include "platform/settings/DatabasePassword.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WrappedText.h"
#include "utilities/vaultry/core/DatabasePasswordChange.h"
#include "utilities/vaultry/core/VaultryDatabase.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for the old and new password of one database and hands them to
// vaultry::ChangeDatabasePassword. The constructor builds three masked fields through passwordEdit
// and routes OK to the accept override, which runs the change, shows its message and closes the
// dialog only on success. No field is compared or checked here: all three texts are passed on as
// typed, and the outcome decides.
CDatabasePasswordDlg::CDatabasePasswordDlg(const std::string& path, bool hasPassword, QWidget* parent)
    : QDialog(parent), path_(path) {
    setWindowTitle(QStringLiteral("Database Password"));
    auto* layout = new QVBoxLayout(this);

    auto* fileCaption = new QLabel(QStringLiteral("&Database File:"), this);
    auto* file = new QLineEdit(QString::fromStdString(path), this);
    file->setReadOnly(true);
    fileCaption->setBuddy(file);
    layout->addWidget(fileCaption);
    layout->addWidget(file);

    auto* group = new QGroupBox(QStringLiteral("Passwords"), this);
    auto* form = new QFormLayout(group);
    old_ = passwordEdit(kOldPassword);
    new_ = passwordEdit(kNewPassword);
    confirmation_ = passwordEdit(kConfirmation);
    form->addRow(QStringLiteral("&Old password:"), old_);
    form->addRow(QStringLiteral("&New password:"), new_);
    form->addRow(QStringLiteral("Con&firm new password:"), confirmation_);
    if (!hasPassword) {
        // A disabled field takes no typing and the placeholder is not part of text(), so accept()
        // passes an empty old password in this case.
        old_->setEnabled(false);
        old_->setPlaceholderText(QStringLiteral("(none)"));
    }
    layout->addWidget(group);

    auto* note = new QLabel(QStringLiteral("Leave both new password fields empty to remove the password.  Every "
                                           "workstation and program must have closed the database; each asks for "
                                           "the new password the next time it opens it."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDatabasePasswordDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDatabasePasswordDlg::reject);
    layout->addWidget(buttons);
    qv::ui::keepWrappedTextsWhole(this);
    (hasPassword ? old_ : new_)->setFocus();
}

QLineEdit* CDatabasePasswordDlg::passwordEdit(int id) {
    auto* edit = new QLineEdit(this);
    qv::ui::setControlId(edit, id);
    edit->setEchoMode(QLineEdit::Password);
    // The field stops input at the limit and cuts a longer paste down to it, so accept() never
    // reads more characters than that from it.
    edit->setMaxLength(static_cast<int>(qv::kDatabasePasswordMaxLength));
    // As wide as the longest password the dialog takes, with room for the caret.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * static_cast<int>(qv::kDatabasePasswordMaxLength + 4));
    return edit;
}

void CDatabasePasswordDlg::accept() {
    vaultry::PasswordChangeOutcome outcome;
    {
        // The inner block ends the wait cursor before Tell shows its message, so the message is
        // not read under a busy cursor.
        qv::ui::WaitCursor wait;
        outcome = vaultry::ChangeDatabasePassword(path_, old_->text().toStdString(), new_->text().toStdString(),
                                                  confirmation_->text().toStdString());
    }
    vaultry::Tell(outcome.message);
    // A failed change leaves the dialog open with the fields as typed, ready for another try. The
    // qualified name reaches the base class; a plain accept() would call this override and run the
    // change again.
    if (outcome.done) QDialog::accept();
}
