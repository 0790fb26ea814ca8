// The authorization pick: one patient's prior authorizations with their open units, the chosen one
// returned.
#include "quorvia/claims/AuthsSelect.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/controls/VSFlexGrid.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using claims::AuthorizationChoice;

namespace {

// Lists one patient's authorizations in a grid that cannot be edited and keeps the picked one for
// the caller. SetPatient must come first, since LoadData does nothing before it. choices_[r]
// stands in grid row r + 1, and both a double click and OK copy it through takeRow into chosen_.
// The number cell is red for a used-up authorization and green otherwise; moving the current cell
// clears the colours it touches, so colourRow paints the number again when it is left.
constexpr long SelectColumns = 14;
constexpr long NumberCol = 1;
constexpr const char* SelectHeadings[SelectColumns] = {
    "Insured ID", "Prior Auth", "Units Remaining", "Units Allowed", "Auth Start Date", "Auth End Date", "Procedure Code",
    "Product Code", "Description", "Rendering Prov", "POS", "Billing Units", "Per", "RenderingPhyFID"};
constexpr int Red = 0x0000FF, Green = 0x00FF00;   // OLE colours 0x00BBGGRR

// The order must match SelectHeadings. The column is not checked, so it has to be between 0 and
// SelectColumns - 1.
std::string cellText(const AuthorizationChoice& c, long col) {
    const std::string* const texts[SelectColumns] = {&c.insuredId, &c.number,   &c.remaining,   &c.allowed, &c.start,
                                                     &c.end,       &c.procedure, &c.product,    &c.description,
                                                     &c.provider,  &c.place,    &c.billingUnits, &c.per,   &c.providerId};
    return *texts[col];
}

}  // namespace

AuthsSelect::AuthsSelect(qv::Database& database, QWidget* parent) : QDialog(parent), database_(database) {
    setWindowTitle(QStringLiteral("Authorizations"));
    qv::ui::setControlId(this, IDD);
    grid_ = new CVSFlexGrid(this);
    qv::ui::setControlId(grid_, kGrid);
    auto* note = new QLabel(QStringLiteral("The option to validate authorizations when entering a new claim can be turned "
                                           "on or off in the Tools>Options>Data Entry screen.\nDouble click to select the "
                                           "authorization."),
                            this);
    auto* report = new QPushButton(QStringLiteral("&Auth Report"), this);
    qv::ui::setControlId(report, kReport);
    auto* addNew = new QPushButton(QStringLiteral("Add New"), this);
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    auto* editEntries = new QCheckBox(QStringLiteral("Edit Entries"), this);
    qv::ui::setControlId(addNew, 1790);
    qv::ui::setControlId(remove, 1791);
    qv::ui::setControlId(editEntries, 1793);
    // These three controls are made with their ids but stay hidden: this window picks from the
    // list and does not change it.
    addNew->hide();
    remove->hide();
    editEntries->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &AuthsSelect::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(report, &QPushButton::clicked, this, &AuthsSelect::OnAuthReport);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        takeRow(index.row() + grid_->GetFixedRows());
        // The base class's accept is called, as the row is already taken; the one of this class
        // would go by the grid's current row again.
        QDialog::accept();
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // Both the cell left and the cell entered go back to the grid's own colour. Only a
                // number cell that was left is painted again, so the red or green is away while
                // that cell is the current one.
                for (const QModelIndex& index : {before, now}) {
                    if (!index.isValid()) continue;
                    const long row = index.row() + grid_->GetFixedRows();
                    const long col = index.column() + grid_->GetFixedCols();
                    grid_->SetCell(CVSFlexGrid::kCellBackColor, row, col, row, col, 0);
                }
                if (before.isValid() && before.column() + grid_->GetFixedCols() == NumberCol) {
                    colourRow(before.row() + grid_->GetFixedRows());
                }
            });
    auto* row = new QHBoxLayout;
    row->addWidget(report);
    row->addWidget(addNew);
    row->addWidget(remove);
    row->addWidget(editEntries);
    row->addStretch();
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(grid_, 1);
    layout->addLayout(row);
    resize(900, 400);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(0);
    grid_->SetEditable(0);
    grid_->SetCols(SelectColumns);
    grid_->SetRows(1);
}

void AuthsSelect::SetPatient(long patientId, const std::string& patientName) {
    patientId_ = patientId;
    patientName_ = patientName;
    patientSet_ = true;
    LoadData();
}

void AuthsSelect::LoadData() {
    if (!patientSet_) return;
    choices_ = claims::LoadAuthorizationChoices(database_, patientId_);
    const long count = static_cast<long>(choices_.size());
    // Cut back to the heading row first, so that no cell of the patient shown before remains. Two
    // authorizations then give three rows.
    grid_->SetRows(1);
    grid_->SetRows(count + 1);
    for (long col = 0; col < SelectColumns; ++col) grid_->SetTextMatrix(0, col, QString::fromUtf8(SelectHeadings[col]));
    grid_->SetColDataType(4, 7);
    grid_->SetColDataType(5, 7);
    grid_->SetColFormat(4, QStringLiteral("Short Date"));
    grid_->SetColFormat(5, QStringLiteral("Short Date"));
    grid_->SetColFormat(3, QStringLiteral("####.##"));
    for (long r = 0; r < count; ++r) {
        for (long col = 0; col < SelectColumns; ++col) {
            grid_->SetTextMatrix(r + 1, col, QString::fromStdString(cellText(choices_[static_cast<std::size_t>(r)], col)));
        }
        colourRow(r + 1);
    }
    // The insured ID, place, billing units, per and provider id are not shown, but the caller
    // still gets them with Chosen(), which is copied from choices_ and not from the grid.
    for (long col : {0, 10, 11, 12, 13}) grid_->SetColHidden(col, true);
    grid_->AutoSize(0, SelectColumns - 1);
    // The columns sized to their texts are read side by side, as far as the screen has room.
    if (!isVisible()) qv::ui::widenToShowColumns(this, grid_);
}

void AuthsSelect::colourRow(long row) {
    // Row 0 is the heading and has no authorization behind it, so it is left alone, as is a row
    // past the list.
    if (row < 1 || row > static_cast<long>(choices_.size())) return;
    // usedUp comes ready from the loaded choice; nothing is worked out here from the unit texts.
    const bool usedUp = choices_[static_cast<std::size_t>(row - 1)].usedUp;
    grid_->SetCell(CVSFlexGrid::kCellBackColor, row, NumberCol, row, NumberCol, usedUp ? Red : Green);
}

void AuthsSelect::takeRow(long row) {
    // A row without an authorization leaves chosen_ as it was.
    if (row < 1 || row > static_cast<long>(choices_.size())) return;
    chosen_ = choices_[static_cast<std::size_t>(row - 1)];
}

void AuthsSelect::OnAuthReport() {
    qv::ReportRequest request;
    request.reportFile = Program().databaseFolder + "Authorizations.v7.rpt";
    // The number narrows the report to the patient shown; it is 0 until SetPatient has been
    // called.
    request.selection = "{Authorization List.PatientFID}=" + std::to_string(patientId_);
    if (!qv::ShowReport(request)) ProgramBox(qv::kReportsNotAvailable);
}

void AuthsSelect::accept() {
    // If GetLongOptionA7() is below 1 or the current row is the heading, OK ends as Cancel does:
    // the caller sees a rejected dialog and chosen_ stays untouched.
    if (grid_->GetLongOptionA7() < 1 || grid_->GetRow() < 1) {
        QDialog::reject();
        return;
    }
    takeRow(grid_->GetRow());
    QDialog::accept();
}
