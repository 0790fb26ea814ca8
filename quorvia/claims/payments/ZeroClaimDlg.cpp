// The Zero Claim dialog and its installation for the pay-off.
#include "quorvia/claims/payments/ZeroClaimDlg.h"

#include "platform/db/DbError.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "quorvia/claims/engine/LinePayments.h"
#include "quorvia/controls/DateTimeEditCtrl.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/db/LinePaymentMirror.h"
#include "quorvia/db/MarkClaimPaid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

// Gathers one set of payment values in widgets and hands them out as plain strings. The type and
// the reason reach the members as the user chooses them, the edits are copied on OK, and Values()
// reads the members alone, so the date, references and note are there only after accept().
// InstallZeroClaimDialog registers a function that runs a new dialog for each request and turns
// Cancel into an empty optional.
CZeroClaimDlg::CZeroClaimDlg(qv::Database& database, QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Zero Claim"));
    auto* form = new QFormLayout(this);
    type_ = new QComboBox(this);
    for (const char* paymentClass : PaymentClasses()) type_->addItem(QString::fromUtf8(paymentClass));
    // The box shows no choice while m_strPaymentType still holds its initial Insurance Pmt; OK
    // without a choice returns that.
    type_->setCurrentIndex(-1);
    date_ = new CDateTimeEditCtrl(this);
    date_->setText(QString::fromStdString(qv::locale::formatShortDate(qv::DateValue::today())));
    ref1_ = new QLineEdit(this);
    ref2_ = new QLineEdit(this);
    // The payment columns hold 20 and 100 characters.
    ref1_->setMaxLength(20);
    ref2_->setMaxLength(20);
    reason_ = new CMultiColumnComboBox(this);
    reason_->FormatList(2, 0, 0);
    reason_->SetColumnWidths({35, 200});
    // The blank row comes ahead of the codes, so a chosen reason can be taken back and the list
    // has a row even when loading throws.
    reason_->AddRow({QString(), QString()});
    try {
        for (const auto& [code, description] : claims::LoadAdjustmentCodes(database)) {
            reason_->AddRow({QString::fromStdString(code), QString::fromStdString(description)});
        }
    } catch (const qv::DbError&) {
        // Without the library the reason stays empty, which the pay-off accepts.
    }
    note_ = new QLineEdit(this);
    note_->setMaxLength(100);
    const std::tuple<const char*, QWidget*, int> rows[] = {
        {"&Payment Type", type_, kType},   {"&Date", date_, kDate},                {"Ref &1", ref1_, kRef1},
        {"Ref &2/Check #", ref2_, kRef2}, {"&Reason Code", reason_, kReason}, {"&Note", note_, kNote}};
    for (const auto& [text, widget, id] : rows) {
        qv::ui::setControlId(widget, id);
        form->addRow(QString::fromUtf8(text), widget);
    }
    // activated follows a user's choice, not setCurrentIndex, so code that selects an entry must
    // emit it too or the member keeps its old value.
    connect(type_, &QComboBox::activated, this, [this] { m_strPaymentType = type_->currentText(); });
    connect(reason_, &QComboBox::activated, this, [this] { m_strReasonCode = reason_->GetWindowText(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CZeroClaimDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CZeroClaimDlg::accept() {
    m_strDate = date_->text();
    m_strRef1 = ref1_->text();
    m_strRef2 = ref2_->text();
    m_strNote = note_->text();
    QDialog::accept();
}

ZeroClaimPayment CZeroClaimDlg::Values() const {
    // Filled by position: type, date, reason code, Ref 1, Ref 2, note. All six are strings, so a
    // swapped pair would still compile.
    return {m_strPaymentType.toStdString(), m_strDate.toStdString(), m_strReasonCode.toStdString(),
            m_strRef1.toStdString(),        m_strRef2.toStdString(), m_strNote.toStdString()};
}

void InstallZeroClaimDialog(qv::Database& database) {
    // The function holds a reference, so database must outlive the installation. The parent is
    // looked up at each call, which puts the dialog over the window active then.
    SetZeroClaimDialog([&database]() -> std::optional<ZeroClaimPayment> {
        CZeroClaimDlg dialog(database, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Values();
    });
}
