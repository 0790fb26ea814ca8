// Small layout rules every window keeps: list columns as wide as their headings, lists shown
// whole where the screen has room, titles whole in the title bar, every window within its screen
// with its borders, closing buttons last in Tab order.
#include "platform/ui/WindowLayout.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace qv::ui {

namespace {

// The width the window may take on its screen, its borders beside it; nullopt without a screen.
std::optional<int> roomOnScreen(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return std::nullopt;
    const QMargins frame = frameMarginsOf(window);
    return screen->availableGeometry().width() - frame.left() - frame.right();
}

}  // namespace

QMargins frameMarginsOf(const QWidget* window) {
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    QMargins widest;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !other->windowHandle()) continue;
        const QMargins margins = other->windowHandle()->frameMargins();
        widest = QMargins(std::max(widest.left(), margins.left()), std::max(widest.top(), margins.top()),
                          std::max(widest.right(), margins.right()), std::max(widest.bottom(), margins.bottom()));
    }
    return widest;
}

QRect placedWithin(const QRect& wanted, const QMargins& frame, const QRect& available) {
    const QRect room = available.marginsRemoved(frame);
    QRect placed(wanted.topLeft(), wanted.size().boundedTo(room.size()));
    if (placed.right() > room.right()) placed.moveRight(room.right());
    if (placed.bottom() > room.bottom()) placed.moveBottom(room.bottom());
    if (placed.left() < room.left()) placed.moveLeft(room.left());
    if (placed.top() < room.top()) placed.moveTop(room.top());
    return placed;
}

int headingWidth(const QHeaderView* header, const QString& heading) {
    // A header that highlights the selection's sections draws their headings in bold: a selected
    // row makes every heading bold.
    QFont font = header->font();
    if (header->highlightSections()) font.setBold(true);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : heading.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    // The margins the style draws on both sides, and room for the sort arrow's edge.
    return widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
}

void fitColumnsToHeadings(QHeaderView* header) {
    const QAbstractItemModel* model = header->model();
    if (!model) return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section)) continue;
        const QString heading = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (heading.isEmpty()) continue;
        const int needed = headingWidth(header, heading);
        if (header->sectionSize(section) < needed) header->resizeSection(section, needed);
    }
}

void fitColumnsToTexts(QTableView* view, std::initializer_list<int> columns) {
    for (int column : columns) {
        if (view->isColumnHidden(column)) continue;
        const int given = view->columnWidth(column);
        view->resizeColumnToContents(column);
        if (view->columnWidth(column) < given) view->setColumnWidth(column, given);
    }
}

void widenToShowColumns(QWidget* window, QTableView* view) {
    // A window never sized opens at its size hint: widen from that, not from the default size it
    // has until then. A hidden window lays out its widgets only when shown: lay them out now, at
    // the size it will show with, to measure the list.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    if (QLayout* layout = window->layout()) {
        layout->activate();
        layout->setGeometry(window->rect());
    }
    const QStyle* style = view->style();
    const int vertical = view->verticalHeader()->isVisible() ? view->verticalHeader()->sizeHint().width() : 0;
    const int needed = view->horizontalHeader()->length() + vertical + 2 * view->frameWidth() +
                       style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    int width = window->width() + std::max(0, needed - view->width());
    // A native window knows its own borders where the platform tells them before it is shown.
    window->winId();
    if (const std::optional<int> room = roomOnScreen(window)) width = std::min(width, *room);
    if (width > window->width()) window->resize(width, window->height());
}

int titleBarWidth(const QString& title) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + 6 * metrics.height();
}

void keepTitlesWhole(QWidget* window, const QStringList& titles) {
    int width = window->minimumWidth();
    for (const QString& title : titles) width = std::max(width, titleBarWidth(title));
    if (const std::optional<int> room = roomOnScreen(window)) width = std::min(width, *room);
    window->setMinimumWidth(width);
}

void placeLastInTabOrder(QWidget* window, std::initializer_list<QWidget*> last) {
    for (QWidget* widget : last) {
        // Qt links only widgets that take focus: after the chain's last one of those.
        QWidget* end = window->previousInFocusChain();
        while (end != window && (end->focusPolicy() == Qt::NoFocus || end->focusProxy())) end = end->previousInFocusChain();
        if (end != window && end != widget && !widget->isAncestorOf(end)) QWidget::setTabOrder(end, widget);
    }
}

}  // namespace qv::ui
