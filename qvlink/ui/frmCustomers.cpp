// The customer linking screen: accounting customers beside billing patients or payers, linked and copied
// between.
#include "qvlink/ui/frmCustomers.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/RadioRow.h"
#include "platform/ui/WaitCursor.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/Customers.h"
#include "qvlink/core/CustomerLinks.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/core/modQBUtilities.h"
#include "qvlink/ui/FormUtilities.h"
#include "shared/ui/RecordSetToListView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <charconv>
#include <stdexcept>

using qvlink::BillingKind;

namespace {

// Both lists have this shape: flat rows, the name with its check box in column 0 and the list ID
// in column 1. The commands read the columns by these numbers, so their order must stay.
QTreeWidget* MakeList(const char* name, const QString& first, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({first, QStringLiteral("List ID")});
    // The name column shows its heading whole; the list ID takes the rest.
    list->setColumnWidth(0, list->fontMetrics().horizontalAdvance(first) * 3 / 2 + 24);
    // With one height for all rows the view measures a single row, which keeps long lists quick to
    // lay out.
    list->setUniformRowHeights(true);
    return list;
}

// The key sits in its own data role, apart from the shown text, so a command can still find the
// row after the link column has been rewritten. The check state is set here because an item
// without one shows no box.
QTreeWidgetItem* MakeItem(const std::string& key, const std::string& text, const std::string& second) {
    auto* item = new QTreeWidgetItem({QString::fromStdString(text), QString::fromStdString(second)});
    item->setData(0, kListKeyRole, QString::fromStdString(key));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

// The rows go into the list in one insertion: the view lays out once, not once per row.
void FillList(QTreeWidget* list, const std::vector<qvlink::BillingRow>& rows) {
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const qvlink::BillingRow& row : rows) items.append(MakeItem(row.key, row.text, row.link));
    list->addTopLevelItems(items);
}

bool IsChecked(const QTreeWidgetItem* item) {
    return item->checkState(0) == Qt::Checked;
}

std::string Key(const QTreeWidgetItem* item) {
    return item->data(0, kListKeyRole).toString().toStdString();
}

// A billing list key's row number; a key of any other form is refused.
std::int64_t RowNumber(const QTreeWidgetItem* item) {
    const auto number = qvlink::KeyNumber(Key(item));
    // The throw ends the running command at this item: rows handled before it keep their changes,
    // later ones are not reached.
    if (!number) throw std::runtime_error("The list item's key '" + Key(item) + "' names no row");
    return *number;
}

// The whole text must be one 32-bit number. "12" gives 12; "12x" stops at the x, so `end` falls
// short and it throws. An empty text, a leading space and "3000000000" throw as well. In
// LoadQvGroupList the throw comes before a group is selected, so no patients are loaded.
std::int32_t ReadGroupSetting(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) throw std::runtime_error("Type mismatch");
    return value;
}

}  // namespace

frmCustomers::frmCustomers(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmCustomers"));
    setWindowTitle(QStringLiteral("Current QuickBook Customers and Quorvia Patients and Payers"));
    setStyleSheet(QStringLiteral("QDialog#frmCustomers { background: rgb(0, 128, 0); } QLabel, QGroupBox { color: white; }"));
    auto* layout = new QGridLayout(this);
    auto* label2 = new QLabel(QStringLiteral(
        "This screen is to manage the link between Quorvia patient records and QuickBooks cutomer records.  Click 'Auto "
        "Link or Copy' to link or copy all the Quorvia patients shown in the list to QuickBooks.  If a patient name "
        "matches a customer name, the records will be linked instead of copied."));
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    // Across the window: in one column its wrapped lines would outgrow the window's height.
    layout->addWidget(label2, 0, 0, 1, 3);

    auto* manage = new QGroupBox(QStringLiteral("List"), this);
    manage->setObjectName(QStringLiteral("frmManage"));
    auto* manageLayout = new QHBoxLayout(manage);
    const char* options[2] = {"&Patients", "Paye&rs"};
    for (int index = 0; index < 2; ++index) {
        optList_[index] = new QRadioButton(QString::fromLatin1(options[index]), manage);
        optList_[index]->setObjectName(QStringLiteral("optList%1").arg(index));
        manageLayout->addWidget(optList_[index]);
    }
    // Set before the toggled signals are connected further down: a load at this point would ask a
    // group box that is not made yet.
    optList_[0]->setChecked(true);
    qv::ui::makeRadioRow(manage);
    auto* rightHead = new QVBoxLayout;
    rightHead->addWidget(manage);

    tabStrip_ = new QTabBar(this);
    tabStrip_->setObjectName(QStringLiteral("tabStrip"));
    // Every range in sight: scroll arrows would hide the last ranges behind them.
    tabStrip_->setUsesScrollButtons(false);
    // Each tab names the range of names it lists; its caption takes a letter no command holds.
    const std::pair<const char*, const char*> ranges[] = {{"All", "All"},     {"ABCDE", "A&BCDE"}, {"FGHIJ", "&FGHIJ"},
                                                          {"KLMNO", "&KLMNO"}, {"PQRST", "P&QRST"}, {"UVWXYZ", "U&VWXYZ"}};
    for (const auto& [range, caption] : ranges) {
        // The range is kept as tab data because the caption carries an "&"; LoadQBCustomerList
        // reads the data, not the caption.
        tabStrip_->setTabData(tabStrip_->addTab(QString::fromLatin1(caption)), QString::fromLatin1(range));
    }
    layout->addWidget(tabStrip_, 1, 0, Qt::AlignBottom);
    auto* groupRow = new QHBoxLayout;
    lblGroupName_ = new QLabel(QStringLiteral("Patient &Group:"), this);
    lblGroupName_->setObjectName(QStringLiteral("lblGroupName"));
    cmbPatientGroup_ = new QComboBox(this);
    cmbPatientGroup_->setObjectName(QStringLiteral("cmbPatientGroup"));
    lblGroupName_->setBuddy(cmbPatientGroup_);
    groupRow->addWidget(lblGroupName_);
    groupRow->addWidget(cmbPatientGroup_, 1);
    rightHead->addLayout(groupRow);
    layout->addLayout(rightHead, 1, 2);

    lvQBCustomers_ = MakeList("lvQBCustomers", QStringLiteral("QB Customer Name"), this);
    layout->addWidget(lvQBCustomers_, 2, 0);
    auto* buttons = new QVBoxLayout;
    // The position in this table is the number cmdButton_Click switches on, so a command moved
    // here needs its case moved there.
    const std::pair<const char*, const char*> captions[10] = {
        {"<- &Auto Link or Copy", "Link and/or copy all patients to QuickBooks"},
        {"C&opy ->", "Copy QuickBooks Customer to Quorvia Pellimar"},
        {"<- Cop&y", "Copy Quorvia Pellimar to QuickBooks"},
        {"<- &Link Records ->", "Link the QuickBooks Customer Record to the Quorvia Pellimar Patient"},
        {"&Unlink Records ->", ""},
        {"&Select All ->", ""},
        {"<- S&elect All", ""},
        {"Clear C&hecks ->", ""},
        {"<- Clear Checks", ""},
        {"&Close", "Close this window"}};
    for (int index = 0; index < 10; ++index) {
        auto* button = new QPushButton(QString::fromLatin1(captions[index].first), this);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(index));
        button->setToolTip(QString::fromLatin1(captions[index].second));
        // A dialog's push buttons answer Enter by default; turning that off keeps a stray Enter
        // from starting a copy or a link.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, index] { cmdButton_Click(index); });
        buttons->addWidget(button);
        cmdButton_[index] = button;
    }
    buttons->addStretch();
    layout->addLayout(buttons, 2, 1);
    // Made after the commands so that Tab goes from the customers through the commands to the patients.
    lvQvPatients_ = MakeList("lvQvPatients", QStringLiteral("Qv Patient Name"), this);
    layout->addWidget(lvQvPatients_, 2, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);

    // Connected only now, with the tabs added and the lists made: the first addTab already changes
    // the current tab, and its signal would have loaded customers into a list that did not exist.
    connect(tabStrip_, &QTabBar::currentChanged, this, [this] { LoadQBCustomerList(); });
    connect(cmbPatientGroup_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) Guarded("cmbPatientGroup_Click", [this] { LoadQvPatientList(); });
    });
    for (int index = 0; index < 2; ++index) {
        connect(optList_[index], &QRadioButton::toggled, this, [this, index](bool on) {
            // A switch toggles both buttons, one off and one on; taking just the one that goes on
            // loads the list once.
            if (on) optList_Click(index);
        });
    }
    connect(lvQBCustomers_->header(), &QHeaderView::sectionClicked, this, [this](int column) { lvQBCustomers_ColumnClick(column); });
    // The header reports sectionClicked only while its sections are clickable. Qt's own sorting
    // stays off here, as lvQBCustomers_ColumnClick sorts the rows itself.
    lvQBCustomers_->header()->setSectionsClickable(true);
    // The two lists can take the whole screen.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(676, 445);
    // Comes last, as it fills the controls made above and relies on their signals being connected.
    Form_Load();
}

// Loads and commands run through here, often nested. An inner failure is reported by the inner
// call and the outer body goes on: when the reload of the billing list fails inside cmdAutoLink,
// LoadQBCustomerList still runs. Only exceptions derived from std::exception are caught.
void frmCustomers::Guarded(const char* procedure, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        qv::messages().inform(std::string("frmCustomers: ") + procedure + ": " + error.what(), qvlink::ProgramTitle,
                              qv::MessageIcon::None);
    }
}

bool frmCustomers::Patients() const {
    // The two options share a group box and exclude each other, so false means payers. Each
    // command reads this once at its start and keeps that kind for the whole run.
    return optList_[0]->isChecked();
}

void frmCustomers::Form_Load() {
    Guarded("Form_Load", [this] {
        qv::ui::WaitCursor wait;
        // Selecting the second tab loads the customers of "A" to "E".
        tabStrip_->setCurrentIndex(1);
        // The patients follow through the group box: selecting a group there raises the signal
        // that loads them.
        LoadQvGroupList();
    });
}

void frmCustomers::LoadQvGroupList() {
    Guarded("LoadQvGroupList", [this] {
        {
            // Blocked because the first item added to an empty box becomes current by itself,
            // which would load patients before the stored group is known.
            const QSignalBlocker quiet(cmbPatientGroup_);
            cmbPatientGroup_->clear();
            // The id -1 stands for all groups; cmdCopyQBtoQv refuses it and asks for a single
            // group.
            cmbPatientGroup_->addItem(QStringLiteral("All Groups"), -1);
            cmbPatientGroup_->setCurrentIndex(-1);
        }
        const std::int32_t current = ReadGroupSetting(gDefaultsSettings().ReadEntry("ContractID", "0"));
        // If the database does not open, the box is left with "All Groups" unselected and the
        // patient list is not touched.
        if (!modDAODatabase::OpenDB(gDatabasePath(), false, false)) return;
        int chosen = 0;
        {
            const QSignalBlocker quiet(cmbPatientGroup_);
            for (const qvlink::PatientGroup& group : qvlink::LoadPatientGroups(gDatabase())) {
                cmbPatientGroup_->addItem(QString::fromStdString(group.text), group.id);
                // The index is that of the item just added: with "All Groups" at 0, the second
                // group makes the count 3 and gets index 2. Without a match the choice stays 0,
                // all groups.
                if (group.id == current) chosen = cmbPatientGroup_->count() - 1;
            }
            // Leaves no selection, so that the choice made after the block is a real change;
            // setting an index the box already has raises no signal and would load nothing.
            cmbPatientGroup_->setCurrentIndex(-1);
        }
        // The selection loads the patients of the group.
        cmbPatientGroup_->setCurrentIndex(chosen);
    });
}

void frmCustomers::LoadQvPatientList() {
    Guarded("LoadQvPatientList", [this] {
        // Tested before the list is cleared, so without a selection the rows shown stay as they
        // are.
        if (cmbPatientGroup_->currentIndex() < 0) throw std::runtime_error("Invalid use of Null");
        const std::int32_t group = cmbPatientGroup_->currentData().toInt();
        lvQvPatients_->setUpdatesEnabled(false);
        // The destructor turns drawing back on at each way out: the early return, an exception or
        // the normal end.
        struct Redraw {
            QTreeWidget* list;
            ~Redraw() { list->setUpdatesEnabled(true); }
        } redraw{lvQvPatients_};
        // Cleared before the database is opened: a failed open leaves an empty list, not the rows
        // of another group or of the payers.
        lvQvPatients_->clear();
        lvQvPatients_->headerItem()->setText(0, QStringLiteral("Patient Name"));
        if (!modDAODatabase::OpenDB(gDatabasePath(), false, false)) return;
        lvQvPatients_->setSortingEnabled(false);
        FillList(lvQvPatients_, qvlink::LoadPatients(gDatabase(), group));
        lvQvPatients_->sortItems(0, Qt::AscendingOrder);
    });
}

void frmCustomers::LoadQvPayerList() {
    Guarded("LoadQvPayerList", [this] {
        // Payers and patients share this one list, so the heading changes with the rows, and the
        // option tells the commands which kind the row numbers belong to.
        lvQvPatients_->clear();
        lvQvPatients_->headerItem()->setText(0, QStringLiteral("Payer Name"));
        if (!modDAODatabase::OpenDB(gDatabasePath(), false, false)) return;
        FillList(lvQvPatients_, qvlink::LoadPayers(gDatabase()));
        lvQvPatients_->sortItems(0, Qt::AscendingOrder);
    });
}

void frmCustomers::LoadQBCustomerList() {
    // Made outside the guarded body, so drawing also returns after a failure has been caught and
    // reported.
    struct Redraw {
        QTreeWidget* list;
        ~Redraw() { list->setUpdatesEnabled(true); }
    } redraw{lvQBCustomers_};
    Guarded("LoadQBCustomerList", [this] {
        qv::ui::WaitCursor wait;
        if (!gQBConnection()) throw std::runtime_error("Not connected to the QuickBooks company file");
        auto customers = gQBConnection()->Company()->Customers();
        customers->Clear();
        const std::string caption = tabStrip_->tabData(tabStrip_->currentIndex()).toString().toStdString();
        if (caption == "All") {
            customers->GetActive(0, qbEnumOperator{}, qv::Currency{}, "");
        } else {
            // The first and last letters of the tab data bound the range of names: "ABCDE" asks
            // for "A" to "E", "UVWXYZ" for "U" to "Z".
            customers->GetByNameRange(caption.substr(0, 1), caption.substr(caption.size() - 1), 0, qbEnumOperator{},
                                      qv::Currency{}, "");
        }
        // Reached only once the query has come back; had it thrown, the customers listed before
        // would still be shown.
        lvQBCustomers_->setUpdatesEnabled(false);
        lvQBCustomers_->clear();
        // A 32-bit count: a company of more than 32,767 customers is listed whole.
        const std::int32_t count = customers->Count();
        QList<QTreeWidgetItem*> items;
        items.reserve(count);
        // The collection counts from 1, so its last item is at `count` itself.
        for (std::int32_t i = 1; i <= count; ++i) {
            auto customer = std::dynamic_pointer_cast<Customer>(customers->Item(i));
            // Items that are not customers and customers deeper than sublevel 1 are left out, so
            // the list may hold fewer rows than `count`.
            if (!customer || customer->Sublevel() > 1) continue;
            // The list ID is both the key and the text of column 1. cmdLink takes it from the
            // column, so that text must stay the bare ID.
            items.append(MakeItem(customer->ListID(), customer->FullName(), customer->ListID()));
        }
        lvQBCustomers_->addTopLevelItems(items);
        // The order last chosen by a heading click outlives a change of tab.
        lvQBCustomers_->sortItems(sortColumn_, sortOrder_);
        customers->Clear();
    });
}

void frmCustomers::lvQBCustomers_ColumnClick(int column) {
    Guarded("lvQBCustomers_ColumnClick", [this, column] {
        // Each click flips the direction, also when the column changes: from names ascending, a
        // click on "List ID" sorts the IDs descending.
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        sortColumn_ = column;
        lvQBCustomers_->sortItems(sortColumn_, sortOrder_);
    });
}

void frmCustomers::optList_Click(int index) {
    Guarded("optList_Click", [this, index] {
        // Hiding the box keeps its selection, so going back to patients lists the same group
        // again.
        lblGroupName_->setVisible(index == 0);
        cmbPatientGroup_->setVisible(index == 0);
        if (index == 0) LoadQvPatientList();
        else LoadQvPayerList();
    });
}

void frmCustomers::cmdSelectAll(std::int16_t which) {
    Guarded("cmdSelectAll", [this, which] {
        // 0 is the billing list and 1 the customers, as cmdButton_Click passes them; another
        // number does nothing.
        QTreeWidget* list = which == 0 ? lvQvPatients_ : which == 1 ? lvQBCustomers_ : nullptr;
        if (!list) return;
        for (int i = 0; i < list->topLevelItemCount(); ++i) list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    });
}

void frmCustomers::cmdClearQvChecks() {
    Guarded("cmdClearQvChecks", [this] {
        for (int i = 0; i < lvQvPatients_->topLevelItemCount(); ++i) lvQvPatients_->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    });
}

void frmCustomers::cmdClearQBChecks() {
    Guarded("cmdClearQBChecks", [this] {
        for (int i = 0; i < lvQBCustomers_->topLevelItemCount(); ++i) lvQBCustomers_->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    });
}

void frmCustomers::ReloadBillingList() {
    if (Patients()) LoadQvPatientList();
    else LoadQvPayerList();
}

void frmCustomers::cmdButton_Click(int index) {
    Guarded("cmdButton_Click", [this, index] {
        switch (index) {
        case 0: cmdAutoLink(); break;
        case 1: cmdCopyQBtoQv(); break;
        case 2: cmdCopyQvtoQB(); break;
        case 3: cmdLink(); break;
        case 4: cmdUnlinkRecords(); break;
        case 5: cmdSelectAll(0); break;
        case 6: cmdSelectAll(1); break;
        case 7: cmdClearQvChecks(); break;
        case 8: cmdClearQBChecks(); break;
        case 9: Guarded("cmdClose", [this] { accept(); }); break;
        default: break;
        }
    });
}

void frmCustomers::cmdLink() {
    const bool patients = Patients();
    Guarded(patients ? "cmdLink" : "cmdPayerLink", [this, patients] {
        // Null stands for none checked as well as for more than one, so the single message below
        // covers both. The scan ends at the second check it meets.
        auto onlyChecked = [](QTreeWidget* list) -> QTreeWidgetItem* {
            QTreeWidgetItem* first = nullptr;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (!IsChecked(list->topLevelItem(i))) continue;
                if (first) return nullptr;
                first = list->topLevelItem(i);
            }
            return first;
        };
        QTreeWidgetItem* billing = onlyChecked(lvQvPatients_);
        QTreeWidgetItem* customer = onlyChecked(lvQBCustomers_);
        if (!billing || !customer) {
            qv::messages().inform("Please select only one item from each list.",
                                  patients ? "Linking Customers and Patients" : "Linking Customers and Payers",
                                  qv::MessageIcon::Information);
            return;
        }
        const auto stored = qvlink::LinkRow(gDatabase(), patients ? BillingKind::Patient : BillingKind::Payer,
                                            RowNumber(billing), customer->text(1).toStdString());
        // With nothing stored, the link text and both checks stay as they were, and the same pair
        // can be tried again.
        if (!stored) return;
        billing->setText(1, QString::fromStdString(*stored));
        billing->setCheckState(0, Qt::Unchecked);
        customer->setCheckState(0, Qt::Unchecked);
    });
}

void frmCustomers::cmdUnlinkRecords() {
    const bool patients = Patients();
    Guarded(patients ? "cmdUnlinkRecords" : "cmdPayerUnlinkRecords", [this, patients] {
        const int count = lvQvPatients_->topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            QTreeWidgetItem* item = lvQvPatients_->topLevelItem(i);
            if (!IsChecked(item)) continue;
            // A row that is not unlinked keeps its check and its shown link, and the loop goes on
            // to the next.
            if (!qvlink::UnlinkRow(gDatabase(), patients ? BillingKind::Patient : BillingKind::Payer, RowNumber(item))) continue;
            // Shown only once the row is saved, so the list never claims an unlink that failed.
            item->setText(1, QString::fromLatin1(qvlink::NotLinked));
            item->setCheckState(0, Qt::Unchecked);
        }
    });
}

void frmCustomers::cmdAutoLink() {
    const bool patients = Patients();
    Guarded(patients ? "cmdAutoLink" : "cmdPayerAutoLink", [this, patients] {
        if (GetListViewCheckedCount(lvQvPatients_) == 0) {
            qv::messages().inform("No records selected.  Please place a check in the Quorvia records to auto link or copy.",
                                  "Auto Link or Copy", qv::MessageIcon::Information);
            return;
        }
        qv::ui::WaitCursor wait;
        const int count = lvQvPatients_->topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            QTreeWidgetItem* item = lvQvPatients_->topLevelItem(i);
            if (!IsChecked(item)) continue;
            const std::string link = qvlink::AutoLinkRow(gDatabase(), patients ? BillingKind::Patient : BillingKind::Payer,
                                                         RowNumber(item), item->text(1).toStdString());
            // Written row by row: if a later row throws, the reloads below are skipped, yet the
            // rows already done show their links.
            item->setText(1, QString::fromStdString(link));
        }
        // Both lists are read again, which also drops the checks, as new rows come in unchecked.
        ReloadBillingList();
        LoadQBCustomerList();
    });
}

void frmCustomers::cmdCopyQvtoQB() {
    const bool patients = Patients();
    Guarded(patients ? "cmdCopyQvtoQB" : "cmdPayerCopyQvtoQB", [this, patients] {
        const int count = lvQvPatients_->topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            QTreeWidgetItem* item = lvQvPatients_->topLevelItem(i);
            if (!IsChecked(item)) continue;
            // Taken before the question, so a key that names no row ends the command without
            // asking the user.
            const std::int64_t id = RowNumber(item);
            if (item->text(1) != QString::fromLatin1(qvlink::NotLinked)) {
                qv::Message question;
                question.text = "This '" + item->text(0).toStdString() +
                                "' is already linked.  Are you sure you want to copy them to QuickBooks?";
                question.caption = patients ? "Copy Patient To Quickbooks" : "Copy Payer To Quickbooks";
                question.buttons = qv::MessageButtons::YesNoCancel;
                question.icon = qv::MessageIcon::Question;
                const qv::MessageAnswer answer = qv::messages().show(question);
                // Cancel ends the whole run, No skips one row. With three linked rows answered
                // Yes, No and Cancel, the first is copied, the second loses its check and the
                // third stays checked and uncopied.
                if (answer == qv::MessageAnswer::Cancel) return;
                if (answer == qv::MessageAnswer::No) {
                    item->setCheckState(0, Qt::Unchecked);
                    continue;
                }
            }
            if (patients) modQBUtilities::AddPatientToQB(gDatabase(), id, false, "");
            else modQBUtilities::AddPayerToQB(gDatabase(), id, false);
            // Unchecked after the copy has returned: should one throw, that row and the checked
            // ones below keep their checks, and a second run takes up there.
            item->setCheckState(0, Qt::Unchecked);
        }
        ReloadBillingList();
        LoadQBCustomerList();
    });
}

void frmCustomers::cmdCopyQBtoQv() {
    const bool patients = Patients();
    Guarded(patients ? "cmdCopyQBtoQv" : "cmdPayerCopyQBtoQv", [this, patients] {
        std::int32_t group = 0;
        // A patient is copied into one group, so a missing selection or "All Groups" stops the
        // command before the first copy. Payers belong to no group here and skip the test.
        if (patients) {
            if (cmbPatientGroup_->currentIndex() < 0) throw std::runtime_error("Invalid use of Null");
            group = cmbPatientGroup_->currentData().toInt();
            if (group == -1) {
                qv::messages().inform("You must select a patient group before copying a QuickBooks customer to Quorvia.",
                                      "Copy QuickBooks customer to Quorvia", qv::MessageIcon::Warning);
                cmbPatientGroup_->setFocus();
                return;
            }
        }
        const int count = lvQBCustomers_->topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            QTreeWidgetItem* item = lvQBCustomers_->topLevelItem(i);
            if (!IsChecked(item)) continue;
            const std::string fullName = item->text(0).toStdString();
            // The customer is handed over by the full name shown in column 0, not by its list ID.
            if (patients) qvlink::CopyCustomerToPatient(gDatabase(), fullName, group);
            else qvlink::CopyCustomerToPayer(gDatabase(), fullName);
            item->setCheckState(0, Qt::Unchecked);
        }
        ReloadBillingList();
    });
}
