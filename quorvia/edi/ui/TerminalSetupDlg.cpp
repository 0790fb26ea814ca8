// The terminal's setup dialog: port, line settings and number to dial, kept in the profile's Terminal
// section.
#include "quorvia/edi/ui/TerminalSetupDlg.h"

#include "platform/comm/LineSettings.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Copies three values from the profile into edit fields, and accept() copies them back once the
// line settings have parsed. Until then the fields are the only place an edit lives, so Cancel,
// wired to reject(), leaves the profile as it was. Each field and button gets a numeric control
// id, by which code outside the class can find it.
CTerminalSetupDlg::CTerminalSetupDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Terminal Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    port_ = new QComboBox(this);
    port_->setEditable(true);
    // The machine's serial ports; any other path (a USB modem's) can be typed.
    const QStringList ports =
        QDir(QStringLiteral("/dev")).entryList({"ttyS*", "ttyUSB*", "ttyACM*"}, QDir::System, QDir::Name);
    // entryList gives bare names such as ttyS0, so the folder is put in front to make a path that
    // can be opened.
    for (const QString& name : ports) port_->addItem(QStringLiteral("/dev/") + name);
    // The box is editable, so a stored port that is not in the list now, such as an unplugged
    // adapter, still shows.
    port_->setCurrentText(QString::fromStdString(GetProfileString("Terminal", "Port")));
    const std::string config = GetProfileString("Terminal", "Config");
    config_ = new QLineEdit(QString::fromStdString(config.empty() ? qv::comm::lineSettingsText({}) : config), this);
    number_ = new QLineEdit(QString::fromStdString(GetProfileString("Terminal", "PhoneNumber")), this);
    qv::ui::setControlId(port_, IDC_PORT);
    qv::ui::setControlId(config_, IDC_CONFIG);
    qv::ui::setControlId(number_, IDC_NUMBER);
    form->addRow(QStringLiteral("P&ort:"), port_);
    form->addRow(QStringLiteral("&Line (speed,data bits,parity,stop bits,flow):"), config_);
    form->addRow(QStringLiteral("&Phone number:"), number_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTerminalSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTerminalSetupDlg::reject);
    layout->addWidget(buttons);
}

void CTerminalSetupDlg::accept() {
    const qv::comm::ParsedSettings line = qv::comm::parseLineSettings(config_->text().trimmed().toStdString());
    // A failed parse returns before the first write, so the profile never holds a mix of old and
    // new values.
    if (!line.settings) {
        qv::messages().inform(line.error, "", qv::MessageIcon::Warning);
        config_->setFocus();
        return;
    }
    WriteProfileString("Terminal", "PhoneNumber", number_->text().trimmed().toStdString());
    // The text is rebuilt from the parsed settings, so the profile gets one uniform spelling
    // whatever was typed.
    WriteProfileString("Terminal", "Config", qv::comm::lineSettingsText(*line.settings));
    WriteProfileString("Terminal", "Port", port_->currentText().trimmed().toStdString());
    QDialog::accept();
}
