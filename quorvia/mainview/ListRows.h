// The rows of the main view's model/view lists: texts per column, sorted by one column's texts
// with the list sorter, equal rows keeping their places.
#pragma once

#include "platform/ui/ControlId.h"
#include "quorvia/app/ListSorter.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

#include <string>
#include <vector>

namespace mainview {

// A list of whole rows, several selectable, read-only, its rows as high as a line of text.
inline QTableView* MakeRowList(QWidget* dialog, int id, QAbstractItemModel* model) {
    auto* list = new QTableView(dialog);
    qv::ui::setControlId(list, id);
    list->setModel(model);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    return list;
}

template <class Row>
std::vector<Row> SortedByColumn(std::vector<Row> rows, int column, bool ascending, int kind) {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const Row& row : rows) texts.push_back(row.columns[column].toStdString());
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (std::size_t index : CListSorter(std::move(texts)).Sort(ascending, kind)) sorted.push_back(std::move(rows[index]));
    return sorted;
}

}  // namespace mainview
