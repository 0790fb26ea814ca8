// Small layout rules every window keeps: a list column at least as wide as its heading (and, where
// it holds names, its texts), a window as wide as its title bar needs for its titles, every window
// whole on its screen, borders and all, and the buttons that close a window last in its Tab order.
#pragma once

#include <QMargins>
#include <QRect>
#include <QStringList>

#include <initializer_list>

class QHeaderView;
class QTableView;
class QWidget;

namespace qv::ui {

// The borders the window manager draws around the window: its own where they are known, else (on
// X11 a window learns its own only once it is on the screen) the widest of the program's windows
// on show, else none. A frameless window has none.
QMargins frameMarginsOf(const QWidget* window);

// The client area `wanted` brought within `available` with `frame` around it: cut to the room
// there is, then moved in just as far as it stands out, so that a place that fits stays put.
QRect placedWithin(const QRect& wanted, const QMargins& frame, const QRect& available);

// The width a column needs to show its heading whole in this header's font and style, bold
// where the header draws it so for a selection.
int headingWidth(const QHeaderView* header, const QString& heading);

// Widens each column of the header that is narrower than its heading (hidden ones stay hidden).
void fitColumnsToHeadings(QHeaderView* header);

// Widens each of the columns narrower than its widest text (a name, an NPI) to show it whole, as
// the rows are now; the list scrolls sideways rather than cut what it holds.
void fitColumnsToTexts(QTableView* view, std::initializer_list<int> columns);

// Widens the window, as far as its screen allows, so that the list shows its columns side by side
// without scrolling sideways. Call once the columns have their widths.
void widenToShowColumns(QWidget* window, QTableView* view);

// The width a title bar needs to show the title whole: window managers draw it in the desktop's
// font, bold, between the window's icon and its buttons.
int titleBarWidth(const QString& title);

// Raises the window's minimum width to what the title bar needs for the longest of the titles it
// takes (a wizard retitles itself page by page), as far as its screen allows.
void keepTitlesWhole(QWidget* window, const QStringList& titles);

// Moves the widgets, in the order given, to the end of the window's Tab order: the dialog's own
// buttons made before the controls they close over.
void placeLastInTabOrder(QWidget* window, std::initializer_list<QWidget*> last);

}  // namespace qv::ui
