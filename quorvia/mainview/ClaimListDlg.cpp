// The claim list. Rows come from one read of the claim list query; the view asks the model only
// for the rows on screen, so a group of many thousand claims opens at once.
#include "quorvia/mainview/ClaimListDlg.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WindowLayout.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/app/ListSort.h"
#include "quorvia/app/ListSorter.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/db/ClaimCopy.h"
#include "quorvia/db/ClaimListSet.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/MarkClaimPaid.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/mainview/DialogButtons.h"
#include "quorvia/mainview/ListRows.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

namespace {

// One entry per column, looked up by column number. ColumnSpecs, the parts array in LoadClaimList
// and the fixed numbers 0, 1, 12 and 13 used on Row::columns all rely on the same order, so moving
// a column means changing them together.
struct ColumnSpec {
    const char* heading;
    Qt::Alignment align;
    int sortKind;
};
constexpr ColumnSpec ColumnSpecs[CClaimListDlg::Columns] = {
    {"Name", Qt::AlignLeft, ListSortText},          {"Date", Qt::AlignHCenter, ListSortDate},
    {"Bill Date", Qt::AlignHCenter, ListSortDate},  {"Bal Due", Qt::AlignRight, ListSortMoney},
    {"Insurance", Qt::AlignHCenter, ListSortText},  {"Paid Status", Qt::AlignHCenter, ListSortText},
    {"Perm Status", Qt::AlignHCenter, ListSortText}, {"Printed", Qt::AlignHCenter, ListSortDate},
    {"Exported", Qt::AlignHCenter, ListSortDate},   {"Ready for EDI", Qt::AlignHCenter, ListSortText},
    {"Secondary", Qt::AlignHCenter, ListSortText},  {"Claim ID", Qt::AlignHCenter, ListSortInteger},
    {"Archived", Qt::AlignHCenter, ListSortText},   {"Patient ID", Qt::AlignHCenter, ListSortInteger},
};
// Widths in column order, split by '*', in the form done() writes and ClaimListColumnWidths reads.
// Numbers beyond the last column are ignored.
constexpr const char* DefaultWidths = "90*65*65*65*65*65*85*85*65*65*65*65*65*65*0";

struct BoxSpec {
    int id;
    const char* text;
    // Entry under "User Settings" that keeps the tick between runs. Whatever its wording suggests,
    // a stored 1 means the box is ticked, so claims in that state are left out of the list.
    const char* key;
};
// In the order their conditions join the filter.
constexpr BoxSpec Boxes[] = {
    {CClaimListDlg::IDC_NOT_ARCHIVED, "Not Archi&ved", "Claim List Archived Only"},
    {CClaimListDlg::IDC_NOT_PRINTED, "No&t Printed", "Claim List Printed Only"},
    {CClaimListDlg::IDC_NOT_EXPORTED, "Not E&xported", "Claim List Exported Only"},
    {CClaimListDlg::IDC_NOT_PAID, "N&ot Paid", "Claim List Not Paid Only"},
    {CClaimListDlg::IDC_NOT_PERMANENT, "&Not Permanent", "Claim List Permanent Only"},
};

// The sort holds for the whole run of the program.
int lastClaimSortColumn = -1;
// Counts only once lastClaimSortColumn is 0 or more; at -1 the rows keep the name and date order
// of the query.
bool lastClaimSortAscending = true;

std::string dateText(const std::optional<qv::DateValue>& date) {
    return date ? qv::locale::formatShortDate(*date) : std::string();
}

}  // namespace

// Builds the WHERE text and the values for its placeholders. Group "12" with only notPaid ticked
// gives "[Active] = 1 AND [ContractID] = ?1 AND [Paid] = 'Not Paid'" and the single value 12.
ClaimListCondition ClaimListFilter(const ClaimListNarrowing& narrowing, const std::string& group) {
    ClaimListCondition result{"[Active] = 1", {}};
    // Group "-1" puts no limit on the contract. The placeholder and its value are added together,
    // so the text has no ?1 without a value to fill it.
    if (group != "-1") {
        result.condition += " AND [ContractID] = ?1";
        result.values.push_back(static_cast<std::int32_t>(LeadingDecimalNumber(group)));
    }
    // A claim billed to the secondary is judged by its secondary dates, any other by its primary
    // ones. None of these texts holds a placeholder, so ?1 stays the group's.
    const std::pair<bool, const char*> parts[] = {
        {narrowing.notArchived, "[bArchived] = 0"},
        {narrowing.notPrinted,
         "((([dtmPrinted] IS NULL) AND ([bBillSecondary] = 0)) OR (([dtmSecPrinted] IS NULL) AND ([bBillSecondary] <> 0)))"},
        {narrowing.notExported,
         "((([dtmExported] IS NULL) AND ([bBillSecondary] = 0)) OR (([dtmSecExported] IS NULL) AND ([bBillSecondary] <> 0)))"},
        {narrowing.notPaid, "[Paid] = 'Not Paid'"},
        {narrowing.notPermanent, "[ChargesLocked] = 0"},
    };
    for (const auto& [ticked, condition] : parts) {
        if (ticked) result.condition += std::string(" AND ") + condition;
    }
    return result;
}

// Returns exactly one width per column, whatever the stored text holds. "90*abc*40" gives 90, 0
// and 40, then 0 for each remaining column.
std::vector<int> ClaimListColumnWidths(const std::string& stored) {
    std::vector<int> widths;
    std::size_t start = 0;
    for (int column = 0; column < CClaimListDlg::Columns; ++column) {
        int width = 0;
        // After the last piece start is one past the size, so the remaining columns skip the
        // parsing and get 0 instead of reading beyond the text. A start equal to the size is an
        // empty piece, which fails to parse and also gives 0.
        if (start <= stored.size()) {
            const std::size_t end = std::min(stored.find('*', start), stored.size());
            const char* first = stored.data() + start;
            const char* last = stored.data() + end;
            const auto [stop, error] = std::from_chars(first, last, width);
            // The whole piece must be a number: "65px" stops short of last and counts as 0, as do
            // a negative and an overflowing value.
            if (error != std::errc() || stop != last || width < 0) width = 0;
            start = end + 1;
        }
        widths.push_back(width);
    }
    return widths;
}

// Holds the rows as finished display text, so painting a cell needs no formatting and no database.
// Changes to rows_ go through the reset and remove notifications that the view depends on to stay
// in step.
class ClaimListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    struct Row {
        // Kept as a number beside the "Claim ID" text because rows are found again by it after a
        // sort or a removal.
        long claimId;
        QString columns[CClaimListDlg::Columns];
    };
    // Replaces all rows as a model reset, which also drops the view's selection; LoadClaimList
    // therefore selects a row again afterwards.
    void setRows(std::vector<Row> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    void sortBy(int column, bool ascending) {
        // The rows are moved out, sorted and put back through setRows, so the view gets one reset.
        // The column must be a valid index into ColumnSpecs; SortByColumn checks that before it
        // calls.
        setRows(mainview::SortedByColumn(std::move(rows_), column, ascending, ColumnSpecs[column].sortKind));
    }
    // Takes out a single row instead of resetting, so the other selected rows stay selected while
    // a delete run works through them. An ID that is not listed changes nothing.
    void removeClaim(long claimId) {
        const int row = rowOf(claimId);
        if (row < 0) return;
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
    }
    // No range check: pass a row taken from a current index or from a rowOf result that is not -1.
    const Row& at(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // Searches from the top and returns -1 when the claim is not listed. Row numbers shift with
    // sorting and removal, so look the row up again instead of keeping it.
    int rowOf(long claimId) const {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].claimId == claimId) return static_cast<int>(i);
        }
        return -1;
    }

    // A valid parent has no children, as Qt expects of a table model; only the root reports rows.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : CClaimListDlg::Columns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return at(index.row()).columns[index.column()];
        // The specs give only the horizontal side, so vertical centring is added here for all
        // columns.
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ColumnSpecs[index.column()].align | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= CClaimListDlg::Columns) return {};
        return QString::fromUtf8(ColumnSpecs[section].heading);
    }

private:
    std::vector<Row> rows_;
};

// Builds the controls and connections but reads no claims. Prepare restores the saved settings and
// fills the list.
CClaimListDlg::CClaimListDlg(QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Claim List"));
    auto* layout = new QVBoxLayout(this);
    model_ = new ClaimListModel(this);
    list_ = mainview::MakeRowList(this, IDC_LIST, model_);
    layout->addWidget(list_, 1);
    selected_ = new QLabel(QStringLiteral("0 Items Selected"), this);
    qv::ui::setControlId(selected_, IDC_SELECTED);
    layout->addWidget(selected_);
    auto* only = new QGroupBox(QStringLiteral("Only Show Claims"), this);
    auto* onlyRow = new QHBoxLayout(only);
    for (const BoxSpec& spec : Boxes) {
        auto* box = new QCheckBox(QString::fromUtf8(spec.text), only);
        qv::ui::setControlId(box, spec.id);
        // clicked fires for the user's own clicks but not for setChecked, so Prepare can restore
        // all the boxes without a reload for each one.
        connect(box, &QCheckBox::clicked, this, &CClaimListDlg::LoadClaimList);
        onlyRow->addWidget(box);
        boxes_[spec.id] = box;
    }
    layout->addWidget(only);
    auto* buttons = new QHBoxLayout();
    auto button = [&](int id, const char* text, auto handler) { return mainview::AddButton(this, buttons, id, text, handler); };
    // Looks at the keyboard when called. The handlers below call it at the click, so holding Ctrl
    // then turns Permanent, Paid and Archive into their reverse.
    auto ctrl = [] { return (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0; };
    edit_ = button(1, "&Edit", [this] { accept(); });
    edit_->setDefault(true);
    button(2, "&Close", [this] { reject(); });
    button(IDC_SELECT_ALL, "&Select All", [this] {
        list_->selectAll();
        list_->setFocus();
    });
    button(IDC_DESELECT_ALL, "Deselect &All", [this] {
        list_->clearSelection();
        list_->setFocus();
    });
    button(IDC_PERMANENT, "&Mark Permanent", [this, ctrl] { OnPermanentclaim(ctrl()); });
    button(IDC_PAID, "Mark as &Paid", [this, ctrl] { OnPaidclaim(ctrl()); });
    button(IDC_ARCHIVE, "A&rchive Claims", [this, ctrl] { OnMarkarchived(ctrl()); });
    button(IDC_DELETE, "&Delete", [this] { OnDeleteclaim(); });
    // The program's help pages are opened by the frame; this list has no topic of its own yet.
    button(IDC_HELP, "&Help", [] {})->setEnabled(false);
    layout->addLayout(buttons);

    connect(list_, &QTableView::doubleClicked, this, [this] { accept(); });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CClaimListDlg::SortByColumn);
    // Has to follow the creation of the list with its model: setting another model on a view gives
    // it a new selection model, and this connection would stay with the old one.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CClaimListDlg::onSelectionChanged);
}

CClaimListDlg::~CClaimListDlg() = default;

// Readies the dialog for showing. The boxes must be set before LoadClaimList, which builds its
// filter from them, and the window is widened only when the columns have their widths.
void CClaimListDlg::Prepare() {
    claimsDeleted_ = false;
    const std::vector<int> widths =
        ClaimListColumnWidths(GetProfileString("Defaults", "ClaimArchivesColumnWidth", DefaultWidths));
    // A shown column is at least as wide as its heading; 0 keeps a column out of sight.
    for (int column = 0; column < Columns; ++column) {
        const int width = widths[static_cast<std::size_t>(column)];
        list_->setColumnWidth(column, width == 0 ? 0 : std::max(width, list_->horizontalHeader()->sectionSizeHint(column)));
    }
    // A missing entry counts as 1, so with no saved settings all boxes start ticked and the list
    // is at its narrowest.
    for (const BoxSpec& spec : Boxes) boxes_[spec.id]->setChecked(GetProfileInt("User Settings", spec.key, 1) != 0);
    LoadClaimList();
    qv::ui::widenToShowColumns(this, list_);
    // Greying out is only a convenience, as runBulk tests the same right again. Archive is not
    // greyed out here, so a user without that right learns it from runBulk's refusal message.
    qv::ui::findControl(this, IDC_PAID)->setEnabled(UserSecurity().Allows(UserPermission::ChangePaidClaims));
    qv::ui::findControl(this, IDC_PERMANENT)->setEnabled(UserSecurity().Allows(UserPermission::ChangeLockedClaims));
    qv::ui::findControl(this, IDC_DELETE)->setEnabled(UserSecurity().Allows(UserPermission::ChargesEntry));
}

// Reads the list afresh from the boxes and the current contract, then restores the sort and
// selects a row. It runs from Prepare, from a click on a box and after a bulk operation that asks
// for a reload.
void CClaimListDlg::LoadClaimList() {
    qv::ui::WaitCursor wait;
    // Filled by position in the member order of ClaimListNarrowing, which differs from the order
    // of Boxes. Five bools in the wrong order would still compile.
    ClaimListNarrowing narrowing{boxes_[IDC_NOT_PRINTED]->isChecked(), boxes_[IDC_NOT_EXPORTED]->isChecked(),
                                 boxes_[IDC_NOT_PERMANENT]->isChecked(), boxes_[IDC_NOT_PAID]->isChecked(),
                                 boxes_[IDC_NOT_ARCHIVED]->isChecked()};
    ClaimListCondition filter = ClaimListFilter(narrowing, Program().currentContract);
    std::vector<ClaimListModel::Row> rows;
    bool loaded = true;
    try {
        CClaimListSet claims(&SharedDatabase());
        claims.SetFilter(filter.condition, std::move(filter.values));
        // This order is what the user sees until a heading is clicked.
        claims.SetSort("[FullName], [Date]");
        claims.Open(RecordsetType::Snapshot, RecordsetBase::ReadOnly);
        for (; !claims.IsEOF(); claims.MoveNext()) {
            // Picks the dates by the same rule as ClaimListFilter. With "Not Printed" ticked, a
            // secondary claim whose primary form was printed is still listed, and its Printed cell
            // is blank.
            const bool secondary = claims.m_bBillSecondary != 0;
            // Same order as ColumnSpecs. A null balance is passed on as no value, so it is kept
            // apart from a balance of zero.
            const std::string parts[Columns] = {
                claims.m_FullName,
                dateText(claims.m_Date),
                dateText(secondary ? claims.m_dtmSecBillDate : claims.m_dtmBillDate),
                FormatCurrencyValue(claims.IsFieldNull("BalanceDue") ? std::nullopt : std::optional(claims.m_BalanceDue)),
                claims.m_Insurance,
                claims.m_Paid,
                claims.m_ChargesLocked ? "Permanent" : "Not Permanent",
                dateText(secondary ? claims.m_dtmSecPrinted : claims.m_dtmPrinted),
                dateText(secondary ? claims.m_dtmSecExported : claims.m_dtmExported),
                claims.m_bReadyForExport ? "Yes" : "No",
                secondary ? "Yes" : "No",
                std::to_string(claims.m_ClaimID),
                claims.m_bArchived ? "Yes" : "No",
                std::to_string(claims.m_PatientID),
            };
            ClaimListModel::Row row{claims.m_ClaimID, {}};
            for (int i = 0; i < Columns; ++i) row.columns[i] = QString::fromStdString(parts[i]);
            rows.push_back(std::move(row));
        }
    } catch (const qv::DbError& error) {
        ProgramWarning(error.description());
        // Rows read before the failure are still shown, but none is selected.
        loaded = false;
    }
    model_->setRows(std::move(rows));
    // Must follow setRows, since the rows arrive in query order. This is how a chosen sort
    // outlives a reload and a reopening of the dialog.
    if (lastClaimSortColumn >= 0) model_->sortBy(lastClaimSortColumn, lastClaimSortAscending);
    // The model reset clears the selection without a selectionChanged signal, so the old choice
    // has to be dropped by hand. It must happen before selectRow, whose signal fills in the new
    // choice.
    clearChosen();
    if (!loaded || model_->rowCount() == 0) return;
    // When the filter leaves out the current claim, rowOf gives -1 and the first row is selected
    // instead.
    const int row = std::max(0, model_->rowOf(currentClaim_));
    list_->selectRow(row);
    list_->scrollTo(model_->index(row, 0));
    list_->setFocus();
}

void CClaimListDlg::SortByColumn(int column) {
    if (column < 0 || column >= Columns) return;
    // Must come before lastClaimSortColumn is overwritten. Clicking column 3 twice sorts it
    // ascending, then descending; clicking column 1 next starts ascending again.
    lastClaimSortAscending = column == lastClaimSortColumn ? !lastClaimSortAscending : true;
    lastClaimSortColumn = column;
    model_->sortBy(column, lastClaimSortAscending);
}

// Leaves chosenPatient_ and chosenArchived_ as they were, so they mean something only while
// chosenClaim_ is not 0.
void CClaimListDlg::clearChosen() {
    chosenText_.clear();
    chosenClaim_ = 0;
}

// The chosen claim follows the selection only when exactly one row is selected; for none or
// several just the Edit button and the count change.
void CClaimListDlg::onSelectionChanged() {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    edit_->setEnabled(rows.size() <= 1);
    if (rows.size() == 1) {
        const ClaimListModel::Row& row = model_->at(rows.front().row());
        chosenClaim_ = row.claimId;
        chosenText_ = std::to_string(row.claimId);
        // Patient ID and archived state are read back from the display text, so columns 13 and 12
        // and the word "Yes" must match what LoadClaimList writes.
        chosenPatient_ = row.columns[13].toLong();
        chosenArchived_ = row.columns[12] == QStringLiteral("Yes");
    }
    selected_->setText(QStringLiteral("%1 Items Selected").arg(rows.size()));
}

// Returns claim IDs from top to bottom of the list. selectedRows promises no order, hence the
// sort; IDs are used because row numbers shift once a delete run removes rows.
std::vector<long> CClaimListDlg::selectedClaims() const {
    QModelIndexList rows = list_->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<long> ids;
    for (const QModelIndex& index : rows) ids.push_back(model_->at(index.row()).claimId);
    return ids;
}

// One bulk operation: its right, its confirmation, what it does to one claim and what it says
// of the claim on the claim page.
struct CClaimListDlg::Bulk {
    UserPermission right;
    const char* refusal;
    std::string question;   // asked for several rows, or for one too when askForOne
    bool askForOne;
    std::string skipped;
    // Run once after the confirmation, before the first claim.
    std::function<void()> confirmed;
    // One claim found by its ClaimID: "Paid" text and ChargesLocked. False stops the run.
    std::function<bool(long claimId, const std::string& paid, bool locked)> act;
    // Reads the list again after the run. Deleting leaves it false, because it removes its rows
    // one at a time.
    bool reload;
    // The claims go for good: a plain Enter at the question answers No.
    bool removes = false;
};

// The course shared by all four operations: check the right, ask, run confirmed once, then look up
// each claim and hand it to act. With three rows selected and one of them open on the claim page,
// two reach act and the third is reported at the end.
void CClaimListDlg::runBulk(const Bulk& bulk) {
    if (!UserSecurity().Allows(bulk.right)) {
        qv::messages().inform(bulk.refusal, ProgramCaption);
        return;
    }
    const std::vector<long> ids = selectedClaims();
    if (ids.empty()) return;
    // A single claim goes ahead without a question unless askForOne is set.
    if (ids.size() > 1 || bulk.askForOne) {
        qv::Message question{bulk.question, ProgramCaption, qv::MessageButtons::YesNo, qv::MessageIcon::Question};
        if (bulk.removes) question.defaultButton = 1;
        if (qv::messages().show(question) != qv::MessageAnswer::Yes) return;
    }
    if (bulk.confirmed) bulk.confirmed();
    bool skipped = false;
    qv::Database& db = SharedDatabase();
    for (long id : ids) {
        // The claim open on the claim page is left alone. The flag holds the message back until
        // the loop is over.
        if (id == currentClaim_) {
            skipped = true;
            continue;
        }
        std::string paid;
        bool locked = false;
        try {
            // Paid and locked come from the table and not from the list, whose rows may be older
            // than the data.
            qv::Statement find = db.prepare(R"(SELECT "Paid", "ChargesLocked" FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
            find.bind(1, static_cast<std::int64_t>(id));
            // A claim that is gone costs a warning and the run goes on; a database error below
            // ends it.
            if (!find.step()) {
                ProgramWarning("Could not find a claim.");
                continue;
            }
            paid = find.getOptionalText(0).value_or("");
            locked = find.getInt64(1) != 0;
        } catch (const qv::DbError& error) {
            ProgramWarning(error.description());
            break;
        }
        // Claims handled before the stop keep their changes, as the loop has no transaction around
        // it.
        if (!bulk.act(id, paid, locked)) break;
    }
    if (skipped) ProgramWarning(bulk.skipped);
    // Before the reload, which may choose a row anew; clearing afterwards would wipe that choice.
    clearChosen();
    if (bulk.reload) LoadClaimList();
}

// Asks once for the whole selection, then again for each paid or permanent claim until an answer
// "to All" settles the rest. The lambda captures locals by reference, which holds because runBulk
// finishes before this method returns.
void CClaimListDlg::OnDeleteclaim() {
    const std::size_t count = selectedClaims().size();
    int always = 0;   // the answer "Yes to All" or "No to All" gave for the rest of the run
    Bulk bulk{UserPermission::ChargesEntry, "You do not have permission to delete claims.",
              count == 1 ? std::string("Are you sure you want to delete this claim?")
                         : "Are you sure you want to delete " + std::to_string(count) + " claims?",
              true, "A claim was not deleted because it is currently showing on the screen.", {}, {}, false};
    bulk.removes = true;
    bulk.act = [&](long id, const std::string& paid, bool locked) {
        // Tells the states apart by length: "Paid" has 4 characters, "Not Paid" 8, and a null was
        // read as empty. A permanent claim needs the extra question only while security is
        // enabled.
        if (paid.size() == 4 || (locked && UserSecurity().bSecurityEnabled)) {
            int answer = always;
            if (!answer) {
                const int row = model_->rowOf(id);
                const std::string text = model_->at(row).columns[0].toStdString() + " - " +
                                         model_->at(row).columns[1].toStdString() +
                                         " is marked permanent and/or paid.\n\nAre you sure you want to delete the claim?";
                // askDelete_, when set, answers in place of the message box and must return the
                // same codes.
                answer = askDelete_ ? askDelete_(text)
                                    : ExtMessageBox(this, QString::fromStdString(text), QStringLiteral("Delete Claims"),
                                                    MB_YESNO | EMB_YES_TO_ALL | EMB_NO_TO_ALL | MB_ICONQUESTION | MB_DEFBUTTON3);
                if (answer == EMB_IDYESTOALL || answer == EMB_IDNOTOALL) always = answer;
            }
            // Anything but a yes keeps the claim. It is also deselected, and returning true lets
            // the run go on to the next one.
            if (answer != IDYES && answer != EMB_IDYESTOALL) {
                list_->selectionModel()->select(model_->index(model_->rowOf(id), 0),
                                                QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
                return true;
            }
        }
        try {
            DeletedLineAudit audit{Program().options.saveDeletedLineItems, Program().workstationName,
                                   Program().programUserName};
            // On false the row stays in the list and the run continues.
            if (!DeleteSavedClaim(SharedDatabase(), audit, id)) return true;
        } catch (const qv::DbError& error) {
            ProgramWarning("OnDeleteclaim3: " + error.description());
            return true;
        }
        // Set only after a delete that went through; Prepare clears it. The row is likewise
        // removed only now, so a claim that could not be deleted remains listed.
        claimsDeleted_ = true;
        model_->removeClaim(id);
        return true;
    };
    runBulk(bulk);
}

// Ctrl at the click sets reverse. The target text is stored as it stands in the Paid column, where
// the "Not Paid" filter and the length test in OnDeleteclaim depend on its exact wording.
void CClaimListDlg::OnPaidclaim(bool reverse) {
    const std::string target = reverse ? "Not Paid" : "Paid";
    const std::size_t count = selectedClaims().size();
    bool zeroOut = false;
    std::string type, date, reasonCode, ref1, ref2, note;
    // Taken once, so all claims of one run get the same paid date.
    const qv::DateValue today = qv::DateValue::today();
    Bulk bulk{UserPermission::ChangePaidClaims, "You do not have permissions for marking claims as paid.",
              "Are you sure you want to mark these " + std::to_string(count) + " claims as " + target + "?", false,
              "A claim was not marked as " + target + " because it is currently showing on the screen.", {}, {}, true};
    if (!reverse) {
        // Runs once per run, so one set of payment details serves all the claims. The reverse
        // direction offers no payments.
        bulk.confirmed = [&] {
            if (qv::messages().askYesNo("Do you want to add payments to zero out the claims that have a balance?",
                                        ProgramCaption, false)) {
                // Cancel in the Zero Claim dialog adds no payments.
                zeroOut = AskZeroClaimPayment(type, date, reasonCode, ref1, ref2, note);
            }
        };
    }
    bulk.act = [&](long id, const std::string&, bool) {
        // A claim whose pay-off failed keeps its Paid text.
        if (zeroOut && !MarkClaimPaid(id, type, date, reasonCode, ref1, ref2, note)) return true;
        try {
            // Going back to "Not Paid" leaves dtmPaidDate in place. The other branch fills it only
            // when it is null, so a claim marked paid, reversed and marked paid again keeps its
            // first date.
            if (reverse) {
                SharedDatabase()
                    .prepare(R"(UPDATE "Claim Form Table" SET "Paid" = ?1 WHERE "ClaimID" = ?2)")
                    .bind(1, target)
                    .bind(2, static_cast<std::int64_t>(id))
                    .exec();
            } else {
                SharedDatabase()
                    .prepare(R"(UPDATE "Claim Form Table" SET "Paid" = ?1, "dtmPaidDate" = coalesce("dtmPaidDate", ?2)
                                WHERE "ClaimID" = ?3)")
                    .bind(1, target)
                    .bind(2, today)
                    .bind(3, static_cast<std::int64_t>(id))
                    .exec();
            }
        } catch (const qv::DbError& error) {
            ProgramWarning("OnPaidclaim1: " + error.description());
            // A failed update ends the run, whereas a failed pay-off above only passes over its
            // claim.
            return false;
        }
        return true;
    };
    runBulk(bulk);
}

namespace {

// Sets one flag on one claim. A column name cannot be bound as a value, so it is joined into the
// SQL text and must be a fixed name from the code, such as "bArchived". A false result makes
// runBulk stop.
bool setFlag(const char* column, long claimId, int value, const char* prefix) {
    try {
        SharedDatabase()
            .prepare(std::string(R"(UPDATE "Claim Form Table" SET ")") + column + R"(" = ?1 WHERE "ClaimID" = ?2)")
            .bind(1, static_cast<std::int64_t>(value))
            .bind(2, static_cast<std::int64_t>(claimId))
            .exec();
    } catch (const qv::DbError& error) {
        ProgramWarning(prefix + error.description());
        return false;
    }
    return true;
}

}  // namespace

// A single claim is marked without a question, so the plural wording appears only for several.
// After the reload, newly permanent claims drop out of the list if "Not Permanent" is ticked.
void CClaimListDlg::OnPermanentclaim(bool reverse) {
    const std::string target = reverse ? "Not Permanent" : "Permanent";
    const std::size_t count = selectedClaims().size();
    Bulk bulk{UserPermission::ChangeLockedClaims, "You do not have permissions for marking claims permanent.",
              "Are you sure you want to mark these " + std::to_string(count) + " claims as " + target + "?", false,
              "A claim was not marked as " + target + " because it is currently showing on the screen.", {}, {}, true};
    bulk.act = [&](long id, const std::string&, bool) { return setFlag("ChargesLocked", id, reverse ? 0 : 1, "OnPermanentclaim1: "); };
    runBulk(bulk);
}

// Works like OnPermanentclaim but on bArchived and under its own right.
void CClaimListDlg::OnMarkarchived(bool reverse) {
    const std::string word = reverse ? "un-archive" : "archive";
    const std::size_t count = selectedClaims().size();
    Bulk bulk{UserPermission::ArchiveClaims, "You do not have permissions to archive claims.",
              "Are you sure you want to " + word + " these " + std::to_string(count) + " claims?", false,
              "A claim was not " + word + " because it is currently showing on the screen.", {}, {}, true};
    bulk.act = [&](long id, const std::string&, bool) { return setFlag("bArchived", id, reverse ? 0 : 1, "OnMarkarchived1: "); };
    runBulk(bulk);
}

// accept and reject both end here, so boxes and widths are saved whether the user edits a claim or
// just closes the list.
void CClaimListDlg::done(int result) {
    for (const BoxSpec& spec : Boxes) WriteProfileInt("User Settings", spec.key, boxes_[spec.id]->isChecked() ? 1 : 0);
    std::string widths;
    for (int column = 0; column < Columns; ++column) {
        const int width = list_->columnWidth(column);
        // A column at width 0 is stored as 65, so it comes back into view the next time Prepare
        // reads the entry. The '*' after the last number does no harm, as reading stops at the
        // last column.
        widths += std::to_string(width == 0 ? 65 : width) + "*";
    }
    WriteProfileString("Defaults", "ClaimArchivesColumnWidth", widths);
    // The base call hides the dialog and sets its result; without it the dialog would stay open.
    QDialog::done(result);
}
