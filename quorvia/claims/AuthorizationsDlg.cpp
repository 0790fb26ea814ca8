// "Authorizations" library: every patient's prior authorizations, edited in place and written together on
// OK.
#include "quorvia/claims/AuthorizationsDlg.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/claims/engine/UnitsText.h"
#include "platform/types/UserLocale.h"
#include "quorvia/controls/VSFlexGrid.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

using claims::AuthorizationRow;

namespace {

// Holds the library in rows_ and shows it in a grid where rows_[r] stands in grid row r + 1, with
// one blank entry row below the last record. OnInitDialog must run after the constructor: it
// shapes the grid and loads the rows. A cell edit comes back through the model's dataChanged
// signal to onCellEdited, which writes the record and marks it changed; filling_ is set while the
// dialog writes cells itself, so that those are not taken for edits. accept hands rows_ to the
// save and closes the dialog when that returns true.
constexpr long Columns = 12;
// These are grid columns, the fixed column 0 included. A model or header index is smaller by
// GetFixedCols(), so the patient name is column 2 here and section 1 in the header.
constexpr long PatientIdCol = 1, NameCol = 2, ProviderCol = 3, StartCol = 5, EndCol = 6, UnitsCol = 8, InsuredCol = 10, KeyCol = 11;
constexpr const char* Headings[Columns] = {"",           "PatientFID",  "Patient Name",    "Rendering Provider",
                                           "Auth Number", "Auth Start Date", "Auth End Date", "Proc Code",
                                           "Units Allowed", "Product Code", "Insured ID",  "278_2000F_ID"};
constexpr int Yellow = 0x00FFFF;   // OLE colour 0x00BBGGRR

// Maps a grid column to the record's text, so its order must match Headings and the column
// constants. Column 0 and numbers outside 1 to 11 give nullptr; a loop from 1 to Columns - 1 may
// use the result unchecked.
std::string* field(AuthorizationRow& row, long col) {
    std::string* const fields[Columns] = {nullptr,     &row.patientId, &row.patientName, &row.provider,
                                          &row.number, &row.start,     &row.end,         &row.procedure,
                                          &row.units,  &row.product,   &row.insuredId,   &row.key};
    return col > 0 && col < Columns ? fields[col] : nullptr;
}

// The sort order of each column, kept for the program run: the first sort is ascending.
std::map<long, bool>& descendingByColumn() {
    // A column not sorted yet is added by operator[] as false, which SortByColumn reads as
    // ascending.
    static std::map<long, bool> orders;
    return orders;
}

// The patient column opens the patient pick instead of a cell editor.
class LibraryGrid : public CVSFlexGrid {
public:
    using CVSFlexGrid::CVSFlexGrid;
    // Called with the grid row, the heading row counted, so the first record is row 1.
    std::function<void(long row)> pick;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (index.isValid() && index.column() + GetFixedCols() == NameCol) {
            // A call with NoEditTriggers asks for no editor, so it opens no pick either. The false
            // returned below keeps a cell editor from opening over the name.
            if (pick && trigger != QAbstractItemView::NoEditTriggers) pick(index.row() + GetFixedRows());
            return false;
        }
        return CVSFlexGrid::edit(index, trigger, event);
    }
};

// The provider column's editor: a list of the library's names, the first one empty.
class ProviderDelegate : public QStyledItemDelegate {
public:
    ProviderDelegate(QObject* parent, std::vector<std::string> names) : QStyledItemDelegate(parent), names_(std::move(names)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* list = new QComboBox(parent);
        qv::ui::setControlId(list, ProviderCol);
        list->addItem(QString());
        for (const std::string& name : names_) list->addItem(QString::fromStdString(name));
        return list;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* list = static_cast<QComboBox*>(editor);
        // A name that is not in the list gives -1 from findText, raised here to 0, the empty
        // entry.
        list->setCurrentIndex(std::max(0, list->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // Writing to the model sends dataChanged, and so the chosen name reaches onCellEdited as a
        // typed text does.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    std::vector<std::string> names_;
};

}  // namespace

CAuthorizationsDlg::CAuthorizationsDlg(qv::Database& database, QWidget* parent)
    : QDialog(parent), database_(database) {
    setWindowTitle(QStringLiteral("Authorizations"));
    qv::ui::setControlId(this, IDD);
    auto* grid = new LibraryGrid(this);
    grid->pick = [this](long row) { PickPatient(row); };
    grid_ = grid;
    qv::ui::setControlId(grid_, kGrid);
    auto* gotoNew = new QPushButton(QStringLiteral("Goto &New Record"), this);
    auto* report = new QPushButton(QStringLiteral("&Auth Report"), this);
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    qv::ui::setControlId(gotoNew, kGotoNew);
    qv::ui::setControlId(report, kReport);
    qv::ui::setControlId(remove, kDelete);
    // A record is deleted by a press on its row heading; this button is made with its id but stays
    // hidden.
    remove->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAuthorizationsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(gotoNew, &QPushButton::clicked, this, &CAuthorizationsDlg::OnGotoNewRecord);
    connect(report, &QPushButton::clicked, this, &CAuthorizationsDlg::OnAuthReport);
    auto* row = new QHBoxLayout;
    row->addWidget(gotoNew);
    row->addWidget(report);
    row->addWidget(remove);
    row->addStretch();
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(row);
    resize(900, 500);

    // A date is checked while its editor is still open: completed, or refused with the text kept.
    grid_->validateEdit = [](long, long col, QString& text) {
        // An empty text passes, so that a date can be taken out again.
        if ((col != StartCol && col != EndCol) || text.isEmpty()) return true;
        const std::optional<std::string> date = claims::AuthorizationDateText(text.toStdString());
        if (!date) {
            qv::messages().inform(TypedDateRefusal("date"), "Quorvia", qv::MessageIcon::Warning);
            return false;
        }
        text = QString::fromStdString(*date);
        return true;
    };
    // This signal comes for the dialog's own writes as well as for the clerk's, hence the test of
    // filling_. The fixed rows and columns are added to turn the model's index into a grid cell.
    connect(grid_->model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& index) {
        if (!filling_) onCellEdited(index.row() + grid_->GetFixedRows(), index.column() + grid_->GetFixedCols());
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                const long fixedRows = grid_->GetFixedRows(), fixedCols = grid_->GetFixedCols();
                // With no cell before, the old row is -1, which tells markCurrentCell that there
                // is no colour to take back.
                markCurrentCell(before.isValid() ? before.row() + fixedRows : -1, before.column() + fixedCols,
                                now.row() + fixedRows, now.column() + fixedCols);
            });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { SortByColumn(section + grid_->GetFixedCols()); });
    connect(grid_->verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int section) { DeleteRow(section + grid_->GetFixedRows()); });
}

void CAuthorizationsDlg::OnInitDialog() {
    grid_->ClearStructure();
    grid_->SetEditable(2);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    grid_->SetCols(Columns);
    // The heading row and the blank entry row, until LoadData brings the records.
    grid_->SetRows(2);
    grid_->SetColWidth(0, 350);
    LoadData();
    grid_->setFocus();
}

void CAuthorizationsDlg::LoadData() {
    try {
        auto* providers = new ProviderDelegate(grid_, claims::AuthorizationProviderNames(database_));
        grid_->setItemDelegateForColumn(static_cast<int>(ProviderCol - grid_->GetFixedCols()), providers);
    } catch (const qv::DbError& error) {
        ProgramBox(error.description());
    }
    rows_ = claims::LoadAuthorizationLibrary(database_);
    showRows();
    if (!rows_.empty()) grid_->Select(1, NameCol);
}

void CAuthorizationsDlg::showRows() {
    filling_ = true;
    const long count = static_cast<long>(rows_.size());
    // The rows are cut back to the heading before they are made again, so that nothing of the old
    // order stays behind. The count + 2 rows are the heading, the records and the entry row: three
    // records give five rows.
    grid_->SetRows(1);
    grid_->SetRows(count + 2);
    for (long col = 1; col < Columns; ++col) grid_->SetTextMatrix(0, col, QString::fromUtf8(Headings[col]));
    // The dates are kept as the user's short-date texts: a typed date is cleaned before it is kept.
    grid_->SetColFormat(StartCol, QStringLiteral("Short Date"));
    grid_->SetColFormat(EndCol, QStringLiteral("Short Date"));
    grid_->SetColFormat(UnitsCol, QStringLiteral("####.##"));
    for (long r = 0; r < count; ++r) {
        grid_->SetTextMatrix(r + 1, 0, QStringLiteral("Del"));
        for (long col = 1; col < Columns; ++col) {
            grid_->SetTextMatrix(r + 1, col, QString::fromStdString(*field(rows_[static_cast<std::size_t>(r)], col)));
        }
        // A record marked deleted keeps its place in rows_ and its hidden grid row, so that row -
        // 1 is still the right index for the records after it.
        grid_->SetRowHidden(r + 1, rows_[static_cast<std::size_t>(r)].deleted);
        // The mark is set again from the record, so a changed row keeps it when a sort moves it.
        grid_->SetRowStatus(r + 1, rows_[static_cast<std::size_t>(r)].changed ? 2 : 0);
    }
    grid_->SetTextMatrix(count + 1, 0, QStringLiteral("Del"));
    grid_->AutoSize(2, Columns - 1);
    for (long col : {PatientIdCol, InsuredCol, KeyCol}) grid_->SetColHidden(col, true);
    grid_->SetColWidth(2, 1500);
    grid_->SetColWidth(3, 1500);
    qv::ui::fitColumnsToHeadings(grid_->horizontalHeader());
    filling_ = false;
}

void CAuthorizationsDlg::onCellEdited(long row, long col) {
    if (row < 1) return;
    const std::size_t index = static_cast<std::size_t>(row - 1);
    const QString text = grid_->GetTextMatrix(row, col);
    // Colour changes come this way too: only a changed text is an edit.
    const std::string* kept = index < rows_.size() ? field(rows_[index], col) : nullptr;
    // A record's cell is compared with the text kept for it. The entry row has no record to
    // compare with, so there an empty text means that nothing was entered.
    if (kept ? *kept == text.toStdString() : text.isEmpty()) return;
    if (index == rows_.size()) {
        // The first text in the entry row makes it a record and adds a new entry row below. With
        // three records the entry row is 4: index 3 equals the size, rows_ grows to four and row 5
        // becomes the entry row. filling_ covers the new row's own cell writes.
        rows_.emplace_back();
        filling_ = true;
        grid_->SetRows(grid_->GetRows() + 1);
        grid_->SetTextMatrix(grid_->GetRows() - 1, 0, QStringLiteral("Del"));
        filling_ = false;
    }
    if (index >= rows_.size()) return;
    if (std::string* value = field(rows_[index], col)) *value = text.toStdString();
    rows_[index].changed = true;
    grid_->SetRowStatus(row, 2);
}

void CAuthorizationsDlg::markCurrentCell(long oldRow, long oldCol, long row, long col) {
    // The old cell may be gone when rows were removed in between, so its row is checked against
    // the grid before its colour is reset.
    if (oldRow >= 1 && oldRow < grid_->GetRows() && oldCol >= 1) {
        grid_->SetCell(CVSFlexGrid::kCellBackColor, oldRow, oldCol, oldRow, oldCol, 0);
    }
    if (row >= 1 && col >= 1) grid_->SetCell(CVSFlexGrid::kCellBackColor, row, col, row, col, Yellow);
}

void CAuthorizationsDlg::PickPatient(long row) {
    if (!choosePatient_ || row < 1) return;
    const long patient = choosePatient_();
    // A negative number means that no patient was picked; the row stays as it was.
    if (patient < 0) return;
    const std::string name = claims::AuthorizationPatientName(database_, patient);
    // Both cells are written with filling_ set, and then onCellEdited is called by hand for the
    // id. In the entry row that call creates the record, so rows_[index] exists when the name is
    // stored below; the call itself copies just the one column.
    filling_ = true;
    grid_->SetTextMatrix(row, PatientIdCol, QString::number(patient));
    grid_->SetTextMatrix(row, NameCol, QString::fromStdString(name));
    filling_ = false;
    const std::size_t index = static_cast<std::size_t>(row - 1);
    onCellEdited(row, PatientIdCol);
    rows_[index].patientName = name;
}

void CAuthorizationsDlg::DeleteRow(long row) {
    const long count = static_cast<long>(rows_.size());
    if (row < 1 || row > count) return;
    if (!ProgramConfirmDiscard("Delete Record?")) return;
    const std::size_t index = static_cast<std::size_t>(row - 1);
    // A record without a key has not been stored, so it is simply dropped and the grid filled
    // again, as the rows below it move up. A stored one is only marked, so that the save still
    // finds its key.
    if (rows_[index].key.empty()) {
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
        showRows();
    } else {
        rows_[index].deleted = true;
        grid_->SetRowHidden(row, true);
    }
}

void CAuthorizationsDlg::SortByColumn(long col) {
    if (col < 1 || col >= Columns) return;
    // An open cell is left before the records move: after the sort its row number would stand for
    // another record.
    if (grid_->GetEditWindow() != nullptr) grid_->Select(grid_->GetRow(), grid_->GetCol());
    bool& descending = descendingByColumn()[col];
    // Dates and units sort by their values, the rest by their texts.
    auto before = [col](const AuthorizationRow& first, const AuthorizationRow& second) {
        // field takes a changeable record, hence the cast; the comparison only reads through it.
        const std::string& a = *field(const_cast<AuthorizationRow&>(first), col);
        const std::string& b = *field(const_cast<AuthorizationRow&>(second), col);
        if (col == StartCol || col == EndCol) return qv::locale::parseDateTime(a) < qv::locale::parseDateTime(b);
        if (col == UnitsCol) return claims::LeadingNumber(a) < claims::LeadingNumber(b);
        return a < b;
    };
    // Descending order swaps the arguments instead of negating the result: equal records still
    // compare as equal, as the sort requires, and keep their order both ways.
    std::stable_sort(rows_.begin(), rows_.end(), [&before, descending](const AuthorizationRow& a, const AuthorizationRow& b) {
        return descending ? before(b, a) : before(a, b);
    });
    // Turned over for the next click on this column.
    descending = !descending;
    showRows();
}

void CAuthorizationsDlg::OnGotoNewRecord() {
    // The last row is the blank entry row.
    const long last = grid_->GetRows() - 1;
    grid_->ShowCell(last, NameCol);
    grid_->Select(last, NameCol);
}

void CAuthorizationsDlg::OnAuthReport() {
    qv::ReportRequest request;
    request.reportFile = Program().databaseFolder + "Authorizations.v7.rpt";
    if (!qv::ShowReport(request)) ProgramBox(qv::kReportsNotAvailable);
}

void CAuthorizationsDlg::accept() {
    // An open cell is left first, so that rows_ is complete when it is handed to the save.
    if (grid_->GetEditWindow() != nullptr) grid_->Select(grid_->GetRow(), grid_->GetCol());
    const bool allWritten = claims::SaveAuthorizationLibrary(database_, rows_);
    // The grid is filled again before the result is looked at: if the save returns false, the
    // dialog stays open and shows the records as they stand now.
    showRows();
    if (allWritten) QDialog::accept();
}
