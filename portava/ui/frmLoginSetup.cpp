// The log-in dialog: the clearinghouse user ID and password, stored when saved.
#include "portava/ui/frmLoginSetup.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/WindowLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Edits the stored user ID and password in two fields filled from the options when the dialog is
// built. Saving first lets CProgramOptions judge the password, then stores the user ID and the
// password, and closes with accept() only when both setters return true. Cancel goes straight to
// reject() and stores nothing. The options are held by reference, so they must outlive the dialog.
frmLoginSetup::frmLoginSetup(CProgramOptions& options, QWidget* parent) : QDialog(parent), m_options(options) {
    setObjectName(QStringLiteral("frmLoginSetup"));
    setWindowTitle(QStringLiteral("Portava Login Setup"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("User ID"), this));
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    layout->addWidget(txtUserID);
    layout->addWidget(new QLabel(QStringLiteral("Password"), this));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(txtPassword);
    auto* buttons = new QHBoxLayout;
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* cmdSaveAndClose = new QPushButton(QStringLiteral("Save and Close"), this);
    cmdSaveAndClose->setObjectName(QStringLiteral("cmdSaveAndClose"));
    cmdSaveAndClose->setDefault(true);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdSaveAndClose);
    layout->addLayout(buttons);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSaveAndClose, &QPushButton::clicked, this, &frmLoginSetup::cmdSaveAndClose_Click);
    qv::ui::keepTitlesWhole(this, {windowTitle()});

    txtUserID->setText(QString::fromStdString(m_options.UserID()));
    txtPassword->setText(QString::fromStdString(m_options.Password()));
}

void frmLoginSetup::cmdSaveAndClose_Click() {
    const std::string password = txtPassword->text().toStdString();
    // A value here means a problem and holds the text to show. The check comes before both
    // setters, so a refused password leaves the stored user ID as it was; the typed text stays in
    // the field to be corrected.
    if (const auto problem = CProgramOptions::PasswordProblem(password)) {
        qv::messages().inform(*problem, "Portava", qv::MessageIcon::Error);
        txtPassword->setFocus();
        return;
    }
    // The user ID is stored first, and a false from it skips the password call. Either false keeps
    // the dialog open with both fields as typed.
    if (!m_options.UserID(txtUserID->text().toStdString()) || !m_options.Password(password)) {
        qv::messages().inform("The user ID and password could not be saved in the settings.", "Portava",
                              qv::MessageIcon::Error);
        return;
    }
    accept();
}
