// The payer page: payers are shown from the library by key and chosen through the Select Payer
// dialog; a key whose payer has gone is reset so that the next save stores Null.
#include "quorvia/mainview/PatientPayerPropPage.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/controls/CurrencyEdit.h"
#include "quorvia/controls/DateEdit.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/PayerSet.h"
#include "quorvia/mainview/OtherMisc.h"
#include "quorvia/mainview/PageFields.h"
#include "quorvia/mainview/PatientTab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// One row per line edit. A limit of 0 sets no maximum length. A row with shown false gives a
// hidden edit that exchange still loads and saves, so its column travels through the control's
// text. makeEditFields and exchange both run over this table; a visible field also needs an entry
// in the layout groups below.
struct EditField {
    int id;
    bool shown;
    const char* column;
    int limit;
};
constexpr EditField EditFields[] = {
    {1262, false, "PrimaryPayerFKey", 0},
    {1263, false, "SecondaryPayerFKey", 0},
    {1291, false, "PriSourceOfPayment", 0},
    {1292, false, "SecSourceOfPayment", 0},
    {1914, true, "PatientMemberID", 30},
    {1692, true, "SubscriberSSN", 0},
    {1959, true, "AdditionalRefID", 0},
    {1693, true, "PatientWeight", 0},
    {1694, true, "PatientHeight", 0},
    {1505, true, "OtherInsuredIDNo", 50},
    {1798, true, "CoPayAmount", 0},
    {1799, true, "CoPayPercent", 0},
    {1398, false, "DateLastSeen", 0},
};
constexpr int IdCoPay = 1798;
constexpr int IdDateLastSeen = 1398;

struct CodeRow {
    const char* code;
    const char* description;
};
const CodeRow Sequences[] = {{"P", " Primary"}, {"S", " Secondary"}};
const CodeRow FilingIndicators[] = {
    {"AM", " Automobile Medical"}, {"BL", " Blue Cross/Blue Shield"}, {"CH", " Champus"},
    {"CI", " Commercial Insurance Co."}, {"DS", " Disability"}, {"HM", " Health Maintenance Organization"},
    {"LI", " Liability"}, {"LM", " Liability Medical"}, {"MB", " Medicare Part B"}, {"MC", " Medicaid"},
    {"OF", " Other Federal Program"}, {"TV", " Title V"}, {"VA", " Veteran Administration Plan"},
    {"WC", " Workers\u2019 Compensation Health Claim"}, {"ZZ", " Mutually Defined Unknown"}, {"09", " Self-pay"},
    {"10", " Central Certification"}, {"11", " Other Non-Federal Programs"}, {"12", " PPO"},
    {"13", " Point of Service (POS)"}, {"14", " Exclusive Provider Organization (EPO)"},
    {"15", " Indemnity Insurance"}, {"16", " HMO Medicare Risk"},
};

// limit caps both what can be typed and what exchange stores; filing picks the code table and the
// column widths. The lists are editable, so DestPayerSeq offers P and S but takes any single
// character.
struct ListField {
    int id;
    const char* column;
    int limit;
    bool filing;
};
constexpr ListField ListFields[] = {
    {1864, "PriClaimFilingInd", 5, true},
    {1862, "DestPayerSeq", 1, false},
    {1863, "SecClaimFilingInd", 5, true},
    {1861, "OtherPayerSeq", 1, false},
};

// The first index is the Side, the second runs from the top line down: name, two address lines,
// then city, state and zip. ShowPayer fills the labels by this index, while the layout groups
// place them by id, so putting 1272, 1277, 1276, 1275 into ascending order here would show the
// texts on the wrong lines.
constexpr int PayerLineIds[2][4] = {{1272, 1277, 1276, 1275}, {1283, 1278, 1279, 1280}};
// Indexed by Side: Primary is 0 and gives 1262. These hidden edits hold the payer keys between
// load and save.
constexpr int KeyIds[2] = {1262, 1263};
// The control that gets the focus on each sub page, in the order of subPages_ and of the tab
// titles; the three lists must change together.
constexpr int SubPageFocus[] = {1802, 1267, 1369, 1510};

// Where each control stands: one group per payer with its claim filing codes, then the
// patient's own numbers and the co-pay.
using pagefields::FormGroup;
const FormGroup PayerLeftGroups[] = {
    {"Primary/Destination Payer",
     {{nullptr, {{CPatientPayerPropPage::IDC_SELECT_PRIMARY}, {CPatientPayerPropPage::IDC_CLEAR_PRIMARY}}},
      {nullptr, {{1272}}}, {nullptr, {{1277}}}, {nullptr, {{1276}}}, {nullptr, {{1275}}},
      {"Primary Claim Filing Ind:", {{1864}}},
      {"Responsibility Sequence:", {{1862}}}}},
    {"Patient", {{"Patient Member ID:", {{1914}}}, {"Subscriber SSN:", {{1692}}}, {"Additional ID:", {{1959}}},
                 {"Patient Weight: (lbs.)", {{1693, nullptr, 4}, {1694, "Patient Height (inches)", 4}}}}},
};
// 9020 is the hidden first radio button. layOutControls swaps a radio button for its parent, so
// this one entry places the whole row of choices.
const FormGroup PayerRightGroups[] = {
    {"Secondary/Other Payer",
     {{nullptr, {{CPatientPayerPropPage::IDC_SELECT_SECONDARY}, {CPatientPayerPropPage::IDC_CLEAR_SECONDARY}}},
      {nullptr, {{1283}}}, {nullptr, {{1278}}}, {nullptr, {{1279}}}, {nullptr, {{1280}}},
      {"Sec. Claim Filing Ind:", {{1863}}},
      {"Responsibility Sequence:", {{1861}}},
      {"Other Insured's ID:", {{1505}}},
      {"Patient Relationship to Other Insured", {{9020}}}}},
    {"Co-pay", {{"CoPay Amt:", {{1798, nullptr, 9}, {1799, "or Percent (%)", 4}}}}},
};

}  // namespace

// The order matters: layOutControls looks the controls up by id, so they must exist by then, and
// connectSubPageTabs needs the tab bar that layOutControls creates.
CPatientPayerPropPage::CPatientPayerPropPage(QWidget* parent) : QWidget(parent) {
    qv::ui::setControlId(this, IDD);
    makePayerBlocks();
    makeListFields();
    makeEditFields();
    makeRelationAndLock();
    layOutControls();
    connectSubPageTabs();
    pagefields::InstallFocusLook(this);
}

// Each side's select and clear buttons and the four lines that show its payer.
void CPatientPayerPropPage::makePayerBlocks() {
    for (int side = 0; side < 2; ++side) {
        auto* choose = new QPushButton(side == 0 ? QStringLiteral("Click to Select Primary/&Destination Payer")
                                                 : QStringLiteral("Click to Select Seco&ndary/Other Payer"),
                                       this);
        qv::ui::setControlId(choose, side == 0 ? IDC_SELECT_PRIMARY : IDC_SELECT_SECONDARY);
        // Stays disabled until SetPayerChooser supplies a dialog to open. The clear button needs
        // no dialog and starts enabled.
        choose->setEnabled(false);
        connect(choose, &QPushButton::clicked, this, [this, side] { choosePayer(static_cast<Side>(side)); });
        auto* clear = new QPushButton(side == 0 ? QStringLiteral("Clear P&rimary") : QStringLiteral("Clear Sec&ondary"), this);
        qv::ui::setControlId(clear, side == 0 ? IDC_CLEAR_PRIMARY : IDC_CLEAR_SECONDARY);
        connect(clear, &QPushButton::clicked, this, [this, side] { clearPayer(static_cast<Side>(side)); });
        for (int line = 0; line < 4; ++line) {
            auto* label = new QLabel(this);
            qv::ui::setControlId(label, PayerLineIds[side][line]);
            payerLines_[side][line] = label;
        }
    }
}

void CPatientPayerPropPage::makeListFields() {
    for (const ListField& field : ListFields) {
        auto* list = new CMultiColumnComboBox(this);
        list->setEditable(true);
        list->FormatList(2, 0, 0);
        list->SetColumnWidths(field.filing ? QList<int>{20, 250} : QList<int>{10, 100});
        if (field.filing) {
            for (const CodeRow& entry : FilingIndicators)
                list->AddRow({QString::fromUtf8(entry.code), QString::fromUtf8(entry.description)});
        } else {
            for (const CodeRow& entry : Sequences)
                list->AddRow({QString::fromUtf8(entry.code), QString::fromUtf8(entry.description)});
        }
        list->lineEdit()->setMaxLength(field.limit);
        list->setInsertPolicy(QComboBox::NoInsert);
        // Adding the first row to an empty combo box makes it current, so the selection is taken
        // back to leave the field blank.
        list->setCurrentIndex(-1);
        qv::ui::setControlId(list, field.id);
        // Connected after the rows are added, so filling the list does not call changed.
        // editTextChanged also fires when exchange sets the text from code, which is why changed
        // looks at loading_.
        connect(list, &QComboBox::editTextChanged, this, [this, id = field.id] { changed(id); });
        connect(list, qOverload<int>(&QComboBox::activated), this, [this, id = field.id] { changed(id); });
    }
}

void CPatientPayerPropPage::makeEditFields() {
    for (const EditField& field : EditFields) {
        QLineEdit* edit = field.id == IdCoPay ? new CCurrencyEdit(this)
                          : field.id == IdDateLastSeen ? static_cast<QLineEdit*>(new CDateEdit(this))
                                                        : new QLineEdit(this);
        qv::ui::setControlId(edit, field.id);
        if (field.limit > 0) edit->setMaxLength(field.limit);
        // textEdited fires for typing but not for setText, so loading a record or formatting the
        // co-pay does not count as a change. Code that sets a text on the user's behalf has to
        // call SetModified itself.
        connect(edit, &QLineEdit::textEdited, this, [this, id = field.id] { changed(id); });
        if (!field.shown) edit->hide();
    }
}

void CPatientPayerPropPage::makeRelationAndLock() {
    auto* relation = new QButtonGroup(this);
    relation->setObjectName(QStringLiteral("OtherPatientRel"));
    auto* holder = new QWidget(this);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    const char* relations[] = {"None", "Self", "Spouse", "Child", "Other"};
    // The button id in the group is the value stored in OtherPatientRel, 0 for None to 4 for
    // Other, so the order of the names must stay. Control ids follow the same count: Spouse is 2
    // and has control id 9022.
    for (int i = 0; i < 5; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(relations[i]), holder);
        qv::ui::setControlId(button, 9020 + i);
        relation->addButton(button, i);
        if (i == 0) {
            button->hide();
        } else {
            line->addWidget(button);
        }
        connect(button, &QRadioButton::clicked, this, [this, id = 9020 + i] { changed(id); });
    }
    line->addStretch(1);
    pagefields::MakeToggleable(relation);
    lock_ = new QCheckBox(QStringLiteral("Loc&k Patient Record to Prevent Accidental Changes"), this);
    qv::ui::setControlId(lock_, IDC_LOCK);
    // clicked comes from the user, not from setChecked, so a load that ticks the box does not pass
    // here. After a load the read-only state is set by a separate call of SetPageReadOnly.
    connect(lock_, &QCheckBox::clicked, this, [this](bool checked) {
        SetPageReadOnly(checked);
        changed(IDC_LOCK);
    });
}

// Only places the controls in their groups and the sub pages under them, in the tab order of the groups.
void CPatientPayerPropPage::layOutControls() {
    const auto find = [this](int id) -> QWidget* {
        QWidget* control = qv::ui::findControl(this, id);
        return qobject_cast<QRadioButton*>(control) ? control->parentWidget() : control;
    };
    // Gathers the controls group by group, down the left column and then the right, followed by
    // the lock and the sub page tabs; ChainTabOrder gets the finished list at the end.
    std::vector<QWidget*> tabOrder;
    auto* page = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    page->addLayout(columns);
    for (const auto& groups : {std::vector<FormGroup>(std::begin(PayerLeftGroups), std::end(PayerLeftGroups)),
                               std::vector<FormGroup>(std::begin(PayerRightGroups), std::end(PayerRightGroups))}) {
        QWidget* column = pagefields::NewColumn(this);
        for (const FormGroup& group : groups) column->layout()->addWidget(pagefields::BuildGroup(column, group, find, tabOrder));
        static_cast<QVBoxLayout*>(column->layout())->addStretch(1);
        columns->addWidget(column, 1);
    }
    page->addWidget(lock_);
    tabOrder.push_back(lock_);

    subTabs_ = new QTabBar(this);
    qv::ui::setControlId(subTabs_, IDC_SUBPAGE_TABS);
    subStack_ = new QStackedWidget(this);
    // The stack is the parent of the four pages and deletes them. misc_ is a second pointer to the
    // last one, not another page.
    subPages_ = {new CNotesTab(subStack_), new CIDNumbersTab(subStack_), new CIndicatorsTab(subStack_),
                 misc_ = new COtherMisc(subStack_)};
    for (const char* text : {"Notes", "ID Numbers", "Indicators", "Misc Patient Data"}) subTabs_->addTab(QString::fromUtf8(text));
    for (CPatientTab* page : subPages_) {
        pagefields::MarkSubPage(page);
        subStack_->addWidget(page);
    }
    page->addWidget(subTabs_);
    page->addWidget(subStack_, 1);
    tabOrder.push_back(subTabs_);
    pagefields::ChainTabOrder(tabOrder);
}

void CPatientPayerPropPage::connectSubPageTabs() {
    // Connected after the tabs were added, because the first addTab already emits currentChanged.
    // ShowSubPage moves the tab bar itself with loading_ set, and the check here keeps that from
    // calling ShowSubPage again.
    connect(subTabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0 || loading_) return;
        qv::ui::WaitCursor wait;
        ShowSubPage(qv::ui::controlId(subPages_[static_cast<std::size_t>(index)]));
    });
}

void CPatientPayerPropPage::SetPatientSet(CPatientSet* patients) {
    patients_ = patients;
    for (CPatientTab* page : subPages_) page->SetPatientSet(patients);
}

void CPatientPayerPropPage::SetPayerChooser(std::function<std::optional<long>()> chooser) {
    chooser_ = std::move(chooser);
    for (int id : {IDC_SELECT_PRIMARY, IDC_SELECT_SECONDARY}) qv::ui::findControl(this, id)->setEnabled(static_cast<bool>(chooser_));
}

// The common end of the control signals. SetModified(true) marks the sub pages too, not just this
// page. An edit of the other insured's ID or the subscriber SSN also raises the flag that
// IsDocumentLinkDataChanged reports.
void CPatientPayerPropPage::changed(int id) {
    if (loading_) return;
    SetModified(true);
    if (id == 1505 || id == 1692) documentLinkChanged_ = true;
}

bool CPatientPayerPropPage::IsModified() const {
    // payerReset_ is kept apart from modified_ because a load ends by clearing modified_. A key
    // that ShowPayer emptied during that load must still count as a change, or the emptied key
    // would not be seen as needing a save.
    if (modified_ || payerReset_) return true;
    for (const CPatientTab* page : subPages_) {
        if (page->IsModified()) return true;
    }
    return false;
}

void CPatientPayerPropPage::SetModified(bool modified) {
    modified_ = modified;
    for (CPatientTab* page : subPages_) page->SetModified(modified);
}

// Stops at the first page that refuses a value; the pages before it have by then put their values
// into the patient set. This page's own fields come last.
bool CPatientPayerPropPage::UpdateSubPages(bool save) {
    for (CPatientTab* page : subPages_) {
        if (!page->UpdateData(save)) return false;
    }
    return exchange(save);
}

bool CPatientPayerPropPage::exchange(bool save) {
    loading_ = true;
    // Clears loading_ on each way out, including the return after a database error. Were it left
    // set, changed would ignore typing and the tabs would stop responding.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{loading_};
    const char* failedColumn = "";
    try {
        for (const EditField& field : EditFields) {
            failedColumn = field.column;
            auto* edit = qv::ui::findControl<QLineEdit>(this, field.id);
            if (save) {
                QString text = edit->text().trimmed();
                // showCoPay may have put formatted money text into this edit, so the text goes
                // through KeepNumericText before it is stored.
                if (field.id == IdCoPay) text = QString::fromStdString(KeepNumericText(text.toStdString()));
                pagefields::StoreText(*patients_, field.column, text);
            } else {
                edit->setText(pagefields::FieldText(*patients_, field.column));
            }
        }
        for (const ListField& field : ListFields) {
            failedColumn = field.column;
            auto* list = qv::ui::findControl<CMultiColumnComboBox>(this, field.id);
            if (save) {
                pagefields::StoreText(*patients_, field.column, list->GetWindowText().left(field.limit));
            } else {
                list->SetWindowText(pagefields::FieldText(*patients_, field.column));
            }
        }
        failedColumn = "OtherPatientRel";
        auto* relation = findChild<QButtonGroup*>(QStringLiteral("OtherPatientRel"));
        failedColumn = "bLockRecord";
        if (save) {
            // checkedId is -1 when no button is checked, and max turns that into 0, the value of
            // None. With Child checked, 3 is stored.
            patients_->SetFieldValue("OtherPatientRel", static_cast<std::int16_t>(std::max(0, relation->checkedId())));
            patients_->SetFieldValue("bLockRecord", static_cast<std::int16_t>(lock_->isChecked() ? 1 : 0));
        } else {
            // A stored value outside 0 to 4 has no button, and the hidden None is checked instead.
            // Text that is no number reads as 0 and gives None as well.
            QAbstractButton* button = relation->button(pagefields::FieldText(*patients_, "OtherPatientRel").toInt());
            (button ? button : relation->button(0))->setChecked(true);
            lock_->setChecked(pagefields::FieldText(*patients_, "bLockRecord").toInt() != 0);
        }
    } catch (const qv::DbError& error) {
        qv::messages().inform(std::string(failedColumn) + ": " + error.description(), "Quorvia", qv::MessageIcon::Warning);
        return false;
    }
    // Runs after the fields are filled, since the payers are looked up from the keys now standing
    // in the hidden edits. An empty key reads as 0, which means no payer. The flags are cleared
    // last, so they describe the record just loaded.
    if (!save) {
        showCoPay();
        ShowPayer(Primary, qv::ui::findControl<QLineEdit>(this, KeyIds[Primary])->text().toLong());
        ShowPayer(Secondary, qv::ui::findControl<QLineEdit>(this, KeyIds[Secondary])->text().toLong());
        modified_ = false;
        documentLinkChanged_ = false;
    }
    return true;
}

void CPatientPayerPropPage::showCoPay() {
    auto* amount = qv::ui::findControl<QLineEdit>(this, IdCoPay);
    if (!amount->text().isEmpty()) amount->setText(QString::fromStdString(FormatMoneyText(amount->text().toStdString())));
}

// Shows the payer with this key on one side's four lines, or blanks them when the key is 0, the
// lookup fails or the payer is gone. payers_ must be set before a key other than 0 is shown; it is
// opened on first use and then stays open for later lookups.
void CPatientPayerPropPage::ShowPayer(Side side, long key) {
    auto blank = [&] {
        for (QLabel* label : payerLines_[side]) label->clear();
    };
    if (key == 0) return blank();
    bool found = false;
    try {
        if (!payers_->IsOpen()) payers_->Open();
        found = payers_->FindFirst("[PayerKey] = ?1", {static_cast<std::int32_t>(key)});
    } catch (const qv::DbError& error) {
        qv::messages().inform("ShowPayer: " + error.description(), "Quorvia", qv::MessageIcon::Warning);
        return blank();
    }
    if (!found) {
        // Emptying the hidden key alone would not mark the page, as setting text from code emits
        // no textEdited. This flag makes IsModified true so that the reset gets saved. A database
        // error takes the other path above and leaves the key as it was.
        payerReset_ = true;
        qv::messages().inform(std::string("Could not find the ") + (side == Primary ? "primary" : "secondary") +
                                  " payer information.  The payer may have been deleted from the payer library.\n\n"
                                  "The payer information for this patient will be reset.",
                              "Quorvia", qv::MessageIcon::Warning);
        qv::ui::findControl<QLineEdit>(this, KeyIds[side])->clear();
        return blank();
    }
    // A successful FindFirst leaves the set on the matching row, so its members now hold this
    // payer. The last line reads, for example, "Dayton OH  45402", with two spaces before the zip.
    const CPayerSet& payer = *payers_;
    payerLines_[side][0]->setText(QString::fromStdString("(" + payer.m_PayerID + ") " + payer.m_PayerName));
    payerLines_[side][1]->setText(QString::fromStdString(payer.m_PayerAddr1));
    payerLines_[side][2]->setText(QString::fromStdString(payer.m_PayerAddr2));
    payerLines_[side][3]->setText(QString::fromStdString(payer.m_PayerCity + " " + payer.m_PayerState + "  " + payer.m_PayerZip));
}

void CPatientPayerPropPage::choosePayer(Side side) {
    if (!chooser_) return;
    // Nothing chosen leaves the key, the lines and the change flag as they are.
    const std::optional<long> chosen = chooser_();
    if (!chosen) return;
    try {
        // The dialog may have changed the library.
        if (payers_->IsOpen()) payers_->Requery();
    } catch (const qv::DbError& error) {
        qv::messages().inform("ShowPayer: " + error.description(), "Quorvia", qv::MessageIcon::Warning);
        return;
    }
    ShowPayer(side, *chosen);
    // The hidden edit is what exchange saves; the labels alone would not change the patient.
    // SetModified is called by hand because setText does not report a change.
    qv::ui::findControl<QLineEdit>(this, KeyIds[side])->setText(QString::number(*chosen));
    SetModified(true);
}

void CPatientPayerPropPage::clearPayer(Side side) {
    // A key of 0 reads as no payer on the next ShowPayer, the same as an empty text.
    qv::ui::findControl<QLineEdit>(this, KeyIds[side])->setText(QStringLiteral("0"));
    for (QLabel* label : payerLines_[side]) label->clear();
    SetModified(true);
}

void CPatientPayerPropPage::SetPageReadOnly(bool readOnly) {
    pagefields::SetChildControlsReadOnly(this, readOnly, {lock_});
    for (CPatientTab* page : subPages_) page->SetReadOnly(readOnly);
    // Set after the general pass over the child controls, so that unlocking does not enable a
    // choose button that has no dialog behind it.
    for (int id : {IDC_SELECT_PRIMARY, IDC_SELECT_SECONDARY}) {
        qv::ui::findControl(this, id)->setEnabled(!readOnly && static_cast<bool>(chooser_));
    }
}

// Makes the sub page with this dialog id current: stores the page being left, loads the new one,
// then moves the tab bar, the stack and the focus. An id that matches no page changes nothing.
void CPatientPayerPropPage::ShowSubPage(int dialogId) {
    CPatientTab* next = nullptr;
    std::size_t nextIndex = 0;
    for (std::size_t i = 0; i < subPages_.size(); ++i) {
        if (qv::ui::controlId(subPages_[i]) == dialogId) {
            next = subPages_[i];
            nextIndex = i;
        }
    }
    if (!next) return;
    if (currentSubPage_ != -1 && currentSubPage_ != dialogId) {
        for (CPatientTab* page : subPages_) {
            // What was typed on the page left goes into the row before the next page loads from it.
            if (qv::ui::controlId(page) == currentSubPage_ && patients_) page->UpdateData(true);
        }
    }
    if (patients_) {
        // Loading clears the page's change flag, yet it may hold edits that were put into the
        // patient set earlier but not yet saved. The flag is therefore kept and put back.
        const bool modified = next->IsModified();
        next->UpdateData(false);
        next->SetModified(modified);
    }
    loading_ = true;
    subTabs_->setCurrentIndex(static_cast<int>(nextIndex));
    loading_ = false;
    subStack_->setCurrentWidget(next);
    if (QWidget* focus = qv::ui::findControl(next, SubPageFocus[nextIndex])) focus->setFocus();
    currentSubPage_ = dialogId;
}

void CPatientPayerPropPage::ResetSubPages() {
    // With no current page, ShowSubPage skips storing the old one. Otherwise text left from the
    // previous patient could go into the row that is now current.
    currentSubPage_ = -1;
    ShowSubPage(CNotesTab::IDD);
    // Has to follow ShowSubPage, which puts the focus on the sub page's own field.
    if (isVisible()) qv::ui::findControl(this, 1864)->setFocus();
}

void CPatientPayerPropPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && patients_) {
        if (!pagefields::MayDiscardTyping(IsModified())) return;
        // Fills this page's controls from the patient set again and looks both payers up anew.
        exchange(false);
        SetModified(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CPatientPayerPropPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showCoPay();
    SetModified(false);
}

// Hiding clears the change flags of this page and its sub pages, so a caller that needs modified_
// to count must ask IsModified before the page is hidden. payerReset_ is not touched.
void CPatientPayerPropPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    showCoPay();
    SetModified(false);
}
