// "Save As Claim Template": the template's name and whether diagnoses and providers go with it.
#include "quorvia/admin/SaveTemplateDlg.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/WrappedText.h"
#include "quorvia/base/Profile.h"
#include "quorvia/controls/ExtMessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Loads the two option flags from the profile into the members and shows them in the check boxes.
// The Save button runs accept(), which copies the name and both boxes back into the public
// members, writes the flags to the profile and closes the dialog. Cancel goes to reject() and
// writes nothing, so the caller must check the dialog's result before using the members.
CSaveTemplateDlg::CSaveTemplateDlg(QWidget* parent)
    : QDialog(parent),
      m_nSaveDiags(GetProfileInt("Defaults", "SaveDiagsWithTemplate", 1)),
      m_nSavePhy(GetProfileInt("Defaults", "SavePhyWithTemplates", 0)),
      m_nameEdit(new QLineEdit(this)),
      m_saveDiags(new QCheckBox(QStringLiteral("Save &diagnostic codes with claim template."), this)),
      m_savePhy(new QCheckBox(QStringLiteral("Save &Facility and Physician Entries with claim template."), this)) {
    setWindowTitle(QStringLiteral("Save As Claim Template"));
    qv::ui::setControlId(this, IDD);
    qv::ui::setControlId(m_nameEdit, kName);
    qv::ui::setControlId(m_saveDiags, kSaveDiags);
    qv::ui::setControlId(m_savePhy, kSavePhy);
    m_nameEdit->setMaxLength(kMaxName);
    // Any nonzero profile value ticks the box, but accept() writes back only 0 or 1: a stored 5
    // shows as ticked and is saved as 1.
    m_saveDiags->setChecked(m_nSaveDiags != 0);
    m_savePhy->setChecked(m_nSavePhy != 0);

    auto* hint = new QLabel(QStringLiteral("Enter a &name for the claim template.  Please do not use the characters "
                                           "\\ / : * ? \" < > | in the name."),
                            this);
    hint->setWordWrap(true);
    hint->setBuddy(m_nameEdit);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    qv::ui::setControlId(save, 1);
    qv::ui::setControlId(buttons->addButton(QDialogButtonBox::Cancel), 2);
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    qv::ui::setControlId(help, kHelp);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSaveTemplateDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { OpenDialogHelp(IDD); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(m_nameEdit);
    layout->addWidget(m_saveDiags);
    layout->addWidget(m_savePhy);
    layout->addWidget(buttons);
    qv::ui::keepWrappedTextsWhole(this);
}

// Sets the member as well as the edit, so m_strName holds this name even if the dialog is
// cancelled.
void CSaveTemplateDlg::SetTemplateName(const QString& name) {
    m_strName = name;
    m_nameEdit->setText(name);
}

void CSaveTemplateDlg::accept() {
    const QString name = m_nameEdit->text();
    // Returning before QDialog::accept() leaves the dialog open, with the members and the profile
    // untouched.
    if (name.isEmpty()) return;
    m_strName = name;
    m_nSaveDiags = m_saveDiags->isChecked() ? 1 : 0;
    m_nSavePhy = m_savePhy->isChecked() ? 1 : 0;
    WriteProfileInt("Defaults", "SaveDiagsWithTemplate", m_nSaveDiags);
    WriteProfileInt("Defaults", "SavePhyWithTemplates", m_nSavePhy);
    // Comes last because it ends the dialog: the members must be filled before the caller gets
    // control back.
    QDialog::accept();
}
