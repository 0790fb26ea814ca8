// The patient list. Rows come from one bound query; the view asks the model only for the rows
// on screen. Bulk commands skip the patient on screen and any patient another workstation holds.
#include "quorvia/mainview/PatientListDlg.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/app/ListSort.h"
#include "quorvia/app/ListSorter.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/ContractSet.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/PatientTransfer.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/mainview/DialogButtons.h"
#include "quorvia/mainview/ListRows.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One entry for each column, in the order of Headings and Row::columns, so a column added or moved
// there needs the same change here. DOB alone is compared as a date, since its cells hold text in
// the user's date form.
constexpr int SortKinds[] = {ListSortText, ListSortDate, ListSortText, ListSortText, ListSortText};
// The last sorted column and direction hold for the whole run of the program.
int lastPatientSortColumn = -1;
bool lastPatientSortAscending = true;

// With security switched off everyone may change patients; the permission counts only once
// security is on.
bool maySetPatients() {
    return !UserSecurity().bSecurityEnabled || UserSecurity().Allows(UserPermission::PatientData);
}

}  // namespace

// Holds every listed row as finished display text, so painting needs no further query. Row numbers
// change with each reload or sort; the patient id is what callers keep across one.
class PatientListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    struct Row {
        long patientId;
        // Name, birth date, account number, insured's ID and group, in that order; accept() reads
        // positions 0 and 3 back by number.
        QString columns[5];
    };
    // The reset makes attached views drop their selection and current row. Callers therefore take
    // the ids they need first and select again afterwards.
    void setRows(std::vector<Row> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    // Moves the rows out through the sorter and back in by setRows, so a sort also clears the
    // selection. The column indexes SortKinds unchecked and must be 0 to 4.
    void sortBy(int column, bool ascending) {
        setRows(mainview::SortedByColumn(std::move(rows_), column, ascending, SortKinds[column]));
    }
    // The row is not checked; it must come from this model as it stands now, not from before a
    // reload or sort.
    long patientAt(int row) const { return rows_[static_cast<std::size_t>(row)].patientId; }
    // Gives -1 when the patient is not listed, for example an inactive one while only active
    // patients are shown.
    int rowOf(long patientId) const {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].patientId == patientId) return static_cast<int>(i);
        }
        return -1;
    }

    // A valid parent is a cell, and cells of a flat table have no children, hence 0 rows and 0
    // columns below one.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        return rows_[static_cast<std::size_t>(index.row())].columns[index.column()];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char* const Headings[] = {"Name", "DOB", "Acct #", "Insured's ID", "Patient Group"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 4) return {};
        return QString::fromUtf8(Headings[section]);
    }

private:
    std::vector<Row> rows_;
};

CPatientListDlg::CPatientListDlg(QWidget* parent) : CPatientListDlg(IDD, true, parent) {}

// The PickOnly argument carries no value that is used; its type selects this constructor, which
// builds the list under the other dialog id and without the bulk commands.
CPatientListDlg::CPatientListDlg(PickOnly, QWidget* parent) : CPatientListDlg(CPatientSelectDlg::IDD, false, parent) {}

// Both public constructors end here. The list, the group box and the active-only box are common to
// both forms; commands decides whether several rows can be chosen and whether the five bulk
// buttons exist.
CPatientListDlg::CPatientListDlg(int dialogId, bool commands, QWidget* parent) : QDialog(parent), commands_(commands) {
    qv::ui::setControlId(this, dialogId);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    auto* groupLabel = new QLabel(QStringLiteral("&Group:"), this);
    top->addWidget(groupLabel);
    groups_ = new QComboBox(this);
    groupLabel->setBuddy(groups_);
    qv::ui::setControlId(groups_, IDC_GROUP);
    top->addWidget(groups_, 1);
    activeOnly_ = new QCheckBox(QStringLiteral("&Show Active Only"), this);
    qv::ui::setControlId(activeOnly_, IDC_ACTIVE_ONLY);
    top->addWidget(activeOnly_);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("Enter the first few letters of the last name to quickly move to that person"), this));
    model_ = new PatientListModel(this);
    list_ = mainview::MakeRowList(this, IDC_LIST, model_);
    // Starting widths only; LoadListBox fits the columns to their texts after each load.
    const int widths[] = {150, 75, 70, 90, 150};
    for (int i = 0; i < 5; ++i) list_->setColumnWidth(i, widths[i]);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout();
    auto button = [&](int id, const char* text, auto handler) { return mainview::AddButton(this, buttons, id, text, handler); };
    // The picking form ends here with a single selection and two buttons. It has to call
    // connectList itself, because the call at the end of the constructor is not reached.
    if (!commands_) {
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        button(1, "OK", [this] { accept(); })->setDefault(true);
        button(2, "Close", [this] { reject(); });
        layout->addLayout(buttons);
        connectList();
        return;
    }
    layout->addWidget(new QLabel(QStringLiteral("To select individual patients, hold down the CTRL key, and click on the names."), this));
    layout->addWidget(new QLabel(
        QStringLiteral("To select a series of patients, click the first patient then hold down the SHIFT key and click the last patient."),
        this));
    button(1, "OK", [this] { accept(); })->setDefault(true);
    button(2, "Close", [this] { reject(); });
    button(IDC_DELETE, "&Delete", [this] { onDelete(); });
    button(IDC_MAKE_INACTIVE, "Make I&nactive", [this] { onSetActive(false); });
    button(IDC_MAKE_ACTIVE, "Make &Active", [this] { onSetActive(true); });
    button(IDC_MOVE, "&Move to Another Group", [this] { onMoveOrCopy(false); });
    button(IDC_COPY, "&Copy to Another Group", [this] { onMoveOrCopy(true); });
    layout->addLayout(buttons);
    connectList();
}

// Needs list_, groups_ and activeOnly_ to exist already, so the constructor calls it last on both
// of its paths.
void CPatientListDlg::connectList() {
    connect(list_, &QTableView::doubleClicked, this, [this] { accept(); });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CPatientListDlg::SortByColumn);
    // activated is sent for the user's choice and not for changes made by code, so refilling the
    // box in LoadListBox does not start another load from inside the first.
    connect(groups_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        group_ = groups_->itemData(index).toInt();
        LoadListBox(false, false);
    });
    // clicked, unlike toggled, stays silent when Prepare sets the box by code, which keeps Prepare
    // to a single load.
    connect(activeOnly_, &QCheckBox::clicked, this, [this] { LoadListBox(false, false); });
}

CPatientListDlg::~CPatientListDlg() = default;

// Called before the dialog is shown, and again for each later showing, since it resets the group,
// the active-only box and patientsChanged_. False means a search found nothing and the user has
// been told; an empty list without a search still returns true.
bool CPatientListDlg::Prepare() {
    // Of the remembered values only "-1" (all groups) has an effect. With "7" stored and "3" as
    // the current contract, the list opens on group 3, not 7.
    const std::string last = GetProfileString("Defaults", "LastPatientGroup", Program().currentContract);
    group_ = last == "-1" ? -1 : LeadingDecimalNumber(Program().currentContract);
    setWindowTitle(title_);
    activeOnly_->setChecked(true);
    patientsChanged_ = false;
    if (!LoadListBox(true, true) && filter_.any()) {
        qv::messages().inform("No patients match that criteria.", ProgramCaption, qv::MessageIcon::Information);
        return false;
    }
    if (!commands_) return true;
    // These buttons exist only in the form with commands, hence the return above. Move and Copy
    // also need chooseGroup_, which supplies the target group.
    for (int id : {IDC_DELETE, IDC_MAKE_INACTIVE, IDC_MAKE_ACTIVE, IDC_MOVE, IDC_COPY}) {
        const bool needsChooser = id == IDC_MOVE || id == IDC_COPY;
        qv::ui::findControl(this, id)->setEnabled(maySetPatients() && (!needsChooser || chooseGroup_));
    }
    return true;
}

// Refills the list from the database with the current filter_ and group_. loadGroups also rebuilds
// the group box and the id-to-name map, which later loads reuse; preselect puts the selection on
// currentPatient_. The steps run in a fixed order: groups, query, display texts, sort, selection.
bool CPatientListDlg::LoadListBox(bool preselect, bool loadGroups) {
    qv::ui::WaitCursor wait;
    if (loadGroups) {
        groups_->clear();
        groups_->addItem(QStringLiteral("All Groups"), -1);
        groupNames_.clear();
        // Position of the current contract in the box. It stays 0, the "All Groups" entry, when
        // that contract is not found.
        int noted = 0;
        long highest = -1;
        try {
            CContractSet contracts(&SharedDatabase());
            contracts.SetSort("[CompanyName]");
            contracts.Open(RecordsetType::Snapshot, RecordsetBase::ReadOnly);
            for (; !contracts.IsEOF(); contracts.MoveNext()) {
                groups_->addItem(QString::fromStdString(contracts.m_CompanyName), contracts.m_ContractID);
                groupNames_[contracts.m_ContractID] = contracts.m_CompanyName;
                highest = std::max<long>(highest, contracts.m_ContractID);
                if (std::to_string(contracts.m_ContractID) == Program().currentContract) noted = groups_->count() - 1;
            }
        } catch (const qv::DbError& error) {
            // NoCurrentRecord passes without a warning; the box then holds "All Groups" and
            // whatever was read before it.
            if (error.code() != qv::DbError::NoCurrentRecord) ProgramWarning("LoadListBox: Contracts: " + error.description());
        }
        // One above the highest contract id, the limit from which a patient's group counts as
        // unknown. Ids 1, 4 and 9 give 10; without any contract it is 0, so every patient reads
        // "Unknown".
        unknownGroup_ = highest + 1;
        groups_->setCurrentIndex(group_ == -1 ? 0 : noted);
        // Takes the group back from the box so that the query matches what the box shows. If the
        // current contract was missing, "All Groups" is selected and group_ becomes -1 here.
        if (group_ != -1) group_ = groups_->currentData().toInt();
    }
    // Declared outside the try so that a failed query goes on with no rows and clears the list,
    // rather than leaving the old rows under a new group.
    std::vector<PatientListRow> rows;
    try {
        rows = QueryPatientList(SharedDatabase(), filter_, group_);
    } catch (const qv::DbError& error) {
        ProgramWarning("LoadListBox: " + error.description());
    }
    std::vector<PatientListModel::Row> shown;
    shown.reserve(rows.size());
    const bool activeOnly = activeOnly_->isChecked();
    for (const PatientListRow& row : rows) {
        // Activity is filtered here and not in the query, so rows still counts the inactive
        // patients for the return value.
        if (activeOnly && !row.active) continue;
        std::string name = qv::DisplayPersonName(row.lastName, row.firstName, row.mi);
        if (!row.active) name += " (Inactive)";
        std::string birth = row.birthDate;
        // A stored text that does not parse as an ISO date is shown as it stands.
        if (const auto date = qv::DateValue::fromIso(birth)) birth = qv::locale::formatShortDate(*date);
        std::string group;
        // With contracts 1, 4 and 9, a patient of contract 12 or -1 reads "Unknown", while one of
        // contract 6, a gap within the range, keeps an empty group cell.
        if (row.contractId < 0 || row.contractId >= unknownGroup_) {
            group = "Unknown";
        } else if (const auto found = groupNames_.find(row.contractId); found != groupNames_.end()) {
            group = found->second;
        }
        shown.push_back({row.patientId,
                         {QString::fromStdString(name), QString::fromStdString(birth), QString::fromStdString(row.accountNo),
                          QString::fromStdString(row.insuredId), QString::fromStdString(group)}});
    }
    model_->setRows(std::move(shown));
    qv::ui::fitColumnsToTexts(list_, {0, 1, 2, 3, 4});
    if (loadGroups) qv::ui::widenToShowColumns(this, list_);
    // Brings back the heading chosen earlier in this run; at -1 none was clicked yet and the
    // query's order stays. This must come before the preselection, because sorting resets the
    // model and would drop it.
    if (lastPatientSortColumn >= 0) model_->sortBy(lastPatientSortColumn, lastPatientSortAscending);
    if (preselect && model_->rowCount() > 0) {
        // When the current patient is not listed rowOf gives -1, which max turns into the first
        // row.
        const int row = std::max(0, model_->rowOf(currentPatient_));
        list_->selectRow(row);
        list_->scrollTo(model_->index(row, 0));
        list_->setFocus();
    }
    // Tells whether the query found anything, not whether a row is visible: a search that matches
    // only inactive patients returns true with an empty list.
    return !rows.empty();
}

void CPatientListDlg::SortByColumn(int column) {
    if (column < 0 || column > 4) return;
    // Compares with the previous column, so it has to run before that is overwritten. Clicking
    // Name, Name, DOB gives ascending, descending, then ascending again.
    lastPatientSortAscending = column == lastPatientSortColumn ? !lastPatientSortAscending : true;
    lastPatientSortColumn = column;
    model_->sortBy(column, lastPatientSortAscending);
}

// Returns ids rather than rows, so the result stays valid through the reloads that follow a bulk
// command.
std::vector<long> CPatientListDlg::selectedPatients() const {
    std::vector<long> ids;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) ids.push_back(model_->patientAt(index.row()));
    return ids;
}

void CPatientListDlg::accept() {
    const std::vector<long> chosen = selectedPatients();
    // With nothing selected the dialog stays open. With several rows selected, the first one the
    // selection model reports is taken.
    if (chosen.empty()) return;
    chosen_ = chosen.front();
    const int row = model_->rowOf(chosen_);
    // This is the text as listed, so the name of an inactive patient carries the " (Inactive)"
    // ending.
    chosenName_ = model_->data(model_->index(row, 0), Qt::DisplayRole).toString();
    chosenInsuredId_ = model_->data(model_->index(row, 3), Qt::DisplayRole).toString();
    // Written on OK or a double click, not on Close. A group_ of -1 becomes the "-1" that Prepare
    // looks for.
    WriteProfileString("Defaults", "LastPatientGroup", std::to_string(group_));
    QDialog::accept();
}

namespace {

const char* const HeldElsewhere = "One or more patients were skipped because another workstation is using them.";

// Runs work on each chosen patient but the one on screen, holding the patient's lock meanwhile so
// that no workstation edits it; work answers false to stop. The skipped ones are reported after.
template <class Work>
void forEachFreePatient(const std::vector<long>& ids, long onScreenId, const char* onScreenText, Work work) {
    // Flags rather than counts: however many patients are skipped for one reason, its warning
    // appears once, after the loop.
    bool onScreen = false;
    bool held = false;
    for (long id : ids) {
        if (id == onScreenId) {
            onScreen = true;
            continue;
        }
        // Lives for one pass of the loop, so each patient is held only while being worked on and
        // not for the whole selection.
        PatientLockHold lock(id);
        if (!lock.held()) {
            held = true;
            continue;
        }
        if (!work(id)) break;
    }
    if (onScreen) ProgramWarning(onScreenText);
    if (held) ProgramWarning(HeldElsewhere);
}

}  // namespace

void CPatientListDlg::onDelete() {
    if (!maySetPatients()) {
        ProgramWarning("You do not have permissions to delete patient records.");
        return;
    }
    const std::vector<long> ids = selectedPatients();
    if (ids.empty()) return;
    // Decides two things that must agree: which question is asked, and whether a patient with
    // claims is refused below.
    const bool security = UserSecurity().bSecurityEnabled;
    const std::string count = std::to_string(ids.size());
    std::string question;
    if (security) {
        question = ids.size() == 1 ? "Are you sure you want to delete this patient?\nIf this patient has claims, the patient will not be deleted."
                                   : "Are you sure you want to delete these " + count +
                                         " patients?\nIf a patient has claims, the patient will not be deleted.";
    } else {
        question = ids.size() == 1 ? "Are you sure you want to delete this patient (this will also delete the claims for this person)?"
                                   : "Are you sure you want to delete these " + count +
                                         " patients (this will also delete all claims for these people)?";
    }
    if (!ProgramConfirmDiscard(question)) return;
    qv::Database& db = SharedDatabase();
    forEachFreePatient(ids, currentPatient_, "A patient was not deleted because they are currently showing on the screen.", [&](long id) {
        try {
            qv::Statement name = db.prepare("SELECT \"PatientLastName\", \"PatientFirstName\" FROM \"Patient Table\" WHERE \"PatientID\" = ?1");
            name.bind(1, static_cast<std::int64_t>(id));
            if (!name.step()) {
                // A patient no longer in the table is reported and the run goes on; in this
                // function true means continue, not deleted.
                ProgramWarning("Could not find the patient.");
                return true;
            }
            // The name is copied while the statement still stands on its row, since the reset that
            // follows ends access to the columns.
            const std::string shownName = qv::DisplayPersonName(name.getText(0), name.getText(1));
            name.reset();
            if (security) {
                // Only the existence of a claim matters, so one row is enough.
                qv::Statement claims = db.prepare("SELECT 1 FROM \"Claim Form Table\" WHERE \"PatientID\" = ?1 LIMIT 1");
                claims.bind(1, static_cast<std::int64_t>(id));
                if (claims.step()) {
                    qv::messages().inform(shownName + " has existing claims and will not be deleted.", ProgramCaption);
                    return true;
                }
            }
            // The line-item step and the delete share one transaction with the commit last. When
            // SaveDeletedLineItems answers false, the patient is left in place and the next one is
            // tried.
            qv::Transaction transaction(db);
            DeletedLineAudit audit{Program().options.saveDeletedLineItems, Program().workstationName, Program().programUserName};
            if (!SaveDeletedLineItems(db, audit, id, 0, 0)) return true;
            db.prepare("DELETE FROM \"Patient Table\" WHERE \"PatientID\" = ?1").bind(1, static_cast<std::int64_t>(id)).exec();
            transaction.commit();
            return true;
        } catch (const qv::DbError& error) {
            ProgramWarning("OnDelete: " + error.description());
            // A database error ends the run; patients deleted before it stay deleted, each having
            // had its own commit.
            return false;
        }
    });
    LoadListBox(false, false);
}

void CPatientListDlg::onSetActive(bool active) {
    if (!maySetPatients()) return;
    const std::vector<long> ids = selectedPatients();
    if (ids.empty()) return;
    // Noted before the update because the reload clears the selection. The selection cannot be
    // empty here, as ids came from it.
    const int firstRow = list_->selectionModel()->selectedRows().front().row();
    forEachFreePatient(ids, currentPatient_,
                       "One of the patients selected is currently showing on the screen.  Their active status was not changed.",
                       [&](long id) {
                           long changed = 0;
                           ExecuteQuery(SharedDatabase(), "UPDATE \"Patient Table\" SET \"Active\" = ?1 WHERE \"PatientID\" = ?2",
                                        {static_cast<std::int16_t>(active ? 1 : 0), static_cast<std::int32_t>(id)}, &changed);
                           // The update itself does not fail on a missing patient; a count of 0
                           // changed rows is the only sign of it.
                           if (changed == 0) ProgramWarning("Could not find the patient.");
                           return true;
                       });
    LoadListBox(false, false);
    if (model_->rowCount() > 0) {
        // Making patients inactive can remove their rows while only active ones are shown. If row
        // 9 was selected and 8 rows remain, row 7, the last, is selected.
        const int row = std::min(firstRow, model_->rowCount() - 1);
        list_->selectRow(row);
        list_->scrollTo(model_->index(row, 0));
    }
    list_->setFocus();
}

void CPatientListDlg::onMoveOrCopy(bool copy) {
    const std::vector<long> ids = selectedPatients();
    if (ids.empty() || !chooseGroup_) return;
    const char* verb = copy ? "copy" : "move";
    const std::string question = ids.size() == 1 ? std::string("Are you sure you want to ") + verb + " this patient?"
                                                 : std::string("Are you sure you want to ") + verb + " these " +
                                                       std::to_string(ids.size()) + " patients?";
    if (qv::messages().show({question, ProgramCaption, qv::MessageButtons::YesNo, qv::MessageIcon::Question}) != qv::MessageAnswer::Yes) return;
    qv::ui::WaitCursor wait;
    // Asked once, so the whole selection goes to the same group; no value means no group was
    // chosen and nothing is changed.
    const std::optional<long> group = chooseGroup_();
    if (!group) return;
    // Only copying uses these formats. They are read once, before the loop, so every copy in the
    // run gets the same ones.
    CopyFormats formats;
    formats.currencyFormat = GetProfileString("Defaults", "CurrencyFormat", "DD CC");
    formats.dateFormat = GetProfileString("Defaults", "DateFormat", "MMDDYYYY");
    bool copied = false;
    forEachFreePatient(ids, currentPatient_, "One patient was not moved because they are currently showing on the screen.", [&](long id) {
        try {
            if (copy) {
                CopyPatientToGroup(SharedDatabase(), id, *group, formats);
                // Set after the copy call returns, so a copy that throws does not count.
                // patientsChanged_ outlasts this command until the next Prepare, while copied only
                // governs the closing message.
                copied = patientsChanged_ = true;
            } else {
                MovePatientToGroup(SharedDatabase(), id, *group);
            }
            return true;
        } catch (const qv::DbError& error) {
            if (copy && error.code() == qv::DbError::NoCurrentRecord) {
                ProgramWarning("Could not find the patient.\n\nOnCopytogroup\n\nClose and reopen Quorvia and try again.");
            } else {
                ProgramWarning((copy ? "OnCopyPatient: " : "Move Patient to Group Update Contract ID's: ") + error.description());
            }
            // The first failure stops the run, but the reload below still happens, because
            // patients handled earlier may already have changed group.
            return false;
        }
    });
    LoadListBox(false, false);
    if (copied) qv::messages().inform("The patient data has been copied successfully.", ProgramCaption, qv::MessageIcon::Information);
}
