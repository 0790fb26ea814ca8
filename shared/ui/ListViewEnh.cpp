// The report-style list with check boxes, row selection, grid lines and fitted columns.
#include "shared/ui/ListViewEnh.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr const char* GridStyle = "QTreeView::item { border-right: 1px solid palette(mid); border-bottom: 1px solid palette(mid); }";

}  // namespace

QTreeWidget* CListViewEnh::Bound(const char* member) const {
    if (m_listView) return m_listView;
    qv::showMemberError(member, std::logic_error("No list view is bound."));
    return nullptr;
}

void CListViewEnh::ListView(QTreeWidget* lvwValue) { m_listView = lvwValue; }

void CListViewEnh::CheckBoxStyle(bool fValue) {
    m_checkBoxStyle = fValue;
    QTreeWidget* list = Bound("SetCheckBoxStyle");
    if (!list) return;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (fValue) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            if (!item->data(0, Qt::CheckStateRole).isValid()) item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

void CListViewEnh::FullRowSelect(bool fValue) {
    m_fullRowSelect = fValue;
    if (QTreeWidget* list = Bound("SetFullRowSelect")) {
        list->setSelectionBehavior(fValue ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    }
}

void CListViewEnh::GridLines(bool fValue) {
    m_gridLines = fValue;
    if (Bound("SetGridLines")) ApplyGridLines();
}

void CListViewEnh::ApplyGridLines() {
    QString sheet = m_listView->styleSheet();
    sheet.remove(QString::fromLatin1(GridStyle));
    if (m_gridLines) sheet += QString::fromLatin1(GridStyle);
    m_listView->setStyleSheet(sheet);
}

void CListViewEnh::Redraw(bool fValue) {
    m_redraw = fValue;
    if (m_listView) m_listView->setUpdatesEnabled(fValue);
}

bool CListViewEnh::Checked(int intIndex) const {
    QTreeWidget* list = Bound("GetCheckState");
    if (!list) return false;
    QTreeWidgetItem* item = list->topLevelItem(intIndex);
    if (!item) {
        qv::showMemberError("GetCheckState", std::out_of_range("There is no item " + std::to_string(intIndex) + "."));
        return false;
    }
    return item->checkState(0) == Qt::Checked;
}

void CListViewEnh::Checked(int intIndex, bool fValue) {
    QTreeWidget* list = Bound("SetCheckState");
    if (!list) return;
    QTreeWidgetItem* item = list->topLevelItem(intIndex);
    if (!item) {
        qv::showMemberError("SetCheckState", std::out_of_range("There is no item " + std::to_string(intIndex) + "."));
        return;
    }
    item->setCheckState(0, fValue ? Qt::Checked : Qt::Unchecked);
}

void CListViewEnh::AutoSizeColumns() {
    QTreeWidget* list = Bound("AutoSizeColumns");
    if (!list) return;
    // Qt's fit takes the heading into account as well as the rows.
    for (int column = 0; column < list->columnCount(); ++column) list->resizeColumnToContents(column);
}

void CListViewEnh::HideColumn(int intColumn) {
    if (!m_listView) throw std::logic_error("No list view is bound.");
    m_listView->setColumnWidth(intColumn, 0);
}

void CListViewEnh::HandleColumnClick(int column) {
    QTreeWidget* list = Bound("HandleColumnClick");
    if (!list) return;
    qv::ui::WaitCursor wait;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (list->isSortingEnabled()) {
        order = list->header()->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    list->setSortingEnabled(true);
    // The header must not flip the order on its own as well: the click comes here.
    list->header()->setSortIndicatorShown(false);
    list->sortByColumn(column, order);
}

void CListViewEnh::HandleClick() {
    if (QTreeWidget* list = Bound("HandleClick")) HandleClick(list->viewport()->mapFromGlobal(QCursor::pos()));
}

void CListViewEnh::HandleClick(const QPoint& viewportPoint) {
    QTreeWidget* list = Bound("HandleClick");
    if (!list || list->topLevelItemCount() == 0) return;
    // The row at the pointer's height, found at the row's left edge.
    QTreeWidgetItem* item = list->itemAt(QPoint(1, viewportPoint.y()));
    if (!item || item == list->currentItem()) return;
    list->setCurrentItem(item);
}
