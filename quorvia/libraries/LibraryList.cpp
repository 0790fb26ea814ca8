// The sortable report-view list the library dialogs share, each row keyed by a number.
#include "quorvia/libraries/LibraryList.h"
#include "platform/ui/WindowLayout.h"

#include "quorvia/app/ListSorter.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

// Holds the rows and columns of a flat table and lets LibraryList show, sort and select them.
// LibraryList is the only way in for the dialogs: SetColumns comes first, because headings, widths
// and sort kinds are all read from it, then SetRows replaces the contents. Selection and heading
// clicks go back out as signals carrying row or column positions. A position is good only until
// the next sort, removal or refill, so dialogs keep the row's number from Data instead.
class LibraryListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Only the invisible root has rows; a valid parent is a cell, and cells have no children in a
    // table.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) {
            const auto& texts = rows[static_cast<std::size_t>(index.row())].texts;
            const auto column = static_cast<std::size_t>(index.column());
            // A row may carry fewer texts than there are columns; the cells past its end show
            // blank.
            return column < texts.size() ? texts[column] : QString();
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(columns[static_cast<std::size_t>(index.column())].alignment | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
        if (role == Qt::DisplayRole) return columns[static_cast<std::size_t>(section)].heading;
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns[static_cast<std::size_t>(section)].alignment);
        return {};
    }
    // The begin and end calls must enclose the swap: the view drops its old indexes and its
    // selection on a reset, and the selection model emits no selectionChanged for it.
    void reset(std::vector<LibraryList::Row> next) {
        beginResetModel();
        rows = std::move(next);
        endResetModel();
    }
    void setColumns(const std::vector<LibraryList::Column>& next) {
        beginResetModel();
        columns = next;
        endResetModel();
    }
    // The row must exist; LibraryList::RemoveRow checks that before calling.
    void removeRow(int row) {
        beginRemoveRows({}, row, row);
        rows.erase(rows.begin() + row);
        endRemoveRows();
    }

    std::vector<LibraryList::Column> columns;
    std::vector<LibraryList::Row> rows;
};

LibraryList::LibraryList(QWidget* parent, bool multiSelect) : QTableView(parent), model_(new LibraryListModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &LibraryList::headingClicked);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // A selected row reports an index for each of its columns, so only column 0 is
                // counted, which gives one signal per row. Deselected rows are told first: a
                // listener that stores -1 on rowDeselected and a key on rowSelected then ends with
                // the new key when the selection moves from one row to another.
                for (const QModelIndex& index : deselected.indexes())
                    if (index.column() == 0) emit rowDeselected(index.row());
                for (const QModelIndex& index : selected.indexes())
                    if (index.column() == 0) emit rowSelected(index.row());
            });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
}

void LibraryList::SetColumns(const std::vector<Column>& columns) {
    model_->setColumns(columns);
    // sortKinds_ runs parallel to the columns, and SortRows takes its size as the limit for a
    // column number. Before SetColumns has run, sorting therefore does nothing.
    sortKinds_.clear();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        setColumnWidth(static_cast<int>(i), columns[i].width);
        sortKinds_.push_back(columns[i].sortKind);
    }
    qv::ui::fitColumnsToHeadings(horizontalHeader());
}

void LibraryList::SetRows(std::vector<Row> rows) { model_->reset(std::move(rows)); }

int LibraryList::RowCount() const { return model_->rowCount(); }

QString LibraryList::Text(int row, int column) const {
    if (row < 0 || row >= RowCount()) return {};
    const auto& texts = model_->rows[static_cast<std::size_t>(row)].texts;
    return column >= 0 && static_cast<std::size_t>(column) < texts.size() ? texts[static_cast<std::size_t>(column)] : QString();
}

std::int64_t LibraryList::Data(int row) const {
    // Outside the rows the answer is 0, so a caller that uses 0 as a key has to check the row
    // itself.
    return row >= 0 && row < RowCount() ? model_->rows[static_cast<std::size_t>(row)].data : 0;
}

void LibraryList::RemoveRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    model_->removeRow(row);
}

void LibraryList::SortRows(int column, bool ascending) {
    if (column < 0 || static_cast<std::size_t>(column) >= sortKinds_.size()) return;
    std::vector<std::string> texts;
    texts.reserve(model_->rows.size());
    for (int row = 0; row < RowCount(); ++row) texts.push_back(Text(row, column).toStdString());
    // The sorter returns old positions in their new order: for three rows, an order of 2, 0, 1
    // puts old row 2 first. Each position must come once, since the rows are moved out below.
    const std::vector<std::size_t> order = CListSorter(std::move(texts)).Sort(ascending, sortKinds_[static_cast<std::size_t>(column)]);
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    for (std::size_t at : order) sorted.push_back(std::move(model_->rows[at]));
    const int selected = SelectedRow();
    // Moving a row out takes its texts but leaves its number readable, so the selected key can
    // still be fetched here. It must be fetched before the reset, which replaces the rows and
    // drops the selection.
    const std::int64_t selectedData = Data(selected);
    model_->reset(std::move(sorted));
    if (selected < 0) return;
    // The selection follows the key, not the position. If several rows share a key the first is
    // selected, and of several selected rows only the first is selected again.
    for (int i = 0; i < RowCount(); ++i) {
        if (Data(i) == selectedData) {
            SelectRow(i);
            return;
        }
    }
}

int LibraryList::SelectedRow() const {
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> LibraryList::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection model gives its rows in no promised order; sorting makes SelectedRow's front
    // the topmost one.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void LibraryList::SelectRow(int row) {
    // A row outside the list, such as -1, clears the selection, so callers can pass the result of
    // a calculation on an emptied list.
    if (row < 0 || row >= RowCount()) {
        clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(model_->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(model_->index(row, 0));
}
