// "Submitter Information": the patient group's pay-to provider and clearinghouse codes.
#include "quorvia/admin/SubmitterInfoPage.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/controls/PhysicianCombo.h"
#include "quorvia/db/PatientGroups.h"
#include "quorvia/db/RecordsetBase.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>

namespace {

// Edits one patient group's submitter row and copies its codes to the profile. The constructor
// builds the fields and reads the row into m_stored; the first show reads it again, adds it if
// missing, and fills the fields. OnOK collects the fields through typedValues and writes the row,
// then the profile. The event filter watches the client code, where a typed command changes the
// submission counter instead. m_stored ties these paths together, as it holds the code put back
// after such a command.
const char* const Section = "SubmitterInfo";

using qv::ui::withId;

// Converts to UTF-8, the counterpart of the fromStdString calls that fill the fields.
std::string textOf(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

CSubmitterInfoPage::CSubmitterInfoPage(std::function<void(QWidget*)> openReceiverLibrary, QWidget* parent)
    : QWidget(parent),
      m_openReceiverLibrary(std::move(openReceiverLibrary)),
      m_payToRecID(withId(new QLineEdit(this), kPayToRecID)),
      m_payTo(withId(new CPhysicianCombo(SharedDatabase(), this), kPayTo)),
      m_clientCode(withId(new QLineEdit(this), kClientCode)),
      m_twoDigitCode(withId(new QLineEdit(this), kTwoDigitCode)),
      m_threeDigitCode(withId(new QLineEdit(this), kThreeDigitCode)),
      m_clientName(withId(new QLineEdit(this), kClientName)),
      m_phone(withId(new QLineEdit(this), kPhone)),
      m_receiverLibrary(withId(new QPushButton(QStringLiteral("&Submitter/Receiver Library"), this), kReceiverLibrary)) {
    setWindowTitle(QStringLiteral("Submitter Information"));
    qv::ui::setControlId(this, IDD);
    // The hidden edit carries the chosen provider's record id: OnInitDialog links it to the combo
    // and typedValues reads it back. It starts at 0, so there is a number to parse before a row is
    // loaded.
    m_payToRecID->setVisible(false);
    m_payToRecID->setText(QStringLiteral("0"));
    m_phone->setMaxLength(50);
    // Routes the edit's focus events through eventFilter, which is how OnKillfocusSubid gets
    // called.
    m_clientCode->installEventFilter(this);
    // A disabled button sends no clicks, so the lambda below never calls an empty std::function,
    // which would throw std::bad_function_call.
    m_receiverLibrary->setEnabled(static_cast<bool>(m_openReceiverLibrary));
    connect(m_receiverLibrary, &QPushButton::clicked, this, [this] { m_openReceiverLibrary(this); });

    auto* notice = new QLabel(QStringLiteral("The Submitter Information screen for ANSI 837 based exports has been replaced "
                                             "by the Submitter/Receiver Library.  Click the Submitter/Receiver Library "
                                             "button below to Add/Edit your settings."),
                              this);
    notice->setWordWrap(true);
    auto* customers = new QGroupBox(QStringLiteral("Quorvia Clearinghouse Customers Only"), this);
    auto* fields = new QFormLayout(customers);
    fields->addRow(QStringLiteral("&Client Code:"), m_clientCode);
    fields->addRow(QStringLiteral("&2 Digit Code:"), m_twoDigitCode);
    fields->addRow(QStringLiteral("&3 Digit Code:"), m_threeDigitCode);
    fields->addRow(QStringLiteral("C&lient Name:"), m_clientName);
    fields->addRow(QStringLiteral("&Phone:"), m_phone);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addWidget(m_receiverLibrary, 0, Qt::AlignLeft);
    auto* payToLabel = new QLabel(QStringLiteral("P&ay To Provider - Do not use unless required by payer:"), this);
    payToLabel->setBuddy(m_payTo);
    layout->addWidget(payToLabel);
    layout->addWidget(m_payTo);
    layout->addWidget(m_payToRecID);
    layout->addWidget(customers);
    layout->addStretch();
    // Tab reads the page from the top: the library button, the pay-to provider, the customers' codes.
    qv::ui::placeLastInTabOrder(this, {m_receiverLibrary, m_payTo, m_clientCode, m_twoDigitCode, m_threeDigitCode,
                                       m_clientName, m_phone});

    try {
        // Without a row m_stored keeps its defaults; the row is added only at the first show.
        if (const auto values = ReadSubmitterValues(SharedDatabase(), CurrentGroupNumber())) m_stored = *values;
    } catch (const qv::DbError& error) {
        ProgramWarning("LoadContractInfo 3: " + error.description());
    }
}

void CSubmitterInfoPage::showEvent(QShowEvent* event) {
    // Qt sends a show event each time the page reappears, for example after a change of tab.
    // Loading once keeps what the user has typed. The flag is set before the load, so a failed
    // load is not repeated either.
    if (!m_initialized) {
        m_initialized = true;
        OnInitDialog();
    }
    QWidget::showEvent(event);
}

void CSubmitterInfoPage::OnInitDialog() {
    try {
        qv::Database& db = SharedDatabase();
        if (const auto values = ReadSubmitterValues(db, CurrentGroupNumber())) {
            m_stored = *values;
        } else {
            // A group without a row gets one, numbered as a new group; the fields stay empty.
            AddSubmitterGroupRow(db, GetProfileString(Section, "SubID", ""));
            // Drops what the constructor may have read, so the code below shows empty fields.
            m_stored = {};
        }
        m_payTo->SetTypeFilter(QStringLiteral("Billing"), QStringLiteral("General"));
        m_payTo->FillList(m_stored.payToProviderId);
        m_payTo->m_pRecordIDField = m_payToRecID;
        m_payTo->UpdateLinkedFields();
    } catch (const qv::DbError& error) {
        ProgramWarning("LoadContractInfo 4: " + error.description());
        // The text fields stay as they were built, although m_stored may already hold the row.
        return;
    }
    // Written after the combo's linked update, so the stored id has the last word: a stored 57
    // leaves "57" here, and typedValues returns 57 if nothing changes it.
    m_payToRecID->setText(QString::number(m_stored.payToProviderId));
    m_clientCode->setText(QString::fromStdString(m_stored.subId));
    m_twoDigitCode->setText(QString::fromStdString(m_stored.senderId));
    m_threeDigitCode->setText(QString::fromStdString(m_stored.senderCode));
    m_clientName->setText(QString::fromStdString(m_stored.subName));
    m_phone->setText(QString::fromStdString(m_stored.subTelephone));
}

SubmitterValues CSubmitterInfoPage::typedValues() const {
    SubmitterValues values;
    values.subId = textOf(m_clientCode);
    // The two-digit box goes with senderId and the three-digit box with senderCode. OnInitDialog
    // uses the same pairing; changing only one side would swap the codes at the next save.
    values.senderId = textOf(m_twoDigitCode);
    values.senderCode = textOf(m_threeDigitCode);
    values.subName = textOf(m_clientName);
    values.subTelephone = textOf(m_phone);
    const std::string id = m_payToRecID->text().trimmed().toStdString();
    // An empty or non-numeric text leaves payToProviderId at its default, because from_chars
    // changes the value only on success. Parsing stops at the first character that is not a digit,
    // so "12a" gives 12.
    std::from_chars(id.data(), id.data() + id.size(), values.payToProviderId);
    return values;
}

void CSubmitterInfoPage::OnOK() {
    const SubmitterValues values = typedValues();
    try {
        SaveSubmitterValues(SharedDatabase(), CurrentGroupNumber(), values);
        // Reached only when the save did not throw, so after a failure m_stored still holds the
        // earlier values.
        m_stored = values;
    } catch (const qv::DbError& error) {
        ProgramWarning("SubmitterInfo::OnOK: " + error.description());
    }
    // The defaults of groups added later, written whatever became of the row.
    WriteProfileString(Section, "SubID", values.subId);
    WriteProfileString(Section, "SenderCode", values.senderCode);
    WriteProfileString(Section, "SenderID", values.senderId);
    WriteProfileString(Section, "SubName", values.subName);
    WriteProfileString(Section, "SubTelephone", values.subTelephone);
}

void CSubmitterInfoPage::OnKillfocusSubid() {
    const SubmissionNumberCommand command = ParseSubmissionNumberCommand(textOf(m_clientCode));
    switch (command.kind) {
    case SubmissionNumberCommand::Kind::ClientCode:
        return;
    case SubmissionNumberCommand::Kind::Invalid:
        // The counter and the typed text stay as they are, so the user can correct it.
        ProgramWarning("The Submission Number must be a whole number from 1 to 999999, not \"" + command.typed + "\".");
        return;
    case SubmissionNumberCommand::Kind::Number:
        break;
    }
    // The stored code goes back before the question, so the command is gone whether the user
    // agrees, declines or the update fails, and a later loss of focus does not ask again. After
    // "ZQX" with 250, the box shows the stored code while the question names 250. A client code
    // typed earlier but not yet saved is replaced too.
    m_clientCode->setText(QString::fromStdString(m_stored.subId));
    if (!qv::messages().askYesNo(
            "Are you sure you want to change the Submission Number to " + std::to_string(command.number) + "?",
            ProgramCaption)) {
        return;
    }
    try {
        // Takes effect at once and does not wait for OnOK.
        SetSubmissionNumber(SharedDatabase(), command.number);
    } catch (const qv::DbError& error) {
        ProgramWarning("OnKillfocusSubid: " + error.description());
    }
}

bool CSubmitterInfoPage::eventFilter(QObject* watched, QEvent* event) {
    // Runs before the edit handles the event itself. The event is then passed on, so the edit
    // still does its own focus-out work. Qt also sends FocusOut when the window is deactivated,
    // not only when the user moves to another field.
    if (watched == m_clientCode && event->type() == QEvent::FocusOut) OnKillfocusSubid();
    return QWidget::eventFilter(watched, event);
}
