// The Security page: two password entries that must agree; the program password they set is
// stored as a hash and asked from the next start on. It also names the tool for the database password.
#include "quorvia/admin/SecurityPage.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/admin/ProgramPassword.h"
#include "quorvia/base/ProgramState.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Only the hash of the stored password is known, so a set password is shown as this stand-in;
// entries still holding it mean "keep the password as it is".
const QString StoredPasswordStandIn(8, QChar(0x2022));

QLabel* wrappedText(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

CSecurityPropPage::CSecurityPropPage(QWidget* parent)
    : QWidget(parent), m_passwordEdit(new QLineEdit(this)), m_confirmEdit(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Security"));
    qv::ui::setControlId(m_passwordEdit, kPassword);
    qv::ui::setControlId(m_confirmEdit, kConfirm);
    for (QLineEdit* edit : {m_passwordEdit, m_confirmEdit}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(kMaxLength);
    }

    auto* group = new QGroupBox(QStringLiteral("Program Access Security"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Password:"), m_passwordEdit);
    form->addRow(QStringLiteral("&Confirm:"), m_confirmEdit);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(wrappedText(
        "Use this security feature to require a password before opening the program.  Once the program is "
        "opened, users have full access.  This level of security will restrict access to the program by "
        "unauthorized users.",
        group));
    groupLayout->addLayout(form);
    groupLayout->addWidget(
        wrappedText("Both the Password and Confirm entries must match for the password to be saved or changed.", group));
    groupLayout->addWidget(
        wrappedText("If the password fields are left blank the program WILL NOT ask for a password at start up.", group));

    // The database password is a different one, kept in the database file: say where it is changed.
    auto* databaseGroup = new QGroupBox(QStringLiteral("Database Password"), this);
    auto* databaseLayout = new QVBoxLayout(databaseGroup);
    databaseLayout->addWidget(wrappedText(
        "The database password, checked by every program of the suite when it opens the database, is set, "
        "changed and removed with Vaultry, the database utility installed beside Quorvia.  Close Quorvia on "
        "every workstation, and every other program of the suite, before Vaultry changes it.",
        databaseGroup));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(databaseGroup);
    layout->addStretch();

    m_showsStoredPassword = IsProgramPasswordSet(Program().programPassword);
    if (m_showsStoredPassword) {
        m_strPassword = StoredPasswordStandIn;
        m_strConfirm = StoredPasswordStandIn;
    }
    m_passwordEdit->setText(m_strPassword);
    m_confirmEdit->setText(m_strConfirm);
}

void CSecurityPropPage::OnOK() {
    m_strPassword = m_passwordEdit->text();
    m_strConfirm = m_confirmEdit->text();
    if (m_strPassword != m_strConfirm) {
        qv::messages().inform("Passwords did not match\n\nTHE PASSWORD HAS NOT BEEN CHANGED.", "Quorvia",
                              qv::MessageIcon::Warning);
        return;
    }
    if (m_showsStoredPassword && m_strPassword == StoredPasswordStandIn) return;

    try {
        SaveProgramPassword(m_strPassword.toStdString());
    } catch (const qv::DbError& error) {
        qv::messages().inform("Save Password: " + error.description(), "Quorvia", qv::MessageIcon::Warning);
    } catch (const qv::CryptoError& error) {
        qv::messages().inform(std::string("Save Password: ") + error.what(), "Quorvia", qv::MessageIcon::Warning);
    }
}
