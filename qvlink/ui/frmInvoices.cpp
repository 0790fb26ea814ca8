// The claim list window whose checked claims the transfer turns into invoices.
#include "qvlink/ui/frmInvoices.h"

#include "platform/messages/MessageService.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ui/ReportPrinting.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/ui/WaitCursor.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/RemoveClaims.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/ui/FormUtilities.h"
#include "qvlink/ui/frmOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The window has this many columns whatever the query returns: LoadInvoices shows at most the
// first 22 and gives unused ones a blank heading.
constexpr int ListColumns = 22;
// Where an item keeps its row's index in the last load, and the check the window last saw.
constexpr int RowRole = Qt::UserRole;
constexpr int SeenCheckRole = Qt::UserRole + 1;

std::string VersionText() {
    return std::to_string(qvlink::VersionMajor) + "." + std::to_string(qvlink::VersionMinor) + "." +
           std::to_string(qvlink::VersionRevision);
}

// Every handler reports its own failure and ends; the window stays.
void Guarded(const char* procedure, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        // The procedure name brings its own colon and space, so "Form_Load: " gives "frmInvoices:
        // Form_Load: " and then the error text. A name passed without them would run into the
        // error.
        qv::messages().inform(std::string("frmInvoices: ") + procedure + error.what(), qvlink::ProgramTitle,
                              qv::MessageIcon::None);
    }
}

// Reads a stored setting without ever failing. "12" gives 12; "12x" uses two of its three
// characters and gives the fallback, as do an empty text and a number too large for an int.
int WholeNumber(const std::string& text, int fallback) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

QCheckBox* WhiteCheck(const QString& name, const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    // The text only: a transparent background would take the box's own square with it.
    box->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
    return box;
}

// Setting a value a box already has raises nothing, as a click that changes nothing.
void SetCheck(QCheckBox* box, bool checked) {
    if (box->isChecked() != checked) box->setChecked(checked);
}

}  // namespace

frmInvoices::frmInvoices(QWidget* parent) : QDialog(parent), reportFolder(qv::programFolder()) {
    setObjectName(QStringLiteral("frmInvoices"));
    setWindowTitle(QStringLiteral("Transfer Claims to QuickBooks"));
    // No close box: Close is the one way out. The claim list can take the whole screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    setStyleSheet(QStringLiteral("QDialog#frmInvoices { background: rgb(0, 128, 0); }"));
    // Asks for the keys held at this moment rather than those of the last event handled. It is
    // kept as a function so that it can be replaced, and its callers test that it is set before
    // calling it.
    ctrlHeld = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); };

    auto* layout = new QVBoxLayout(this);
    auto* intro = WhiteLabel("Label3",
                             QStringLiteral("Select the invoices by placing a check in each box then click the Transfer "
                                            "button to transfer the invoices to QuickBooks.  Click the Options button to "
                                            "review or change the transfer options.  Click the column heading to sort "
                                            "by that column."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addLayout(MakeFilters());
    layout->addWidget(MakeInvoiceList(), 1);
    AddProgressRows(*layout);
    layout->addLayout(MakeButtons());
    resize(900, 600);

    // Comes last: it fills the boxes, the list and the labels that the calls above have made.
    Form_Load();
}

QLayout* frmInvoices::MakeFilters() {
    auto* filters = new QGridLayout;
    QLabel* groupCaption = WhiteLabel("lblGroup", QStringLiteral("&Group Name:"), this);
    filters->addWidget(groupCaption, 0, 0);
    cmbPatientGroup_ = new QComboBox(this);
    cmbPatientGroup_->setObjectName(QStringLiteral("cmbPatientGroup"));
    // Alt+G goes to the box; without a buddy the caption would show its "&".
    groupCaption->setBuddy(cmbPatientGroup_);
    filters->addWidget(cmbPatientGroup_, 0, 1);
    QLabel* filterCaption = WhiteLabel("Label1", QStringLiteral("&Filter Options:"), this);
    filters->addWidget(filterCaption, 0, 2);
    cmbClaimStatus_ = new QComboBox(this);
    cmbClaimStatus_->setObjectName(QStringLiteral("cmbClaimStatus"));
    filterCaption->setBuddy(cmbClaimStatus_);
    filters->addWidget(cmbClaimStatus_, 0, 3);
    cmdResetFilters_ = new QPushButton(QStringLiteral("&Reset Filters"), this);
    cmdResetFilters_->setObjectName(QStringLiteral("cmdResetFilters"));
    filters->addWidget(cmdResetFilters_, 0, 4);
    const char* showOnly[4] = {"Show &Printed Claims", "Show &Exported Claims ", "Show  P&aid Claims",
                               "Show Claims Not Transferred to &QuickBooks"};
    for (int index = 0; index < 4; ++index) {
        chkShowOnly_[static_cast<std::size_t>(index)] =
            WhiteCheck(QStringLiteral("chkShowOnly%1").arg(index), QString::fromLatin1(showOnly[index]), this);
        // Two boxes to a row under the filters: indexes 0 and 1 go to row 1, columns 1 and 3;
        // indexes 2 and 3 go to row 2, the same columns. The index also fixes the meaning in
        // Filter, Form_Load and Form_Unload, so the captions can't be reordered alone.
        filters->addWidget(chkShowOnly_[static_cast<std::size_t>(index)], 1 + index / 2, 1 + (index % 2) * 2);
        // The toggled signal comes for changes made by the program too; the loading_ flag is what
        // keeps Form_Load from reading the claims once per box.
        connect(chkShowOnly_[static_cast<std::size_t>(index)], &QCheckBox::toggled, this,
                [this, index] { chkShowOnly_Click(index); });
    }
    connect(cmbPatientGroup_, &QComboBox::currentIndexChanged, this, [this] { cmbPatientGroup_Click(); });
    connect(cmbClaimStatus_, &QComboBox::currentIndexChanged, this, [this] { cmbClaimStatus_Click(); });
    connect(cmdResetFilters_, &QPushButton::clicked, this, [this] { cmdResetFilters_Click(); });
    return filters;
}

QWidget* frmInvoices::MakeInvoiceList() {
    lvInvoices_ = new QTreeWidget(this);
    lvInvoices_->setObjectName(QStringLiteral("lvInvoices"));
    lvInvoices_->setRootIsDecorated(false);
    lvInvoices_->setUniformRowHeights(true);
    // Several rows can be highlighted at once, which the two Highlighted buttons work on;
    // highlighting is separate from the check.
    lvInvoices_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvInvoices_->setColumnCount(ListColumns);
    QStringList titles = {"Name", "1st Claim Date", "Facility", "PIN#", "Exported", "Transferred to QB",
                          "Patient List ID", "Patient ID", "Payer ID", "Payer List ID", "QB Inv Num", "Balance Due",
                          "QB Class", "QB Sales Rep"};
    while (titles.size() < ListColumns) titles.append(QString());
    lvInvoices_->setHeaderLabels(titles);
    // Clicks are reported but Qt's own sorting is not switched on: SortRows orders the rows and
    // sets the sort mark itself.
    lvInvoices_->header()->setSectionsClickable(true);
    lvInvoices_->header()->setSortIndicatorShown(true);
    // Each column starts as wide as its heading, the sort mark included.
    lvInvoices_->header()->resizeSections(QHeaderView::ResizeToContents);
    // itemChanged comes for a change to any data of an item, not just its check, so the handler
    // has to sift and the program's own changes are made with signals blocked.
    connect(lvInvoices_, &QTreeWidget::itemChanged, this, &frmInvoices::lvInvoices_ItemCheck);
    connect(lvInvoices_->header(), &QHeaderView::sectionClicked, this, &frmInvoices::lvInvoices_ColumnClick);
    return lvInvoices_;
}

void frmInvoices::AddProgressRows(QVBoxLayout& layout) {
    auto* counts = new QHBoxLayout;
    chkSilent_ = WhiteCheck(QStringLiteral("chkSilent"), QStringLiteral("Log &warning messages to a log file."), this);
    chkSilent_->setToolTip(QStringLiteral(
        "Checking this option will log all warning message to a log file and answer yes to all questions."));
    counts->addWidget(chkSilent_);
    lblCheckCount_ = WhiteLabel("lblCheckCount", QStringLiteral("0 Items Checked"), this);
    lblCheckCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counts->addWidget(lblCheckCount_, 1);
    layout.addLayout(counts);
    lblStatus_ = WhiteLabel("lblStatus", QString(), this);
    layout.addWidget(lblStatus_);
    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setMinimum(0);
    ProgressBar1_->setValue(0);
    layout.addWidget(ProgressBar1_);
}

QLayout* frmInvoices::MakeButtons() {
    auto* buttons = new QGridLayout;
    // Select and Deselect All have "s" and "d": the Highlighted pair takes letters of their own.
    const char* captions[8] = {"&Transfer", "&Select All", "&Deselect All", "&Options", "&Close",
                               "Select &Highlighted", "Deselect H&ighlighted", "&Mark as Transferred"};
    for (int index = 0; index < 8; ++index) {
        auto* button = new QPushButton(QString::fromLatin1(captions[index]), this);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(index));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, index] { cmdButton_Click(index); });
        cmdButton_[static_cast<std::size_t>(index)] = button;
    }
    cmdPrintList_ = new QPushButton(QStringLiteral("Print &List"), this);
    cmdPrintList_->setObjectName(QStringLiteral("cmdPrintList"));
    cmdPrintList_->setAutoDefault(false);
    connect(cmdPrintList_, &QPushButton::clicked, this, [this] { cmdPrintList_Click(); });
    // The numbers are cmdButton_ indexes and -1 stands for Print List. Five go in a row: entry 4,
    // Options, ends the first row, and entry 5, Mark as Transferred, starts the second at column
    // 0. The indexes are the ones cmdButton_Click switches on, so the layout can change here
    // without touching it.
    const int order[9] = {1, 2, 5, 6, 3, 7, -1, 0, 4};
    QList<QWidget*> placed;
    for (int i = 0; i < 9; ++i) {
        QPushButton* button = order[i] < 0 ? cmdPrintList_ : cmdButton_[static_cast<std::size_t>(order[i])];
        buttons->addWidget(button, i / 5, i % 5);
        placed << button;
    }
    // Tab follows the buttons as placed, row by row.
    for (int i = 1; i < placed.size(); ++i) QWidget::setTabOrder(placed[i - 1], placed[i]);
    return buttons;
}

frmInvoices::~frmInvoices() {
    // Saves the settings if no earlier close did. The child widgets still exist in this body, as
    // the base class deletes them afterwards, so their values can be read.
    Form_Unload();
}

void frmInvoices::Form_Load() {
    Guarded("Form_Load: ", [&] {
        qv::ui::WaitCursor wait;
        // While this is set, the status box and the check boxes change without loading the list;
        // otherwise each stored value that differs would read the claims again.
        loading_ = true;
        // Clears the flag on an exception too; left set, it would keep the filters from loading
        // anything for the life of the window.
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{loading_};
        for (const std::string& status : qvlink::ClaimStatusEntries()) cmbClaimStatus_->addItem(QString::fromStdString(status));
        // A stored index that is no entry selects "All Claims" rather than ending the load.
        const int status = WholeNumber(gQBSettings().ReadEntry("ClaimStatus", "0"), 0);
        // Tested against the entries just added: a stored 99 or -1 gives 0.
        cmbClaimStatus_->setCurrentIndex(status >= 0 && status < cmbClaimStatus_->count() ? status : 0);
        // A missing entry takes the default in the call, here on; one that is no number counts as
        // off, and any number but 0 as on. The box and entry pairs must match those in
        // Form_Unload.
        SetCheck(chkShowOnly_[3], WholeNumber(gQBSettings().ReadEntry("FilterNotTransferred", "1"), 0) != 0);
        SetCheck(chkShowOnly_[0], WholeNumber(gQBSettings().ReadEntry("FilterNotPrinted", "0"), 0) != 0);
        SetCheck(chkShowOnly_[1], WholeNumber(gQBSettings().ReadEntry("FilterNotExported", "0"), 0) != 0);
        SetCheck(chkShowOnly_[2], WholeNumber(gQBSettings().ReadEntry("FilterNotPaid", "0"), 0) != 0);
        SetCheck(chkSilent_, WholeNumber(gQBSettings().ReadEntry("TransferSilently", "0"), 0) != 0);
        loading_ = false;
        LoadQvGroupList();
        // Starts the count at zero also when the group list or the claims could not be loaded.
        checkedCount_ = 0;
        ShowCount();
    });
}

void frmInvoices::LoadQvGroupList() {
    Guarded("LoadQvGroupList: ", [&] {
        {
            // The first item added becomes current by itself; unblocked, that would load the
            // claims of all groups before the stored group is looked up.
            const QSignalBlocker quiet(cmbPatientGroup_);
            cmbPatientGroup_->clear();
            cmbPatientGroup_->addItem(QStringLiteral("All Groups"), QVariant::fromValue<qlonglong>(-1));
            cmbPatientGroup_->setCurrentIndex(-1);
        }
        // The window's own last group comes first, then the general default, then 0. An id that
        // matches no group leaves "All Groups" selected.
        const int saved =
            WholeNumber(gQBSettings().ReadEntry("ContractID", gDefaultsSettings().ReadEntry("ContractID", "0")), 0);
        // Without a database nothing is selected and no claims are loaded; SelectedGroup then
        // answers -1, as for all groups.
        if (!modDAODatabase::OpenDB(gDatabasePath(), false, false)) return;
        int selected = 0;
        {
            const QSignalBlocker quiet(cmbPatientGroup_);
            qv::Statement groups = gDatabase().prepare("SELECT \"ContractID\", \"CompanyName\" FROM \"Contract Table\"");
            while (groups.step()) {
                const std::int64_t id = groups.getInt64(0);
                // The company name may be null in the table; the group is still listed, under a
                // placeholder, so its claims can be chosen.
                const auto name = groups.getOptionalText(1);
                cmbPatientGroup_->addItem(name ? QString::fromStdString(*name) : QStringLiteral("<No Group Name Entered>"),
                                          QVariant::fromValue<qlonglong>(id));
                if (id == saved) selected = cmbPatientGroup_->count() - 1;
            }
        }
        // Choosing the group is what loads the list.
        const QSignalBlocker quiet(cmbPatientGroup_);
        cmbPatientGroup_->setCurrentIndex(selected);
        // Called directly, with the box's signal blocked, so the claims are loaded exactly once
        // here, whether or not the index has changed.
        cmbPatientGroup_Click();
    });
}

std::int64_t frmInvoices::SelectedGroup() const {
    const QVariant data = cmbPatientGroup_->currentData();
    return data.isValid() ? data.toLongLong() : -1;
}

// Both the list and the printed report take their conditions from here, so the two follow the same
// boxes.
qvlink::ClaimListFilter frmInvoices::Filter() const {
    qvlink::ClaimListFilter filter;
    filter.group = SelectedGroup();
    filter.notTransferred = chkShowOnly_[3]->isChecked();
    filter.printed = chkShowOnly_[0]->isChecked();
    filter.exported = chkShowOnly_[1]->isChecked();
    filter.paid = chkShowOnly_[2]->isChecked();
    const int status = cmbClaimStatus_->currentIndex();
    // The box was filled from the same entries in the same order, so its index picks the entry; no
    // selection counts as the first one.
    filter.claimStatus = qvlink::ClaimStatusEntries()[static_cast<std::size_t>(status < 0 ? 0 : status)];
    return filter;
}

void frmInvoices::LoadInvoices() {
    qv::ui::WaitCursor wait;
    try {
        SetStatus("Loading List");
        {
            const QSignalBlocker quiet(lvInvoices_);
            lvInvoices_->clear();
        }
        // Emptied together with the items, because each item holds an index into these rows and an
        // old index must not meet new rows.
        loaded_ = {};
        if (modDAODatabase::OpenDB(gDatabasePath(), false, false)) {
            const qvlink::ClaimListShape shape = qvlink::CurrentListShape();
            qvlink::LoadedClaimList list = qvlink::LoadClaimList(gDatabase(), shape, Filter());
            const int shown = std::min<int>(static_cast<int>(list.columns.size()), ListColumns);
            // An empty result leaves the headings of the load before, so the window doesn't lose
            // its titles when a filter matches nothing.
            if (!list.list.rows.empty()) {
                QStringList titles;
                for (int c = 0; c < ListColumns; ++c)
                    titles.append(c < shown ? QString::fromStdString(list.columns[static_cast<std::size_t>(c)])
                                            : QStringLiteral(" "));
                lvInvoices_->setHeaderLabels(titles);
            }
            QList<QTreeWidgetItem*> items;
            items.reserve(static_cast<qsizetype>(list.list.rows.size()));
            for (std::size_t r = 0; r < list.list.rows.size(); ++r) {
                const qvlink::ClaimListRow& row = list.list.rows[r];
                auto* item = new QTreeWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                for (int c = 0; c < shown; ++c) {
                    const std::string& column = list.columns[static_cast<std::size_t>(c)];
                    // Values are read by column name and turned into text per column, so the cells
                    // follow the order of `columns`, whatever the query's shape.
                    item->setText(c, QString::fromStdString(qvlink::ListText(column, row.Value(column))));
                }
                item->setCheckState(0, Qt::Unchecked);
                // The index is the row's place in the load and stays with the item through each
                // sort; CurrentList uses it to get back to the full row.
                item->setData(0, RowRole, static_cast<qulonglong>(r));
                item->setData(0, SeenCheckRole, false);
                items.append(item);
            }
            // Moved only after the loop, since the loop reads its rows by reference out of `list`.
            loaded_ = std::move(list.list);
            {
                const QSignalBlocker quiet(lvInvoices_);
                lvInvoices_->addTopLevelItems(items);
            }
            // The list is sorted by its sort column and direction after every load.
            sorted_ = true;
            SortRows({sortColumn_}, sortAscending_);
            checkedCount_ = 0;
            ShowCount();
        }
        SetStatus("Ready");
    } catch (const std::exception& error) {
        qv::messages().inform(std::string("frmInvoices: LoadInvoices: ") + error.what(), qvlink::ProgramTitle,
                              qv::MessageIcon::None);
    }
}

void frmInvoices::SortRows(const std::vector<int>& columns, bool ascending) {
    // Taking the children makes this list their holder until they are added back. Checks and row
    // indexes live in the items, so sorting keeps them and the count needs no change.
    QList<QTreeWidgetItem*> items = lvInvoices_->invisibleRootItem()->takeChildren();
    // Applying the sorts from the innermost key out, each stable, gives the one order by all keys.
    for (auto column = columns.rbegin(); column != columns.rend(); ++column) {
        // For {0, 1, 4} the rows are sorted by column 4, then 1, then 0. Rows with the same name
        // keep their order by column 1, and within that by column 4.
        const int c = *column;
        std::stable_sort(items.begin(), items.end(), [c, ascending](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            const int order = a->text(c).compare(b->text(c), Qt::CaseInsensitive);
            // Equal texts must give false in both directions: the sort needs a strict order, and
            // stability keeps such rows as the inner keys left them.
            return ascending ? order < 0 : order > 0;
        });
    }
    const QSignalBlocker quiet(lvInvoices_);
    lvInvoices_->addTopLevelItems(items);
    // Marks the outermost key, so `columns` must hold at least one.
    lvInvoices_->header()->setSortIndicator(columns.front(), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void frmInvoices::lvInvoices_ColumnClick(int column) {
    qv::ui::WaitCursor wait;
    // A sorted list flips its direction whichever column was clicked.
    sortAscending_ = sorted_ ? !sortAscending_ : true;
    sorted_ = true;
    // With names ascending, a click on another heading sorts that column descending; a second
    // click there turns it ascending.
    sortColumn_ = column;
    SortRows({sortColumn_}, sortAscending_);
}

void frmInvoices::lvInvoices_ItemCheck(QTreeWidgetItem* item, int column) {
    Guarded("lvInvoices_ItemCheck: ", [&] {
        if (column != 0) return;
        const bool checked = item->checkState(0) == Qt::Checked;
        // Compares with the check last counted, so a change of other data in column 0 leaves the
        // count alone.
        if (checked == item->data(0, SeenCheckRole).toBool()) return;
        {
            // Storing the seen check is itself a change to the item and, unblocked, would call
            // this handler again from within.
            const QSignalBlocker quiet(lvInvoices_);
            item->setData(0, SeenCheckRole, checked);
        }
        checkedCount_ += checked ? 1 : -1;
        ShowCount();
    });
}

void frmInvoices::SetRowChecked(QTreeWidgetItem* item, bool checked) {
    // The program's own checks keep off the user's check event: callers count them themselves.
    const QSignalBlocker quiet(lvInvoices_);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    // Kept equal to the check just set; otherwise the next change of this item would be counted as
    // a click.
    item->setData(0, SeenCheckRole, checked);
}

void frmInvoices::ShowCount() {
    lblCheckCount_->setText(QString::number(checkedCount_) + QStringLiteral(" Items Checked"));
}

// A snapshot for a run: the full rows in the order shown, each a copy with its position and check
// filled in, while loaded_ stays in load order.
qvlink::ClaimList frmInvoices::CurrentList() const {
    qvlink::ClaimList list;
    list.shape = loaded_.shape;
    list.rows.reserve(static_cast<std::size_t>(lvInvoices_->topLevelItemCount()));
    for (int i = 0; i < lvInvoices_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvInvoices_->topLevelItem(i);
        qvlink::ClaimListRow row = loaded_.rows[item->data(0, RowRole).toULongLong()];
        // Positions count from 1, and UncheckRow turns them back into item indexes. They hold only
        // as long as the rows keep their order during the run.
        row.position = i + 1;
        row.checked = item->checkState(0) == Qt::Checked;
        list.rows.push_back(std::move(row));
    }
    return list;
}

void frmInvoices::SetStatus(const std::string& text) {
    lblStatus_->setText(QString::fromStdString(text));
    // The run goes on on this thread: the text is drawn now, and the window keeps being painted,
    // but no click reaches it until the run is over.
    lblStatus_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmInvoices::SetProgressMaximum(int maximum) {
    ProgressBar1_->setMaximum(maximum);
}

void frmInvoices::SetProgressValue(int value) {
    // A progress bar ignores a value beyond its maximum, so 12 of 10 is shown as 10, full, instead
    // of leaving the bar where it was.
    ProgressBar1_->setValue(std::min(value, ProgressBar1_->maximum()));
}

void frmInvoices::UncheckRow(int position) {
    QTreeWidgetItem* item = lvInvoices_->topLevelItem(position - 1);
    // A position outside the list finds no item, and a row already unchecked is left alone, so the
    // count drops at most once per row.
    if (item == nullptr || item->checkState(0) != Qt::Checked) return;
    SetRowChecked(item, false);
    --checkedCount_;
    ShowCount();
}

void frmInvoices::chkShowOnly_Click(int) {
    if (loading_) return;
    Guarded("chkShowOnly_Click: ", [&] { LoadInvoices(); });
}

void frmInvoices::cmbClaimStatus_Click() {
    if (loading_) return;
    LoadInvoices();
}

void frmInvoices::cmbPatientGroup_Click() {
    Guarded("cmbPatientGroup_Click: ", [&] { LoadInvoices(); });
}

void frmInvoices::cmdResetFilters_Click() {
    // Each filter that really changes reloads the list through its own signal; with all at their
    // defaults nothing is loaded. The chosen group stays.
    Guarded("cmdResetFilters_Click: ", [&] {
        SetCheck(chkShowOnly_[3], true);
        SetCheck(chkShowOnly_[0], false);
        SetCheck(chkShowOnly_[1], false);
        SetCheck(chkShowOnly_[2], false);
        cmbClaimStatus_->setCurrentIndex(0);
    });
}

void frmInvoices::Transfer() {
    // A claim's "Claim Charges" row goes before its payments: rows by name, claim id, type.
    if (qvlink::SeparateTransactionsMode()) {
        // Has to come before CurrentList, which takes the rows in the order shown. The sort state
        // is set along with it, so the next heading click flips from this order.
        SortRows({0, 1, 4}, true);
        sorted_ = true;
        sortColumn_ = 0;
        sortAscending_ = true;
    }
    qvlink::TransferRequest request;
    request.list = CurrentList();
    request.patientGroup = SelectedGroup();
    request.silent = chkSilent_->isChecked();
    // The window passes itself along with the request; the request holds copies, so the rows
    // unchecked during the run don't alter it.
    transferRun(request, *this);
}

void frmInvoices::MarkByHand(bool clearing) {
    qvlink::RemoveClaims(CurrentList(), clearing, *this);
}

void frmInvoices::cmdButton_Click(int index) {
    // Ctrl counts as it is at the click, before anything else runs.
    const bool ctrl = index == 7 && ctrlHeld && ctrlHeld();
    // While a run or the hand marks go, none of these starts anything.
    if (busy_ && (index == 0 || index == 3 || index == 4 || index == 7)) return;
    Guarded("cmdButton_Click: ", [&] {
        qv::ui::WaitCursor wait;
        switch (index) {
        case 0:
        case 7: {
            // Set for the length of the run, and cleared by the destructor below on an exception
            // too; left set, Transfer, Options, Close and Mark as Transferred would no longer
            // answer.
            busy_ = true;
            struct Idle {
                bool& flag;
                ~Idle() { flag = false; }
            } idle{busy_};
            if (index == 0) Transfer();
            else MarkByHand(ctrl);
            break;
        }
        case 1:
        case 2:
            for (int i = 0; i < lvInvoices_->topLevelItemCount(); ++i) SetRowChecked(lvInvoices_->topLevelItem(i), index == 1);
            // SetRowChecked raises no signal, so the count is set in one go: all the rows or none.
            checkedCount_ = index == 1 ? lvInvoices_->topLevelItemCount() : 0;
            ShowCount();
            break;
        case 3: {
            frmOptions options(this);
            options.setWindowModality(Qt::WindowModal);
            options.exec();
            // Loads again however the options window was left, because the list's shape is asked
            // for anew at each load.
            LoadInvoices();
            break;
        }
        case 4:
            // Saves while the window is still whole; the destructor's later call then finds the
            // work done and returns.
            Form_Unload();
            done(QDialog::Accepted);
            break;
        case 5:
        case 6: {
            // Counted afresh over all rows, since a highlighted row may already have had the
            // wanted check and adding one per row would count it twice.
            int checked = 0;
            for (int i = 0; i < lvInvoices_->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = lvInvoices_->topLevelItem(i);
                if (item->isSelected()) {
                    SetRowChecked(item, index == 5);
                    item->setSelected(false);
                }
                checked += item->checkState(0) == Qt::Checked ? 1 : 0;
            }
            checkedCount_ = checked;
            ShowCount();
            break;
        }
        default: break;
        }
    });
}

void frmInvoices::cmdPrintList_Click() {
    // Read before the report is opened, so letting go of the key meanwhile changes nothing. It
    // only matters with separate transactions, where it picks the open balance report.
    const bool ctrl = ctrlHeld && ctrlHeld();
    try {
        qv::ui::WaitCursor wait;
        const bool separate = qvlink::SeparateTransactionsMode();
        // The engine is opened at the first print and kept for later ones; Form_Unload closes it.
        if (!engine_.isOpen() && !engine_.Open()) return;
        const char* file = !separate ? "QvLinkClaims.rpt" : ctrl ? "QvLinkOpenBalance.rpt" : "QvLinkTransactions.rpt";
        // A copy beside the billing database comes first; the program folder's is the one shipped.
        const std::optional<std::filesystem::path> found =
            qv::report::FindReportFile(std::filesystem::path(gDatabaseFolder()) / file, reportFolder);
        qv::report::CReportJob* job = engine_.OpenJob(found ? *found : reportFolder / file);
        if (job == nullptr) return;
        // Only the last job is kept, as only the last one's window is the list's.
        if (printJob_ != nullptr) engine_.CloseJob(printJob_);
        printJob_ = job;
        if (job->definition().sources.empty()) {
            qv::messages().inform(job->GetErrorText(), qvlink::ProgramTitle, qv::MessageIcon::None);
        }
        if (!modDAODatabase::OpenDB(gDatabasePath(), false, false)) return;
        // The report reads through a read-only connection of the same database.
        job->SetDataSource(gDatabase().readOnlyPeer());

        // The list's own conditions; every value goes in as a named value, never as formula text.
        const std::string view = qvlink::ListView(separate ? qvlink::ClaimListShape::AllTransactions
                                                           : qvlink::ClaimListShape::Claims);
        const auto field = [&view](const char* column) { return "{" + view + "." + column + "}"; };
        const qvlink::ClaimListFilter filter = Filter();
        std::vector<std::string> conditions;
        if (filter.group != -1) {
            conditions.push_back(field("ContractID") + " = {@ListGroup}");
            job->SetFormula("ListGroup", std::to_string(filter.group));
        }
        // A claim counts as not transferred while its export date is null; printed and exported
        // are told by their dates in the same way.
        if (filter.notTransferred) conditions.push_back("IsNull(" + field("QB Export Dt") + ")");
        if (filter.printed) conditions.push_back("Not IsNull(" + field("Printed Dt") + ")");
        if (filter.exported) conditions.push_back("Not IsNull(" + field("EDI Export Dt") + ")");
        if (filter.paid) {
            conditions.push_back(field("Paid") + " = {@ListPaid}");
            job->SetFormula("ListPaid", "Paid");
        }
        // The first entry is the one for all claims and adds no condition.
        if (filter.claimStatus != qvlink::ClaimStatusEntries().front()) {
            // An entry "Not X" becomes the comparison "<>" with the value "X", the four characters
            // of "Not " cut off; a plain "X" becomes "=" with "X".
            const bool negated = filter.claimStatus.rfind("Not ", 0) == 0;
            conditions.push_back("(" + field("Claim Status") + (negated ? " <> " : " = ") + "{@ListStatus})");
            job->SetFormula("ListStatus", negated ? filter.claimStatus.substr(4) : filter.claimStatus);
        }
        std::string selection;
        // Joins with " and " between conditions only: one stands alone, two give "a and b", and
        // none leaves the text empty, so no selection is set and all claims are printed.
        for (const std::string& condition : conditions) selection += (selection.empty() ? "" : " and ") + condition;
        if (!selection.empty() && !job->SetSelectionFormula(selection)) throw std::runtime_error(job->GetErrorText());
        if (!job->Start()) throw std::runtime_error(job->GetErrorText());

        if (!printer_) printer_ = std::make_unique<QPrinter>();
        // A new window for each run: the one shown before still draws the report it was opened on.
        delete preview_;
        preview_ = new QPrintPreviewDialog(printer_.get(), this, Qt::Window);
        preview_->setObjectName(QStringLiteral("QvLinkList"));
        preview_->setWindowTitle(QStringLiteral("QvLink List"));
        connect(preview_, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
            // Runs each time the preview needs its pages, possibly after Form_Unload has closed
            // the job; the test keeps it from drawing a job that is gone.
            if (printJob_ != nullptr) qv::report::PaintReport(printJob_->document(), *printer);
        });
        // Not modal, so the claim list can be used while the preview is open.
        preview_->setModal(false);
        preview_->showMaximized();
    } catch (const std::exception& error) {
        qv::messages().inform(std::string("frmInvoices: cmdPrintList_Click: ") + error.what(),
                              std::string(qvlink::ProgramTitle) + " - Version " + VersionText(), qv::MessageIcon::None);
    }
}

void frmInvoices::Form_Unload() {
    if (unloaded_) return;
    // Set before the work, so Close, the close event and the destructor together save once, and a
    // failed save is not tried again.
    unloaded_ = true;
    Guarded("Form_Unload: ", [&] {
        gQBSettings().WriteEntry("ClaimStatus", std::to_string(std::max(cmbClaimStatus_->currentIndex(), 0)));
        gQBSettings().WriteEntry("FilterNotTransferred", chkShowOnly_[3]->isChecked() ? "1" : "0");
        // The stored name and the box's caption differ in wording; what counts is that Form_Load
        // reads this entry back into the same box.
        gQBSettings().WriteEntry("FilterNotPrinted", chkShowOnly_[0]->isChecked() ? "1" : "0");
        gQBSettings().WriteEntry("FilterNotExported", chkShowOnly_[1]->isChecked() ? "1" : "0");
        gQBSettings().WriteEntry("FilterNotPaid", chkShowOnly_[2]->isChecked() ? "1" : "0");
        gQBSettings().WriteEntry("TransferSilently", chkSilent_->isChecked() ? "1" : "0");
        // "All Groups" is not stored: the group saved before stays and is the one selected when
        // the window opens next.
        if (SelectedGroup() != -1) gQBSettings().WriteEntry("ContractID", std::to_string(SelectedGroup()));
        // The job is closed before its engine, and the pointer is then cleared because an open
        // preview may still ask for it.
        if (printJob_ != nullptr) engine_.CloseJob(printJob_);
        printJob_ = nullptr;
        engine_.Close();
    });
}

void frmInvoices::reject() {
    // Escape does not close the window: Close does.
}

void frmInvoices::closeEvent(QCloseEvent* event) {
    // A run in progress reports to this window and unchecks its rows, so closing is refused until
    // it is over.
    if (busy_) {
        event->ignore();
        return;
    }
    Form_Unload();
    QDialog::closeEvent(event);
}
