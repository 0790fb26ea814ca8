// The first run's wizard: a welcome page, then Provider Information for the current group.
#include "quorvia/admin/ProgramSetup.h"

#include "platform/ui/ControlId.h"
#include "quorvia/admin/CompanyPropPage.h"
#include "quorvia/base/ProgramBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <string>

namespace {

QPushButton* button(const char* text, int id, QWidget* parent) {
    auto* made = new QPushButton(QString::fromUtf8(text), parent);
    qv::ui::setControlId(made, id);
    made->setAutoDefault(false);
    return made;
}

}  // namespace

CProgramSetup::CProgramSetup(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Program Setup"));
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    for (const char* text :
         {"Welcome to Quorvia.  This is the first time the program runs here: please enter your group's "
          "information now.",
          "The next screen is the default Physician (Provider) information for the 1500 form.  This information will be "
          "entered for you into Box 25, 31, and 33 (Tax ID, Signature, and Billing Information) every time you add a "
          "new patient.",
          "You can enter all this information at a later time by using the Tools, Options menu item.",
          "Click the Next button to continue"}) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch();
}

CProgramSetupWizard::CProgramSetupWizard(QWidget* parent)
    : QDialog(parent), m_pages(new QStackedWidget(this)), m_provider(new CCompanyPropPage) {
    setWindowTitle(QStringLiteral("Quorvia"));
    qv::ui::setControlId(m_pages, kPages);
    m_pages->addWidget(new CProgramSetup);
    m_pages->addWidget(m_provider);
    // Made after the pages, so that Tab reads a page's fields before the buttons under them.
    m_back = button("< &Back", kBack, this);
    m_next = button("&Next >", kNext, this);
    m_finish = button("&Finish", kFinish, this);
    QPushButton* cancel = button("Cancel", kCancel, this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_finish);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    connect(m_back, &QPushButton::clicked, this, [this] { showPage(m_pages->currentIndex() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] {
        if (currentPage() == m_provider && !m_provider->ValidateIds()) return;
        showPage(m_pages->currentIndex() + 1);
    });
    connect(m_finish, &QPushButton::clicked, this, &CProgramSetupWizard::accept);
    connect(cancel, &QPushButton::clicked, this, &CProgramSetupWizard::reject);
    showPage(0);
}

QWidget* CProgramSetupWizard::currentPage() const { return m_pages->currentWidget(); }

void CProgramSetupWizard::showPage(int index) {
    if (index < 0 || index >= m_pages->count()) return;
    m_pages->setCurrentIndex(index);
    // The welcome page offers Next only; the last page goes back or finishes, Finish standing where
    // Next stood, so that Next's letter is free for the page's own fields.
    const bool last = index == m_pages->count() - 1;
    m_back->setEnabled(index > 0);
    m_next->setEnabled(!last);
    m_next->setVisible(!last);
    m_finish->setEnabled(last);
    m_finish->setVisible(last);
    (last ? m_finish : m_next)->setDefault(true);
}

void CProgramSetupWizard::accept() {
    if (!m_provider->ValidateIds()) return;
    m_provider->OnOK();
    // What was stored is kept; the first export would otherwise be the first to say what is missing.
    if (const std::string missing = m_provider->MissingForClaims(); !missing.empty()) {
        ProgramBox(missing, qv::MessageButtons::Ok, qv::MessageIcon::Information);
    }
    QDialog::accept();
}

bool RunProgramSetup(QWidget* parent) {
    CProgramSetupWizard wizard(parent);
    return wizard.exec() == QDialog::Accepted;
}
