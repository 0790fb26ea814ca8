// "Claim List to Print": a patient group's claims, narrowed by three filters, for the batch print.
#include "quorvia/print/PrintClaimsDlg.h"

#include "platform/db/DbError.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/app/ListSorter.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/print/form/ClaimsToPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdlib>

namespace {

constexpr const char* kGroupBusy =
    "Additional users are editing records in the patient group.  This feature requires exclusive access to the patient "
    "group.  Please have other users move to another group or exit Quorvia.\n\nClick OK to return.";
constexpr const char* kAllGroupsBusy =
    "Additional users are still in the system or you have a patient loaded.  This task requires all patient records to "
    "be closed.\n\nClose all patients by clicking the New Patient button and try again.\n\nClick OK to return.";

// The sort state of the list, kept for the program's run.
int lastSortedColumn = -1;
bool lastAscending = true;

QCheckBox* checkBox(QWidget* parent, const char* text, int id, bool checked) {
    auto* box = new QCheckBox(text, parent);
    qv::ui::setControlId(box, id);
    box->setChecked(checked);
    return box;
}

QPushButton* button(QWidget* parent, const char* text, int id) {
    auto* b = new QPushButton(text, parent);
    qv::ui::setControlId(b, id);
    return b;
}

}  // namespace

CPrintClaimsDlg::CPrintClaimsDlg(std::vector<std::uint32_t>* claimIds, QWidget* parent)
    : QDialog(parent), claimIds_(claimIds) {
    setWindowTitle("Claim List to Print");
    qv::ui::setControlId(this, IDD);
    group_ = std::atol(Program().currentContract.c_str());
    printForm_ = GetProfileInt("Defaults", "PrintForm", 0) != 0;

    auto* grid = new QGridLayout(this);
    auto* groupLabel = new QLabel("&Group:", this);
    grid->addWidget(groupLabel, 0, 0);
    groupBox_ = new QComboBox(this);
    groupLabel->setBuddy(groupBox_);
    qv::ui::setControlId(groupBox_, kGroup);
    grid->addWidget(groupBox_, 0, 1);
    count_ = new QLabel("0 Items Selected", this);
    count_->setAlignment(Qt::AlignRight);
    qv::ui::setControlId(count_, kCount);
    grid->addWidget(count_, 0, 2);
    printFormBox_ = checkBox(this, "&Print Form", kPrintForm, printForm_);
    grid->addWidget(printFormBox_, 0, 3);

    list_ = new QTreeWidget(this);
    qv::ui::setControlId(list_, kList);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setHeaderLabels({"Name", "Date", "Bill Date", "Printed", "Exported", "Secondary", "Insurance", "Acct Number",
                            "Paid Status", "Group"});
    const int widths[] = {90, 65, 65, 85, 85, 85, 85, 85, 65, 90};
    for (int c = 0; c < 10; ++c) list_->setColumnWidth(c, widths[c] * 3 / 2);
    list_->header()->setSectionsClickable(true);
    grid->addWidget(list_, 1, 0, 1, 3);

    auto* buttons = new QVBoxLayout;
    print_ = button(this, "Print", kPrint);
    print_->setDefault(true);
    print_->setEnabled(false);
    auto* close = button(this, "Close", kClose);
    auto* selectAll = button(this, "&Select All", kSelectAll);
    auto* deselectAll = button(this, "&Deselect All", kDeselectAll);
    auto* help = button(this, "&Help", kHelp);
    notPrinted_ = checkBox(this, "On&ly Show Claims Not Printed", kNotPrinted,
                           GetProfileInt("User Settings", "Select List Printed Only", 1) != 0);
    notExported_ = checkBox(this, "O&nly Show Claims Not Exported", kNotExported,
                            GetProfileInt("User Settings", "Select List Exported Only", 1) != 0);
    notPaid_ = checkBox(this, "&Only Show Claims Not Paid", kNotPaid,
                        GetProfileInt("User Settings", "Select List Not Paid Only", 1) != 0);
    for (QWidget* w : std::initializer_list<QWidget*>{print_, close, selectAll, deselectAll, help, notPrinted_, notExported_,
                                                      notPaid_}) {
        buttons->addWidget(w);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 1, 3);
    grid->addWidget(new QLabel("Tips: To change the sort order, click on the column heading.\n"
                               "To select individual claims, hold down the CTRL key, and click on the names.\n"
                               "To select a series of claims, click the first claim then hold down the SHIFT key and "
                               "click the last claim.",
                               this),
                    2, 0, 1, 4);
    help->setEnabled(false);   // the help pages of this window come with the program's help

    connect(print_, &QPushButton::clicked, this, &CPrintClaimsDlg::OnOK);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(selectAll, &QPushButton::clicked, this, &CPrintClaimsDlg::OnSelectAll);
    connect(deselectAll, &QPushButton::clicked, this, &CPrintClaimsDlg::OnDeselectAll);
    for (QCheckBox* box : {notPrinted_, notExported_, notPaid_}) {
        connect(box, &QCheckBox::clicked, this, &CPrintClaimsDlg::OnFilterChanged);
    }
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CPrintClaimsDlg::OnItemChanged);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });
    connect(list_->header(), &QHeaderView::sectionClicked, this, &CPrintClaimsDlg::OnColumnClick);

    LoadListBox(true);
    connect(groupBox_, qOverload<int>(&QComboBox::activated), this, &CPrintClaimsDlg::OnGroupChanged);
}

CPrintClaimsDlg::~CPrintClaimsDlg() {
    WriteProfileInt("User Settings", "Select List Not Paid Only", notPaid_->isChecked() ? 1 : 0);
    WriteProfileInt("User Settings", "Select List Printed Only", notPrinted_->isChecked() ? 1 : 0);
    WriteProfileInt("User Settings", "Select List Exported Only", notExported_->isChecked() ? 1 : 0);
}

bool CPrintClaimsDlg::groupIsFree(long group) const {
    if (IsLockTableEmpty(group == -1, std::to_string(group))) return true;
    ProgramBox(group == -1 ? kAllGroupsBusy : kGroupBusy);
    return false;
}

bool CPrintClaimsDlg::LoadListBox(bool reloadGroups) {
    qv::ui::WaitCursor wait;
    if (reloadGroups) {
        groupBox_->clear();
        groupNames_.clear();
        std::vector<std::pair<QString, long>> entries{{"All Groups", -1}};
        try {
            for (const auto& [id, name] : ReadPatientGroups(SharedDatabase())) {
                groupNames_[id] = name;
                entries.emplace_back(QString::fromStdString(name), id);
            }
        } catch (const qv::DbError& error) {
            if (error.code() != qv::DbError::NoCurrentRecord) ProgramBox("LoadListBox: Contracts: " + error.description());
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0; });
        for (const auto& [name, id] : entries) groupBox_->addItem(name, QVariant::fromValue<qlonglong>(id));
        const std::string last = GetProfileString("Defaults", "LastPatientGroup", "-2");
        long wanted = last == "-1" ? -1 : group_;
        // The group shown first is checked like any chosen one: the batch checked only the current group.
        if (wanted != group_ && !IsLockTableEmpty(true, {})) {
            ProgramBox(kAllGroupsBusy);
            wanted = group_;
        }
        group_ = wanted;
        const int index = groupBox_->findData(QVariant::fromValue<qlonglong>(group_));
        groupBox_->setCurrentIndex(index >= 0 ? index : groupBox_->findData(QVariant::fromValue<qlonglong>(-1)));
    }

    list_->clear();
    try {
        const ClaimsToPrintFilter filter{group_, notPrinted_->isChecked(), notExported_->isChecked(), notPaid_->isChecked()};
        for (const ClaimToPrintRow& row : ReadClaimsToPrint(SharedDatabase(), filter, groupNames_)) {
            QStringList texts;
            for (const std::string& text : row.columns) texts << QString::fromStdString(text);
            auto* item = new QTreeWidgetItem(texts);
            item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(row.claimId));
            for (int c = 1; c < 9; ++c) item->setTextAlignment(c, Qt::AlignHCenter);
            list_->addTopLevelItem(item);
        }
    } catch (const qv::DbError& error) {
        ProgramBox(error.description());
        return false;
    }
    return true;
}

void CPrintClaimsDlg::OnItemChanged() {
    const int selected = static_cast<int>(list_->selectedItems().size());
    print_->setEnabled(selected >= 1);
    count_->setText(QString("%1 Items Selected").arg(selected));
}

void CPrintClaimsDlg::OnSelectAll() {
    list_->selectAll();
    list_->setFocus();
}

void CPrintClaimsDlg::OnDeselectAll() {
    list_->clearSelection();
    list_->setFocus();
}

void CPrintClaimsDlg::OnFilterChanged() {
    LoadListBox(false);
    list_->setFocus();
}

void CPrintClaimsDlg::OnColumnClick(int column) {
    lastAscending = column != lastSortedColumn ? true : !lastAscending;
    lastSortedColumn = column;
    std::vector<std::string> texts;
    const int rows = list_->topLevelItemCount();
    for (int r = 0; r < rows; ++r) texts.push_back(list_->topLevelItem(r)->text(column).toStdString());
    const std::vector<std::size_t> order = CListSorter(texts).Sort(lastAscending, kClaimsToPrintSortKinds[column]);
    std::vector<QTreeWidgetItem*> items;
    for (int r = rows - 1; r >= 0; --r) items.push_back(list_->takeTopLevelItem(r));
    std::reverse(items.begin(), items.end());
    for (std::size_t position : order) list_->addTopLevelItem(items[position]);
}

void CPrintClaimsDlg::OnGroupChanged(int index) {
    const long previous = group_;
    const long chosen = static_cast<long>(groupBox_->itemData(index).toLongLong());
    if (groupIsFree(chosen)) {
        group_ = chosen;
        LoadListBox(false);
        return;
    }
    const int back = groupBox_->findData(QVariant::fromValue<qlonglong>(previous));
    if (back >= 0) groupBox_->setCurrentIndex(back);
}

void CPrintClaimsDlg::OnOK() {
    if (list_->selectedItems().isEmpty()) return;
    for (int r = 0; r < list_->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = list_->topLevelItem(r);
        if (!item->isSelected()) continue;
        claimIds_->push_back(static_cast<std::uint32_t>(item->data(0, Qt::UserRole).toLongLong()));
        item->setSelected(false);
    }
    printForm_ = printFormBox_->isChecked();
    WriteProfileInt("Defaults", "PrintForm", printForm_ ? 1 : 0);
    accept();
}
