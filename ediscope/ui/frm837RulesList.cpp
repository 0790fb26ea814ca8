// The rule set chooser window.
#include "ediscope/ui/frm837RulesList.h"

#include "ediscope/engine/RuleSets.h"
#include "ediscope/ui/WindowSupport.h"
#include "platform/ui/WrappedText.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <exception>

using ediscope::ui::showHandlerError;
using ediscope::ui::twips;

// Lets the user pick one rule set from a list and keeps the pick for whoever opened the window.
// The constructor builds the widgets and then calls Form_Load, which fills the list. The button
// and a double click both end in confirm, which stores the entry's text in m_SpecFileName and
// closes the window; RuleSetName derives the name from that text. InstallRuleSetChooser ties this
// to the analysis as a callback.
frm837RulesList::frm837RulesList(QWidget* parent) : QDialog(parent) {
    setObjectName("frm837RulesList");
    setWindowTitle("Available Rule Sets");
    resize(twips(5580), twips(2880));

    Label1_ = new QLabel("Select the 'Generic ANSI 837 Rules' if you don't know which one to choose.", this);
    Label1_->setObjectName("Label1");
    Label1_->setWordWrap(true);

    lstRuleSets_ = new QListWidget(this);
    lstRuleSets_->setObjectName("lstRuleSets");
    lstRuleSets_->setSelectionMode(QAbstractItemView::SingleSelection);

    cmdOK_ = new QPushButton("Analyze Now", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1_, 0, 0);
    layout->addWidget(lstRuleSets_, 1, 0);
    layout->addWidget(cmdOK_, 1, 1, Qt::AlignTop);
    layout->setRowStretch(1, 1);
    qv::ui::keepWrappedTextsWhole(this);

    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(lstRuleSets_, &QListWidget::itemDoubleClicked, this, [this] { lstRuleSets_DblClick(); });
    Form_Load();
}

std::string frm837RulesList::RuleSetName() const { return ediscope::RuleSetNameOfEntry(m_SpecFileName); }

// Needs the list widget to exist. A failure is shown and the window still opens, with the entries
// added so far.
void frm837RulesList::Form_Load() {
    try {
        m_SpecFileName.clear();
        lstRuleSets_->clear();
        for (const std::string& entry : ediscope::ListRuleSets()) lstRuleSets_->addItem(QString::fromStdString(entry));
        const auto generic = lstRuleSets_->findItems(QString::fromUtf8(ediscope::kGenericRuleSetEntry.data(),
                                                                       static_cast<int>(ediscope::kGenericRuleSetEntry.size())),
                                                     Qt::MatchExactly);
        // Without the generic entry in the list, nothing is preselected here.
        if (!generic.isEmpty()) lstRuleSets_->setCurrentItem(generic.front());
    } catch (const std::exception& error) {
        showHandlerError("frm837RulesList: Form_Load: ", error);
    }
}

void frm837RulesList::confirm() {
    const QListWidgetItem* selected = lstRuleSets_->currentItem();
    // The current item can be deselected, with Ctrl and a click for example, so being current is
    // not enough to count as picked. No pick gives an empty name, and the window is accepted all
    // the same.
    m_SpecFileName = selected != nullptr && selected->isSelected() ? selected->text().toStdString() : std::string();
    accept();
}

void frm837RulesList::cmdOK_Click() {
    try {
        confirm();
    } catch (const std::exception& error) {
        showHandlerError("frm837RulesList: cmdOK_Click: ", error);
    }
}

void frm837RulesList::lstRuleSets_DblClick() {
    try {
        confirm();
    } catch (const std::exception& error) {
        showHandlerError("frm837RulesList: lstRuleSets_DblClick: ", error);
    }
}

void InstallRuleSetChooser() {
    ediscope::SetRuleSetChooser([] {
        // The window lives on the stack and exec blocks, so the pick is read before the window
        // goes. The result of exec can be ignored, since closing by the title bar leaves the name
        // empty.
        frm837RulesList window(ediscope::ui::dialogOwner());
        window.exec();
        return window.RuleSetName();
    });
}
