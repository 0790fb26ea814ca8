// "Advanced Print Options": five print choices of one claim, filled by the caller and read back after OK.
#include "quorvia/admin/AdvPrintOptionsDlg.h"

#include "platform/ui/ControlId.h"
#include "quorvia/controls/ExtMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows one claim's print choices and hands them back through plain members. The caller fills the
// members after construction; showEvent copies them into the controls as the dialog appears, and
// accept copies the controls back on OK. Cancel skips that copy, so the members keep the caller's
// values. This helper gives each check box its control ID and appends it to the layout, so the
// order of the calls is the order on screen.
QCheckBox* addBox(QDialog* dialog, QVBoxLayout* layout, int id, const char* text) {
    auto* box = new QCheckBox(QString::fromUtf8(text), dialog);
    qv::ui::setControlId(box, id);
    layout->addWidget(box);
    return box;
}

}  // namespace

CAdvPrintOptionsDlg::CAdvPrintOptionsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Advanced Print Options"));
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);

    m_dateFormat = new QComboBox(this);
    qv::ui::setControlId(m_dateFormat, kDateOfServiceFormat);
    m_dateFormat->addItems({QStringLiteral("MM DD YY"), QStringLiteral("MM DD YYYY"), QStringLiteral("MMDDYY"),
                            QStringLiteral("MMDDYYYY"), QStringLiteral("Same")});
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Date of Service Format:"), m_dateFormat);
    layout->addLayout(form);

    m_blankBox29And30 = addBox(this, layout, kBlankBox29And30, "&Leave boxes 29 and 30 blank if the amount paid is zero.");
    m_leaveBox30Blank = addBox(this, layout, kLeaveBox30Blank, "Le&ave box 30 blank.");
    m_phoneUnderBox33 =
        addBox(this, layout, kPhoneUnderBox33, "Print the physician's phone number under the address in box 33.");
    // The box stays hidden but still takes part in both copies, so the caller's choice passes
    // through.
    m_phoneUnderBox33->setVisible(false);
    m_blankZeroAmounts = addBox(this, layout, kBlankZeroAmounts, "L&eave all zero dollar amounts blank.");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    qv::ui::setControlId(help, kHelp);
    // accept is virtual, so OK reaches the override below, which stores the choices before
    // closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { OpenDialogHelp(IDD); });
    layout->addWidget(buttons);
}

void CAdvPrintOptionsDlg::showMembers() {
    m_blankBox29And30->setChecked(m_nBlankBox29And30 != 0);
    // The text is cut to kMaxFormat characters and must match an entry exactly, including case.
    // "Same" selects index 4; an unknown text gives -1 and leaves the list without a selection.
    m_dateFormat->setCurrentIndex(m_dateFormat->findText(m_strDateOfServiceFormat.left(kMaxFormat)));
    m_leaveBox30Blank->setChecked(m_nLeaveBox30Blank != 0);
    m_phoneUnderBox33->setChecked(m_nPhoneUnderBox33 != 0);
    m_blankZeroAmounts->setChecked(m_nBlankZeroAmounts != 0);
}

void CAdvPrintOptionsDlg::showEvent(QShowEvent* event) {
    // Filling the controls here rather than in the constructor lets the caller set the members in
    // between.
    showMembers();
    QDialog::showEvent(event);
}

void CAdvPrintOptionsDlg::accept() {
    // Flags come back as 0 or 1 only, so a member that held 5 returns as 1.
    m_nBlankBox29And30 = m_blankBox29And30->isChecked() ? 1 : 0;
    // With nothing selected the format becomes empty, which also replaces a text the list did not
    // know.
    m_strDateOfServiceFormat = m_dateFormat->currentIndex() < 0 ? QString() : m_dateFormat->currentText();
    m_nLeaveBox30Blank = m_leaveBox30Blank->isChecked() ? 1 : 0;
    m_nPhoneUnderBox33 = m_phoneUnderBox33->isChecked() ? 1 : 0;
    m_nBlankZeroAmounts = m_blankZeroAmounts->isChecked() ? 1 : 0;
    // Closing comes last, so the members are complete by the time the caller sees the result.
    QDialog::accept();
}
