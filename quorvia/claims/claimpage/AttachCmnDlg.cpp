// The certificate form picker.
#include "quorvia/claims/claimpage/AttachCmnDlg.h"

#include "platform/ui/ControlId.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/cmn/CmnCertificate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The picker's rows: the family's entries with the separator (nullptr) between the editions.
const std::vector<const cmn::CmnFormInfo*>& Entries() {
    // Built once and then shared by the list and chosenForm, so a row number in the list is also
    // an index into this vector.
    static const std::vector<const cmn::CmnFormInfo*> entries = cmn::PickerEntries();
    return entries;
}

// The chosen row's form, nullptr for the separator or no choice.
const cmn::CmnFormInfo* chosenForm(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // A list can have a current item that is not selected, and that counts as no choice.
    if (item == nullptr || !item->isSelected()) return nullptr;
    const int row = list->row(item);
    return row >= 0 && row < static_cast<int>(Entries().size()) ? Entries()[row] : nullptr;
}

}  // namespace

CAttachCmnDlg::CAttachCmnDlg(QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Attach CMN Data to Claim"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("&Select the CMN Form to attach to this claim:"), this);
    layout->addWidget(caption);
    list_ = new QListWidget(this);
    qv::ui::setControlId(list_, kList);
    caption->setBuddy(list_);
    // Rows must follow the order of Entries(), separator included and unsorted, or chosenForm
    // would return a different form from the one clicked.
    for (const cmn::CmnFormInfo* form : Entries())
        list_->addItem(QString::fromUtf8(form != nullptr ? form->pickerEntry : cmn::PickerSeparator.data()));
    // Every form's name whole, beside the scroll bar the list may need.
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                           list_->verticalScrollBar()->sizeHint().width());
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* print = new QPushButton(QStringLiteral("&Print"), this);
    ok->setDefault(true);
    qv::ui::setControlId(ok, 1);
    qv::ui::setControlId(cancel, 2);
    qv::ui::setControlId(print, kPrint);
    for (QPushButton* button : {ok, cancel, print}) buttons->addWidget(button);
    connect(ok, &QPushButton::clicked, this, &CAttachCmnDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &CAttachCmnDlg::OnPrint);
    connect(list_, &QListWidget::itemDoubleClicked, this, &CAttachCmnDlg::accept);
}

// Closes even without a choice, leaving m_strFormCode empty. Cancel does not pass through here and
// leaves the code as it was, so callers should read it only after Accepted.
void CAttachCmnDlg::accept() {
    const cmn::CmnFormInfo* form = chosenForm(list_);
    m_strFormCode = form != nullptr ? QString::fromUtf8(form->code) : QString();
    QDialog::accept();
}

// The dialog stays open whatever the outcome. The report file is tested first, so a form without
// one gives its message even for an unsaved claim; a newer edition or claim id -1 then ends the
// method silently.
void CAttachCmnDlg::OnPrint() {
    const cmn::CmnFormInfo* form = chosenForm(list_);
    if (form == nullptr) return;
    if (form->reportFile == nullptr) {
        ProgramBox("This CMN is not available for printing");
        return;
    }
    // The picker prints the older forms only; the newer editions print from their own dialogs.
    if (form->newerEdition || m_nClaimID == -1) return;
    qv::ReportRequest request;
    // The two parts are joined as plain text, so databaseFolder has to end with its own separator.
    request.reportFile = Program().databaseFolder + form->reportFile;
    request.selection = cmn::PrintSelection(m_nClaimID);
    if (!qv::ShowReport(request)) ProgramBox(qv::kReportsNotAvailable);
}
