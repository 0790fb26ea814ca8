// "Send Exported Claims": the three send-to programs or web addresses, and the number to dial, after an
// export.
#include "quorvia/edi/ui/SendExportedClaimsDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/edi/export/PrintImageExport.h"
#include "quorvia/edi/export/SendTo.h"
#include "quorvia/edi/ui/TerminalDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CSendExportedClaimsDlg::CSendExportedClaimsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Send Exported Claims"));
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("NOTE: The claim filename has been saved to the clipboard.  Use the "
                                                "Edit | Paste command when asked to enter the filename."),
                                 this));

    auto* dialGroup = new QGroupBox(QStringLiteral("Sending claims by dialing into the payer computer"), this);
    auto* dial = new QGridLayout(dialGroup);
    auto* phoneLabel = new QLabel(QStringLiteral("Enter &phone number and click Go:"), dialGroup);
    dial->addWidget(phoneLabel, 0, 0);
    phone_ = new QComboBox(dialGroup);
    phoneLabel->setBuddy(phone_);
    phone_->setEditable(true);
    qv::ui::setControlId(phone_, IDC_PHONE);
    dial->addWidget(phone_, 0, 1);
    auto* dialGo = new QPushButton(QStringLiteral("&Go"), dialGroup);
    dialGo->setAutoDefault(false);
    qv::ui::setControlId(dialGo, IDC_DIAL);
    dial->addWidget(dialGo, 0, 2);
    layout->addWidget(dialGroup);

    auto* sendGroup = new QGroupBox(QStringLiteral("Sending claims using a custom web address or program:"), this);
    auto* send = new QGridLayout(sendGroup);
    auto* programLabel = new QLabel(QStringLiteral("Program &Name or Web Site:"), sendGroup);
    auto* parametersLabel = new QLabel(QStringLiteral("Extra P&arameters (or leave blank):"), sendGroup);
    send->addWidget(programLabel, 0, 0);
    send->addWidget(parametersLabel, 0, 1);
    for (int row = 0; row < 3; ++row) {
        const SendToRow stored = ReadSendToRow(row + 1);
        programs_[row] = new QLineEdit(QString::fromStdString(stored.program), sendGroup);
        parameters_[row] = new QLineEdit(QString::fromStdString(stored.parameters), sendGroup);
        // The letters of "Go" are two: the dial's Go and the first program's take them.
        auto* go = new QPushButton(row == 0 ? QStringLiteral("G&o") : QStringLiteral("Go"), sendGroup);
        go->setAutoDefault(false);
        qv::ui::setControlId(programs_[row], RowIds[row][0]);
        qv::ui::setControlId(parameters_[row], RowIds[row][1]);
        qv::ui::setControlId(go, RowIds[row][2]);
        send->addWidget(programs_[row], row + 1, 0);
        send->addWidget(parameters_[row], row + 1, 1);
        send->addWidget(go, row + 1, 2);
        if (row == 0) {
            programLabel->setBuddy(programs_[row]);
            parametersLabel->setBuddy(parameters_[row]);
        }
        connect(go, &QPushButton::clicked, this, [this, row] { RunSendTo(row + 1); });
    }
    layout->addWidget(sendGroup);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setAutoDefault(false);
    qv::ui::setControlId(close, 2);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(dialGo, &QPushButton::clicked, this, &CSendExportedClaimsDlg::OnDial);

    // The numbers dialled before, kept in order; the last one dialled is chosen.
    phoneList_ = ReadPhoneNumberList();
    std::vector<std::string> numbers = PhoneNumbers(phoneList_);
    std::sort(numbers.begin(), numbers.end(), [](const std::string& a, const std::string& b) {
        return QString::compare(QString::fromStdString(a), QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    });
    for (const std::string& number : numbers) phone_->addItem(QString::fromStdString(number));
    const QString last = QString::fromStdString(GetProfileString("Terminal", "PhoneNumber", ""));
    for (int i = 0; i < phone_->count(); ++i) {
        if (phone_->itemText(i).startsWith(last, Qt::CaseInsensitive)) {
            phone_->setCurrentIndex(i);
            break;
        }
    }
}

void CSendExportedClaimsDlg::RunSendTo(int row) {
    const int at = row - 1;
    const std::optional<std::string> warning =
        ::RunSendTo(programs_[at]->text().toStdString(), SendToKey(row), parameters_[at]->text().toStdString(), claimFile_);
    if (!warning) return;
    if (!warning->empty()) {
        QApplication::beep();
        qv::messages().inform(*warning, "", qv::MessageIcon::Warning);
    }
    done(QDialog::Accepted);
}

void CSendExportedClaimsDlg::OnDial() {
    const std::string number = phone_->currentText().toStdString();
    phoneList_ = RememberDialledNumber(phoneList_, number);
    if (openTerminal) {
        openTerminal(number);
        return;
    }
    CTerminalDlg terminal(this);
    terminal.SetPhoneNumber(number);
    terminal.connectOnShow = true;
    terminal.exec();
}
