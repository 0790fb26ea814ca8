// "Previous Submission Reports": the recorded export batches, one of which the export list can show again.
#include "quorvia/edi/ui/SubmissionReportsDlg.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/app/ListSort.h"
#include "quorvia/app/ListSorter.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/edi/export/SubmissionBatches.h"
#include "quorvia/edi/ui/ListColumns.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Lists earlier export batches in a table and hands back the one the user picks. OnInitDialog sets
// up the columns and fills the rows, so the contract id has to be set before it runs. Each row
// carries everything accept() needs in its own cells: the file name in column 0 and the batch
// number in column 2, whose width is 0. Sorting therefore moves whole rows without breaking the
// choice. This table, the texts built in fill() and the indexes read in accept() must keep the
// same column order.
const ListColumn ReportColumns[] = {
    {"File Name", 100, Qt::AlignLeft, ListSortText},       {"Primary Exported", 0, Qt::AlignRight, ListSortDate},
    {"Batch ID", 0, Qt::AlignRight, ListSortDate},         {"Export Date/Time", 125, Qt::AlignHCenter, ListSortText},
    {"Submission Num", 100, Qt::AlignRight, ListSortText}, {"Func. Group Num", 100, Qt::AlignRight, ListSortText},
    {"Claim Count", 75, Qt::AlignRight, ListSortInteger},
};
constexpr int ReportColumnCount = static_cast<int>(std::size(ReportColumns));

// Kept for the whole program run: a later list continues the sorting of an earlier one.
int lastSorted = -1;
bool ascending = true;

// A missing value shows as N/A, while a value that is present but empty shows as a blank cell.
QString shown(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QStringLiteral("N/A");
}

}  // namespace

CSubmissionReportsDlg::CSubmissionReportsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Previous Submission Reports"));
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    auto* listLabel = new QLabel(QStringLiteral("Select a previous &submission and click OK:"), this);
    layout->addWidget(listLabel);
    list_ = new QTableWidget(0, ReportColumnCount, this);
    listLabel->setBuddy(list_);
    qv::ui::setControlId(list_, IDC_LIST);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    layout->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSubmissionReportsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CSubmissionReportsDlg::OnHeaderClick);
}

void CSubmissionReportsDlg::OnInitDialog() {
    SetUpColumns(list_, ReportColumns);
    fill();
    qv::ui::widenToShowColumns(this, list_);
}

void CSubmissionReportsDlg::fill() {
    // The old rows go before the query, so a database error leaves an empty list after the message
    // rather than stale batches.
    list_->setRowCount(0);
    std::vector<SubmissionBatch> batches;
    try {
        batches = ListSubmissionBatches(SharedDatabase(), groupId_);
    } catch (const qv::DbError& error) {
        qv::messages().inform("Submission Report List: " + error.description(), "", qv::MessageIcon::None);
        return;
    }
    for (const SubmissionBatch& batch : batches) {
        const QString texts[ReportColumnCount] = {
            QString::fromStdString(batch.fileName),    QString::fromStdString(batch.fileName),
            QString::fromStdString(batch.batchNumber), QString::fromStdString(BatchDateText(batch.batchNumber)),
            shown(batch.submissionNumber),             shown(batch.firstGroupNumber),
            QString::number(batch.claimCount),
        };
        const int row = list_->rowCount();
        list_->insertRow(row);
        for (int c = 0; c < ReportColumnCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(ReportColumns[c].align | Qt::AlignVCenter);
            list_->setItem(row, c, item);
        }
    }
}

void CSubmissionReportsDlg::OnHeaderClick(int column) {
    // A new column starts ascending and the same column again reverses. From the initial -1,
    // clicking 6, 6, 3 gives ascending, descending, ascending. A freshly filled list is not sorted
    // until a header is clicked, and that click can already be a reversal if an earlier dialog
    // sorted by the same column last.
    ascending = column == lastSorted ? !ascending : true;
    lastSorted = column;
    MoveRows(list_, CListSorter(ColumnTexts(list_, column)).Sort(ascending, ReportColumns[column].sortKind));
}

void CSubmissionReportsDlg::accept() {
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    // OK without a selected row leaves the dialog open. Double clicks take this path as well.
    if (selected.isEmpty()) return;
    const int row = selected.first().row();
    // Both results are stored before QDialog::accept ends the dialog, so the caller can read them
    // as soon as it returns. Nothing else writes them, so after Cancel on a new dialog both are
    // empty.
    fileName_ = list_->item(row, 0)->text().toStdString();
    batchNumber_ = list_->item(row, 2)->text().toStdString();
    QDialog::accept();
}
