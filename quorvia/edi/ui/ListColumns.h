// The report-view lists of the export dialogs: columns with fixed widths and sort kinds, and
// rows moved into a new order with their selection.
#pragma once

#include <QTableWidget>

#include <span>
#include <string>
#include <vector>

struct ListColumn {
    const char* header;
    int width;   // 0 hides the column
    Qt::Alignment align;
    int sortKind;   // a ListSortType
};

void SetUpColumns(QTableWidget* list, std::span<const ListColumn> columns);
// The texts of one column, top to bottom.
std::vector<std::string> ColumnTexts(const QTableWidget* list, int column);
// Row i becomes the row that was at order[i]; selected rows stay selected.
void MoveRows(QTableWidget* list, const std::vector<std::size_t>& order);
