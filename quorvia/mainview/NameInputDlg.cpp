// The one-line name prompt for a new group or a new code library.
#include "quorvia/mainview/NameInputDlg.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/WindowLayout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Builds a small modal prompt with one label, one line edit and OK and Cancel buttons. This
// constructor passes the default identifiers to the second one, which does all the building;
// callers may then change title and label, run the dialog and read the name.
CNameInputDlg::CNameInputDlg(QWidget* parent) : CNameInputDlg(parent, IDD, IDC_NAME) {}

CNameInputDlg::CNameInputDlg(QWidget* parent, int dialogId, int nameId) : QDialog(parent) {
    qv::ui::setControlId(this, dialogId);
    SetTitle(QStringLiteral("Enter the New Patient Group Name"));
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(QStringLiteral("New Group &Name:"), this);
    qv::ui::setControlId(label_, IDC_LABEL);
    name_ = new QLineEdit(this);
    qv::ui::setControlId(name_, nameId);
    // Typing and pasting stop at MaxName, 50 characters.
    name_->setMaxLength(MaxName);
    label_->setBuddy(name_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(label_);
    layout->addWidget(name_);
    layout->addWidget(buttons);
}

// A narrow one-line prompt would cut its own title.
void CNameInputDlg::SetTitle(const QString& title) {
    setWindowTitle(title);
    qv::ui::keepTitlesWhole(this, {title});
}

void CNameInputDlg::SetLabel(const QString& label) {
    label_->setText(label);
}

// The text comes back untrimmed and may be empty, since OK does not demand a name; the caller
// decides what an empty one means.
QString CNameInputDlg::GetName() const {
    return name_->text();
}
