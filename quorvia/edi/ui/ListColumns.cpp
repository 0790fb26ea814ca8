// The fixed-width, sortable report-view columns the export dialogs share, and reordering their rows.
#include "quorvia/edi/ui/ListColumns.h"
#include "platform/ui/WindowLayout.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <set>

void SetUpColumns(QTableWidget* list, std::span<const ListColumn> columns) {
    list->setColumnCount(static_cast<int>(columns.size()));
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        list->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(columns[c].header)));
        list->setColumnWidth(c, columns[c].width);
        list->setColumnHidden(c, columns[c].width == 0);
    }
    qv::ui::fitColumnsToHeadings(list->horizontalHeader());
}

std::vector<std::string> ColumnTexts(const QTableWidget* list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list->rowCount(); ++row) texts.push_back(list->item(row, column)->text().toStdString());
    return texts;
}

void MoveRows(QTableWidget* list, const std::vector<std::size_t>& order) {
    std::set<int> selected;
    for (const QModelIndex& index : list->selectionModel()->selectedRows()) selected.insert(index.row());
    const int columns = list->columnCount();
    std::vector<std::vector<QTableWidgetItem*>> taken(static_cast<std::size_t>(list->rowCount()));
    for (int row = 0; row < list->rowCount(); ++row)
        for (int c = 0; c < columns; ++c) taken[static_cast<std::size_t>(row)].push_back(list->takeItem(row, c));
    const QSignalBlocker quiet(list);
    list->clearSelection();
    for (std::size_t row = 0; row < order.size(); ++row) {
        for (int c = 0; c < columns; ++c) list->setItem(static_cast<int>(row), c, taken[order[row]][c]);
        if (selected.count(static_cast<int>(order[row]))) {
            list->selectionModel()->select(list->model()->index(static_cast<int>(row), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
}
