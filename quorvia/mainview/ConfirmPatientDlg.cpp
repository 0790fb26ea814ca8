// "Confirm Patient Information": the account number and name checked before the document program makes a
// folder.
#include "quorvia/mainview/ConfirmPatientDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a form of four text fields that a caller fills with SetTexts before running the dialog
// and reads back through AccountNo, LastName, FirstName and MI afterwards. OK goes through accept,
// which closes the dialog once the required fields hold text, while Cancel goes straight to
// reject. The line edits hold the values themselves, so the getters return what stands in the
// fields at that moment, edited or not.
CConfirmPatientDlg::CConfirmPatientDlg(QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Confirm Patient Information"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout();
    // The limit also applies to texts set by SetTexts: QLineEdit cuts a longer text, so an account
    // number of 18 characters is shown and returned as its first 15.
    auto field = [&](int id, const char* label, int limit) {
        auto* edit = new QLineEdit(this);
        qv::ui::setControlId(edit, id);
        edit->setMaxLength(limit);
        fields->addRow(QString::fromUtf8(label), edit);
        return edit;
    };
    account_ = field(IDC_ACCOUNT, "Patient &Account Number (Folder ID):", 15);
    last_ = field(IDC_LAST, "Patient &Last Name:", 50);
    first_ = field(IDC_FIRST, "Patient &First Name:", 50);
    mi_ = field(IDC_MI, "Patient &Middle Init:", 5);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout();
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    qv::ui::setControlId(ok, IDC_OK);
    // Buttons in a QDialog take Enter by default. With that off, Enter on a focused button reaches
    // keyPressEvent as it does from the fields.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    qv::ui::setControlId(cancel, 2);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CConfirmPatientDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CConfirmPatientDlg::reject);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

void CConfirmPatientDlg::SetTexts(const QString& accountNo, const QString& lastName, const QString& firstName,
                                  const QString& mi) {
    account_->setText(accountNo);
    last_->setText(lastName);
    first_->setText(firstName);
    mi_->setText(mi);
}

QString CConfirmPatientDlg::AccountNo() const { return account_->text(); }
QString CConfirmPatientDlg::LastName() const { return last_->text(); }
QString CConfirmPatientDlg::FirstName() const { return first_->text(); }
QString CConfirmPatientDlg::MI() const { return mi_->text(); }

void CConfirmPatientDlg::accept() {
    const struct {
        QLineEdit* edit;
        const char* message;
    } required[] = {{account_, "Please enter a valid Patient Account Number (Folder ID)"},
                    {first_, "Please enter the patients first name."},
                    {last_, "Please enter the patients last name."}};
    // The checks run in table order, not in the order on screen: with both names empty the first
    // name is asked for before the last. The middle initial is not in the table and may stay
    // empty.
    for (const auto& check : required) {
        if (check.edit->text().isEmpty()) {
            qv::messages().inform(check.message, "Quorvia", qv::MessageIcon::Warning);
            check.edit->setFocus();
            return;
        }
    }
    confirmed_ = true;
    QDialog::accept();
}

void CConfirmPatientDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void CConfirmPatientDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
