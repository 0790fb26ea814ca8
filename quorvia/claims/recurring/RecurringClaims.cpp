// The Recurring Claims dialog: due schedule rows, the checked ones entered as new claims or deleted.
#include "quorvia/claims/recurring/RecurringClaims.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/app/ListSort.h"
#include "quorvia/app/ListSorter.h"
#include "quorvia/base/Profile.h"
#include "quorvia/claims/engine/Recurring.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <string>

namespace {

// Shows the recurring claims in a tree whose items also serve as the working data: the hidden
// Recurring ID column and the role data carry what entering and deleting need. The constructor
// loads the list, ticks the rows that may be entered and then names those already entered. Both
// runs walk the ticked rows, untick each one that succeeds and end with tellRun; entering then
// closes the dialog, while deleting reloads the list. Reloading unticks everything, whereas
// sorting moves the same items and keeps their ticks.
const std::string Caption = "Quorvia";
// A row of a date entered already carries the copy made for that date; it is never ticked for entry.
constexpr int EnteredAsRole = Qt::UserRole + 1;

// One list column; sortKind is handed to CListSorter when its heading is clicked.
struct ColumnSpec {
    const char* header;
    int width;
    Qt::Alignment alignment;
    int sortKind;
};
// The position in this table is the column number, so the order must agree with the column
// constants used to fill the items, and the number of entries with the 5 used in the loops.
constexpr ColumnSpec Columns[] = {
    {"Name", 150, Qt::AlignLeft, ListSortText},
    {"Org Service Date", 90, Qt::AlignHCenter, ListSortDate},
    {"New Service Date", 65, Qt::AlignHCenter, ListSortDate},
    {"Claim ID", 65, Qt::AlignHCenter, ListSortInteger},
    {"Recurring ID", 0, Qt::AlignHCenter, ListSortInteger},
};

// Returns the button so that the caller can connect it in the same expression.
QPushButton* addButton(QWidget* dialog, QBoxLayout* row, int id, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), dialog);
    qv::ui::setControlId(button, id);
    row->addWidget(button);
    return button;
}

// The words that close a run over the checked rows: how many were done; or that none was, after
// the refusals that said why, or because no row was checked.
struct RunWords {
    const char* one;
    const char* many;   // after the count
    // Has no closing punctuation, because tellRun adds either a full stop or the reason that no
    // row was checked.
    const char* none;
};
constexpr RunWords Entering = {"1 Recurring claim entered successfully.", " Recurring claims entered successfully.",
                               "No recurring claim was entered"};
constexpr RunWords Deleting = {"1 Recurring claim entry deleted successfully.",
                               " Recurring claim entries deleted successfully.", "No recurring claim entry was deleted"};

// With done 2 of 3 checked it says "2 Recurring claims entered successfully."; the row that failed
// isn't mentioned. With done 0 it warns, and the checked count decides whether the missing tick is
// given as the reason.
void tellRun(const RunWords& words, long done, long checked) {
    if (done == 0) {
        qv::messages().inform(std::string(words.none) + (checked == 0 ? ": no row was checked." : "."), Caption,
                              qv::MessageIcon::Warning);
        return;
    }
    qv::messages().inform(done == 1 ? std::string(words.one) : std::to_string(done) + words.many, Caption);
}

}  // namespace

CRecurringClaims::CRecurringClaims(qv::Database& database, QWidget* parent) : QDialog(parent), database_(database) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Recurring Claims"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QTreeWidget(this);
    qv::ui::setControlId(list_, IDC_LIST);
    list_->setRootIsDecorated(false);
    list_->setColumnCount(5);
    QStringList headers;
    for (const ColumnSpec& column : Columns) headers << QString::fromUtf8(column.header);
    list_->setHeaderLabels(headers);
    for (int column = 0; column < 5; ++column) {
        list_->setColumnWidth(column, Columns[column].width);
        list_->headerItem()->setTextAlignment(column, Columns[column].alignment);
    }
    // Hidden from the user but still filled: entering and deleting read the schedule row's id from
    // this column.
    list_->setColumnHidden(RecurringIdColumn, true);
    qv::ui::fitColumnsToHeadings(list_->header());
    // A header sends sectionClicked only while its sections are clickable, so sorting depends on
    // this line.
    list_->header()->setSectionsClickable(true);
    connect(list_->header(), &QHeaderView::sectionClicked, this, &CRecurringClaims::sortBy);
    layout->addWidget(list_, 1);
    showAll_ = new QCheckBox(QStringLiteral("Show &All Recurring Claims Regardless of Due Date"), this);
    qv::ui::setControlId(showAll_, IDC_SHOW_ALL);
    // The reloaded rows come back unticked; Select All has to be pressed again after switching.
    connect(showAll_, &QCheckBox::toggled, this, [this] { LoadList(); });
    layout->addWidget(showAll_);
    copyAdjustments_ = new QCheckBox(QStringLiteral("&Copy Contract Adjustments to the New Claims"), this);
    qv::ui::setControlId(copyAdjustments_, IDC_COPY_ADJUSTMENTS);
    // Starts with the choice stored by the last press of Enter Selected Claims; changing the box
    // alone stores nothing.
    copyAdjustments_->setChecked(GetProfileInt("Defaults", "CopyAdjRecurringClaims", 0) != 0);
    layout->addWidget(copyAdjustments_);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    connect(addButton(this, row, 1, "&Enter Selected Claims"), &QPushButton::clicked, this,
            &CRecurringClaims::enterSelected);
    connect(addButton(this, row, IDC_SELECT_ALL, "&Select All"), &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(addButton(this, row, IDC_DESELECT_ALL, "&Deselect All"), &QPushButton::clicked, this,
            [this] { checkAll(false); });
    connect(addButton(this, row, IDC_DELETE, "De&lete Selected Entries"), &QPushButton::clicked, this,
            &CRecurringClaims::deleteSelected);
    addButton(this, row, IDC_REPORT, "&Report")->hide();
    connect(addButton(this, row, 2, "Close"), &QPushButton::clicked, this, &QDialog::reject);

    // The order matters: ticking and the notice both work on the rows loaded here. The notice
    // therefore appears while the dialog is still being constructed.
    LoadList();
    checkAll(true);
    tellRowsOfEnteredDates();
}

void CRecurringClaims::LoadList() {
    // Cleared before the query, so a failed load leaves an empty list and no outdated rows to
    // enter or delete.
    list_->clear();
    std::vector<claims::RecurringRow> rows;
    try {
        rows = claims::LoadRecurringList(database_, showAll_->isChecked());
    } catch (const qv::DbError& error) {
        qv::messages().inform("CRecurringClaims::LoadList\n\n" + error.description(), Caption, qv::MessageIcon::Warning);
        return;
    }
    for (const claims::RecurringRow& row : rows) {
        auto* item = new QTreeWidgetItem(list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(NameColumn, Qt::Unchecked);
        item->setText(NameColumn, QString::fromStdString(row.name));
        // A row without an original date leaves this cell blank.
        if (row.originalDate)
            item->setText(OriginalDateColumn, QString::fromStdString(qv::locale::formatShortDate(*row.originalDate)));
        item->setText(NewDateColumn, QString::fromStdString(qv::locale::formatShortDate(row.newDate)));
        item->setText(ClaimIdColumn, QString::number(row.claimId));
        item->setText(RecurringIdColumn, QString::number(row.recurringId));
        item->setData(NameColumn, Qt::UserRole, QVariant::fromValue<qlonglong>(row.claimId));
        // Zero means the date hasn't been entered yet; any other value is the ID of the claim made
        // for it.
        item->setData(NameColumn, EnteredAsRole, QVariant::fromValue<qlonglong>(row.enteredAs));
        for (int column = 0; column < 5; ++column) item->setTextAlignment(column, Columns[column].alignment);
    }
}

// Select All passes over rows whose date is already entered and even unticks them. Such a row can
// be ticked only by hand, which is how it is chosen for deletion.
void CRecurringClaims::checkAll(bool checked) {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        item->setCheckState(NameColumn, checked && enteredAs(item) == 0 ? Qt::Checked : Qt::Unchecked);
    }
    list_->setFocus();
}

long CRecurringClaims::enteredAs(const QTreeWidgetItem* item) {
    return static_cast<long>(item->data(NameColumn, EnteredAsRole).toLongLong());
}

// Builds one line per row already entered, such as "Claim ID 12 of 3/1/2024, entered as Claim ID
// 40", and says nothing when there are none.
void CRecurringClaims::tellRowsOfEnteredDates() {
    std::string rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        if (enteredAs(item) == 0) continue;
        rows += "\nClaim ID " + item->text(ClaimIdColumn).toStdString() + " of " +
                item->text(NewDateColumn).toStdString() + ", entered as Claim ID " + std::to_string(enteredAs(item));
    }
    if (rows.empty()) return;
    qv::messages().inform("These rows are for dates entered already and are not entered again:" + rows +
                              "\n\nCheck them and delete them with \"Delete Selected Entries\".",
                          Caption, qv::MessageIcon::Warning);
}

void CRecurringClaims::enterSelected() {
    const bool adjustments = copyAdjustments_->isChecked();
    // Stored before the run, so the choice is remembered whether or not a claim gets entered.
    WriteProfileInt("Defaults", "CopyAdjRecurringClaims", adjustments ? 1 : 0);
    long entered = 0;
    long checked = 0;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->checkState(NameColumn) != Qt::Checked) continue;
        // Counted before the attempt, so tellRun can tell a run in which all rows failed from one
        // with nothing ticked.
        ++checked;
        try {
            const claims::RecurringEntry entry =
                claims::EnterRecurringClaim(database_, item->text(RecurringIdColumn).toLong(), adjustments);
            // A refusal or a database error is shown for its own row and the loop goes on; the row
            // stays ticked and isn't counted as entered.
            if (!entry.refusal.empty()) {
                qv::messages().inform(entry.refusal, Caption, qv::MessageIcon::Warning);
                continue;
            }
        } catch (const qv::DbError& error) {
            qv::messages().inform("Copy Recurring Claim: " + error.description(), Caption, qv::MessageIcon::Warning);
            continue;
        }
        item->setCheckState(NameColumn, Qt::Unchecked);
        ++entered;
    }
    tellRun(Entering, entered, checked);
    // Closes the dialog with OK after any run, including one that entered nothing.
    accept();
}

void CRecurringClaims::deleteSelected() {
    long deleted = 0;
    long checked = 0;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->checkState(NameColumn) != Qt::Checked) continue;
        ++checked;
        // Both ids are read back from the cells' text. A false result leaves the row ticked and
        // out of the deleted count.
        if (!claims::DeleteRecurringEntry(database_, item->text(RecurringIdColumn).toLong(),
                                          item->text(ClaimIdColumn).toLong()))
            continue;
        item->setCheckState(NameColumn, Qt::Unchecked);
        ++deleted;
    }
    tellRun(Deleting, deleted, checked);
    // Rebuilds the list from the database; the dialog stays open, and the rows that remain come
    // back unticked.
    LoadList();
}

void CRecurringClaims::sortBy(int column) {
    if (column < 0 || column >= 5) return;
    // A second click on the same heading reverses the order; another heading starts ascending.
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    std::vector<std::string> texts;
    std::vector<QTreeWidgetItem*> items;
    while (list_->topLevelItemCount() > 0) {
        // takeTopLevelItem hands the item over without deleting it, and adding it again below
        // gives it back to the tree, so ticks and role data survive. Always taking item 0 keeps
        // texts and items in the same order.
        QTreeWidgetItem* item = list_->takeTopLevelItem(0);
        texts.push_back(item->text(column).toStdString());
        items.push_back(item);
    }
    // Sort returns positions in the old order: for the texts b and a, ascending, it gives 1 then
    // 0. Each position must come back exactly once, since an item not named here would not return
    // to the tree.
    for (std::size_t at : CListSorter(std::move(texts)).Sort(ascending_, Columns[column].sortKind)) {
        list_->addTopLevelItem(items[at]);
    }
}
