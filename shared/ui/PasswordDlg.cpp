// The Enter Password dialog, with a balloon warning when Caps Lock is on as the password edit
// takes the focus.
#include "shared/ui/PasswordDlg.h"

#include "platform/settings/DatabasePassword.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WrappedText.h"
#include "shared/ui/BalloonTip.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

CPasswordDlg::CPasswordDlg(QWidget* parent)
    : QDialog(parent),
      m_strPrompt(QStringLiteral("Quorvia is password protected.  Please enter the password below.")),
      m_passwordEdit(new QLineEdit(this)),
      m_promptLabel(new QLabel(m_strPrompt, this)) {
    setWindowTitle(QStringLiteral("Enter Password"));
    qv::ui::setControlId(m_passwordEdit, kPassword);
    qv::ui::setControlId(m_promptLabel, kPrompt);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setMaxLength(kMaxLength);
    m_promptLabel->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Password:"), m_passwordEdit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    qv::ui::setControlId(ok, kOk);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), kCancel);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPasswordDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPasswordDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_promptLabel);
    layout->addLayout(form);
    layout->addWidget(buttons);
    qv::ui::keepWrappedTextsWhole(this);

    m_passwordEdit->installEventFilter(this);
    m_passwordEdit->setFocus();
}

void CPasswordDlg::SetPrompt(const QString& prompt) {
    m_strPrompt = prompt;
    m_promptLabel->setText(prompt);
    qv::ui::keepWrappedTextsWhole(this);
}

void CPasswordDlg::accept() {
    m_strPassword = m_passwordEdit->text();
    QDialog::accept();
    m_strAcceptedPassword = m_strPassword;
}

bool CPasswordDlg::CapsLockOn() const {
    return IsCapsLockOn();
}

bool CPasswordDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_passwordEdit && event->type() == QEvent::FocusIn && CapsLockOn()) {
        WarnCapsLock();
    }
    return QDialog::eventFilter(watched, event);
}

void CPasswordDlg::WarnCapsLock() {
    // Below the caret: its left edge, its top plus the height of the edit's inside.
    const QRect caret = m_passwordEdit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint anchor(caret.left(), caret.top() + m_passwordEdit->contentsRect().height());
    CBalloonTip::Launch(QStringLiteral("  Caps Lock is On"),
                        QStringLiteral("Having Caps Lock on may cause you to enter your password\nincorrectly.\n\n"
                                       "You should press Caps Lock to turn it off before entering your\npassword."),
                        anchor, CBalloonTip::kIconWarning, 0x7F, m_passwordEdit, QString(), 10000, 1);
}

bool IsCapsLockOn() {
    // The keyboard's Caps Lock light as the kernel shows it; readable without any window-system
    // extension, and the same under X11 and Wayland for a local keyboard.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/leds", error)) {
        if (entry.path().filename().string().find("::capslock") == std::string::npos) continue;
        std::ifstream brightness(entry.path() / "brightness");
        int level = 0;
        if (brightness >> level && level > 0) return true;
    }
    return false;
}

// A database password longer than the dialog takes could never be typed here.
static_assert(static_cast<std::size_t>(CPasswordDlg::kMaxLength) == qv::kDatabasePasswordMaxLength);

void InstallDatabasePasswordPrompt() {
    qv::installDatabasePasswordPrompt([](const std::filesystem::path& database, bool refusedBefore) -> std::optional<std::string> {
        CPasswordDlg dialog;
        dialog.SetPrompt(QString::fromStdString(qv::databasePasswordQuestion(database, refusedBefore)));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.GetPassword().toStdString();
    });
}
