// The audit measures with the widgets' own fonts and the style's metrics, so that a finding means
// the text really does not fit where the layout put it, in any style the tests run under.
#include "platform/uitesting/WindowAudit.h"

#include "platform/ui/BoundColumn.h"
#include "platform/ui/CodeWords.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/RadioRow.h"
#include "platform/ui/WindowLayout.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace qv::ui {

namespace {

// The text as drawn: mnemonic markers gone, rich text reduced to its plain text.
QString shownText(QString text) {
    if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
    static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
    return text.replace(mnemonic, QStringLiteral("\\1"));
}

int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int lineCount(const QString& text) {
    return static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
}

// A control the audit treats as one piece: its own children (a combo box's edit, a table's
// scroll bars) belong to it. A scroll area that holds a page is a container, not a control.
bool isControl(const QWidget* widget) {
    if (qobject_cast<const QScrollArea*>(widget)) return false;
    if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
        qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget) ||
        qobject_cast<const QTabBar*>(widget) || qobject_cast<const QProgressBar*>(widget)) {
        return true;
    }
    // A widget that paints itself (a calendar of our own) is a control as well, and so is one
    // made of parts that passes its focus to one of them (a date field with its drop button).
    const char* name = widget->metaObject()->className();
    const bool container = qstrcmp(name, "QWidget") == 0 || qstrcmp(name, "QFrame") == 0 ||
                           qstrcmp(name, "QStackedWidget") == 0 || qobject_cast<const QGroupBox*>(widget) ||
                           qstrcmp(name, "QTabWidget") == 0 || qstrcmp(name, "QSplitter") == 0 ||
                           qstrcmp(name, "QMainWindow") == 0 || qstrcmp(name, "QStatusBar") == 0 ||
                           qstrcmp(name, "QMenuBar") == 0 || qstrcmp(name, "QToolBar") == 0 ||
                           qstrcmp(name, "QDialogButtonBox") == 0;
    if (container) return false;
    return widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty() ||
           (widget->focusProxy() && widget->isAncestorOf(widget->focusProxy()));
}

bool shown(const QWidget* widget, const QWidget* window) {
    return widget == window || (window->isAncestorOf(widget) && widget->isVisibleTo(window));
}

QRect rectIn(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The part of the widget that shows: a page scrolled under a scroll area's edge does not.
QRect shownRectIn(const QWidget* widget, const QWidget* window) {
    QRect rect = rectIn(widget, window);
    for (const QWidget* each = widget->parentWidget(); each && each != window; each = each->parentWidget()) {
        rect &= rectIn(each, window);
    }
    return rect;
}

// The controls of the window, outermost first; nothing inside a control.
void collectControls(const QWidget* parent, const QWidget* window, std::vector<const QWidget*>& out) {
    for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || !shown(child, window)) continue;
        if (isControl(child)) {
            out.push_back(child);
        } else {
            collectControls(child, window, out);
        }
    }
}

// The outermost control holding widget (itself when it is one), or nullptr.
const QWidget* controlOf(const QWidget* widget, const QWidget* window) {
    const QWidget* found = nullptr;
    for (const QWidget* each = widget; each && each != window; each = each->parentWidget()) {
        if (isControl(each)) found = each;
    }
    return found;
}

QString groupTitle(const QWidget* widget, const QWidget* window) {
    for (const QWidget* each = widget->parentWidget(); each && each != window; each = each->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(each)) return group->title();
    }
    return {};
}

class Audit {
public:
    explicit Audit(const QWidget* window) : window_(window) {}

    QStringList run() {
        std::vector<const QWidget*> controls;
        collectControls(window_, window_, controls);
        for (const QGroupBox* group : window_->findChildren<QGroupBox*>()) {
            if (shown(group, window_)) checkGroup(group);
        }
        for (const QWidget* control : controls) checkControl(control);
        checkOverlaps(controls);
        checkTabOrder();
        return findings_;
    }

private:
    void fault(const QWidget* widget, const QString& problem) {
        findings_ << describeWidget(widget) + QStringLiteral(": ") + problem;
    }

    void caption(const QWidget* widget, const QString& text) {
        if (isBareIdentifier(text)) fault(widget, QStringLiteral("caption \"%1\" is an identifier").arg(text));
    }

    void fits(const QWidget* widget, const QString& what, int needed, int has) {
        if (needed > has) fault(widget, QStringLiteral("%1 needs %2 px, has %3").arg(what).arg(needed).arg(has));
    }

    void checkGroup(const QGroupBox* group) {
        const QString title = shownText(group->title());
        if (title.isEmpty()) return;
        caption(group, title);
        QStyleOptionGroupBox option;
        option.initFrom(group);
        const int indicator = group->isCheckable() ? group->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6 : 0;
        fits(group, QStringLiteral("title"), group->fontMetrics().horizontalAdvance(title) + indicator + 8, group->width());
    }

    void checkControl(const QWidget* control) {
        checkClipped(control);
        if (const auto* label = qobject_cast<const QLabel*>(control)) return checkLabel(label);
        if (const auto* tabs = qobject_cast<const QTabBar*>(control)) return checkTabs(tabs);
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return checkButton(button);
        if (const auto* view = qobject_cast<const QAbstractScrollArea*>(control)) {
            for (const QHeaderView* header : view->findChildren<QHeaderView*>()) {
                if (header->orientation() == Qt::Horizontal && shown(header, window_)) checkHeader(header);
            }
        }
        if (const auto* table = qobject_cast<const QTableView*>(control)) checkCells(table);
        if (const auto* combo = qobject_cast<const QComboBox*>(control)) checkDroppedList(combo);
    }

    void checkLabel(const QLabel* label) {
        const QString text = shownText(label->text());
        if (text.trimmed().isEmpty()) return;
        caption(label, text.trimmed());
        // A wrapped text is cut when its lines at the label's width reach below the label.
        if (label->wordWrap()) {
            fits(label, QStringLiteral("wrapped text height"), label->heightForWidth(label->width()), label->height() + 1);
            return;
        }
        const QFontMetrics metrics = label->fontMetrics();
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        fits(label, QStringLiteral("text"), widestLine(metrics, text), room.width());
        fits(label, QStringLiteral("text height"), metrics.lineSpacing() * (lineCount(text) - 1) + metrics.height(),
             room.height() + 1);
    }

    void checkButton(const QAbstractButton* button) {
        const QString text = shownText(button->text());
        const auto* tool = qobject_cast<const QToolButton*>(button);
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
            if (button->toolTip().isEmpty()) fault(button, QStringLiteral("icon without a tool tip"));
            return;
        }
        if (text.trimmed().isEmpty()) {
            if (button->icon().isNull()) fault(button, QStringLiteral("button shows neither text nor icon"));
            else if (button->toolTip().isEmpty()) fault(button, QStringLiteral("icon without a tool tip"));
            return;
        }
        caption(button, text.trimmed());
        if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
            fits(button, QStringLiteral("text"), button->sizeHint().width(), button->width());
            return;
        }
        // As the style sizes a push button: the caption, the icon, one button margin and the frame.
        const QStyle* style = button->style();
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int margins = style->pixelMetric(QStyle::PM_ButtonMargin) + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        fits(button, QStringLiteral("text"), caption + icon + margins, button->width());
        fits(button, QStringLiteral("text height"), button->fontMetrics().lineSpacing() * lineCount(text), button->height());
    }

    void checkTabs(const QTabBar* tabs) {
        const QStyle* style = tabs->style();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i)) continue;
            const QString text = shownText(tabs->tabText(i));
            caption(tabs, text);
            const QRect rect = tabs->tabRect(i);
            // A bar with scroll buttons shows its other tabs when scrolled to them.
            if (!tabs->usesScrollButtons() && !tabs->rect().contains(rect)) {
                fault(tabs, QStringLiteral("tab \"%1\" lies outside the tab bar").arg(text));
                continue;
            }
            const int needed = tabs->fontMetrics().horizontalAdvance(text) + style->pixelMetric(QStyle::PM_TabBarTabHSpace);
            fits(tabs, QStringLiteral("tab \"%1\"").arg(text), needed, rect.width());
        }
    }

    void checkHeader(const QHeaderView* header) {
        const QAbstractItemModel* model = header->model();
        if (!model) return;
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
        // A header that highlights the sections of the selection draws their headings in bold.
        QFont font = header->font();
        if (header->highlightSections()) font.setBold(true);
        const QFontMetrics metrics(font);
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) <= 0) continue;
            const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            caption(header, text);
            const QString what = QStringLiteral("header \"%1\"").arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            fits(header, what, widestLine(metrics, text) + margin, header->sectionSize(section));
            fits(header, what + QStringLiteral(" height"), metrics.lineSpacing() * lineCount(text), header->height());
        }
    }

    // The texts in a table's cells, each within its column as the item delegate draws it (a
    // frame margin on either side, and the grid line, which the table draws inside the column).
    // The first rows only: a list of thousands is read by its look.
    void checkCells(const QTableView* table) {
        const QAbstractItemModel* model = table->model();
        if (!model) return;
        const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) +
                           (table->showGrid() ? 1 : 0);
        const int rows = std::min(model->rowCount(table->rootIndex()), 50);
        for (int row = 0; row < rows; ++row) {
            if (table->isRowHidden(row)) continue;
            for (int column = 0; column < model->columnCount(table->rootIndex()); ++column) {
                if (table->isColumnHidden(column) || table->columnWidth(column) <= 0) continue;
                const QModelIndex index = model->index(row, column, table->rootIndex());
                const QString text = model->data(index, Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                const QVariant font = model->data(index, Qt::FontRole);
                // To the fraction of a pixel: the cell cuts a text wider by any fraction.
                const QFontMetricsF metrics(font.canConvert<QFont>() ? font.value<QFont>() : table->font());
                qreal widest = 0;
                for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
                fits(table, QStringLiteral("cell %1,%2 \"%3\"").arg(row).arg(column).arg(text.left(40)),
                     static_cast<int>(std::ceil(widest)) + margin, table->columnWidth(column));
            }
        }
    }

    // The list a combo box drops down. Qt's own item delegates get a list as wide as the longest
    // text; a delegate of the program's own (columns side by side) says in its size hint what an
    // item needs, and its list is as wide as the combo box or the list's minimum width.
    void checkDroppedList(const QComboBox* combo) {
        const QAbstractItemView* view = combo->view();
        const QAbstractItemDelegate* delegate = view ? view->itemDelegate() : nullptr;
        if (!delegate) return;
        const char* kind = delegate->metaObject()->className();
        if (qstrcmp(kind, "QComboMenuDelegate") == 0 || qstrcmp(kind, "QComboBoxDelegate") == 0) return;
        const int rows = std::min(combo->count(), 300);
        int room = std::max(combo->width(), view->minimumWidth()) - 2 * view->frameWidth();
        if (rows > combo->maxVisibleItems()) room -= view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = combo->font();
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
            fits(combo, QStringLiteral("list item %1 \"%2\"").arg(row).arg(combo->itemText(row).left(40)),
                 delegate->sizeHint(option, index).width(), room);
        }
    }

    // A control reaching past the edge of a widget holding it is cut there (the content of a
    // scroll area is not: the user scrolls to it).
    void checkClipped(const QWidget* control) {
        if (control->width() <= 0 || control->height() <= 0) {
            fault(control, QStringLiteral("squeezed to nothing"));
            return;
        }
        const QWidget* child = control;
        QRect rect = control->rect();
        for (const QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
            rect.translate(child->pos());
            if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
                parent == static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport()) {
                return;
            }
            if (!parent->rect().contains(rect)) {
                fault(control, QStringLiteral("cut off by the edge of %1").arg(describeWidget(parent)));
                return;
            }
            if (parent == window_) return;
            child = parent;
        }
    }

    void checkOverlaps(const std::vector<const QWidget*>& controls) {
        std::vector<QRect> rects;
        for (const QWidget* control : controls) rects.push_back(shownRectIn(control, window_));
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const QRect common = rects[i].intersected(rects[j]);
                if (common.width() > 1 && common.height() > 1) {
                    fault(controls[i], QStringLiteral("overlaps %1").arg(describeWidget(controls[j])));
                }
            }
        }
    }

    // Groups from the window inwards: the window, then each group box holding widget, each
    // column of group boxes (a column is read to its end before the next one) and each scrolled
    // area (read whole, wherever its scrolled-out part lies, before what follows it).
    std::vector<const QWidget*> groupsOf(const QWidget* widget) const {
        std::vector<const QWidget*> groups;
        for (const QWidget* each = widget->parentWidget(); each && each != window_; each = each->parentWidget()) {
            if (qobject_cast<const QGroupBox*>(each) || qobject_cast<const QScrollArea*>(each) ||
                !each->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly).isEmpty()) {
                groups.insert(groups.begin(), each);
            }
        }
        groups.insert(groups.begin(), window_);
        return groups;
    }

    // Reading order: on one row left before right, else upper before lower.
    static bool readsBefore(const QRect& first, const QRect& second) {
        const int overlap = std::min(first.bottom(), second.bottom()) - std::max(first.top(), second.top());
        if (overlap * 2 >= std::min(first.height(), second.height())) return first.left() < second.left();
        return first.top() < second.top();
    }

    void checkTabOrder() {
        std::vector<const QWidget*> chain;
        const QWidget* each = window_->nextInFocusChain();
        for (int steps = 0; each != window_ && steps < 10000; ++steps, each = each->nextInFocusChain()) {
            if (!shown(each, window_) || each == window_ || !(each->focusPolicy() & Qt::TabFocus) || each->focusProxy()) continue;
            const QWidget* stop = controlOf(each, window_);
            if (!stop) stop = each;
            if (std::find(chain.begin(), chain.end(), stop) == chain.end()) chain.push_back(stop);
        }
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const QWidget* from = chain[i - 1];
            const QWidget* to = chain[i];
            const auto fromGroups = groupsOf(from);
            const auto toGroups = groupsOf(to);
            std::size_t common = 0;
            while (common + 1 < fromGroups.size() && common + 1 < toGroups.size() && fromGroups[common + 1] == toGroups[common + 1]) {
                ++common;
            }
            const QWidget* fromPart = common + 1 < fromGroups.size() ? fromGroups[common + 1] : from;
            const QWidget* toPart = common + 1 < toGroups.size() ? toGroups[common + 1] : to;
            if (fromPart == toPart) continue;
            if (readsBefore(rectIn(toPart, window_), rectIn(fromPart, window_))) {
                fault(to, QStringLiteral("Tab comes to it back from %1").arg(describeWidget(from)));
            }
        }
    }

    const QWidget* window_;
    QStringList findings_;
};

// The letter after a single '&' ("&&" is a drawn ampersand), lower case; null when none.
QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].isLetterOrNumber() ? text[i + 1].toLower() : QChar();
    }
    return {};
}

// The letters of one menu's items, each submenu with its own: in an open menu the letter
// chooses an item, and two items with one letter make the user press it again.
void menuItemClashes(const QMenu* menu, const QString& path, QStringList& findings) {
    std::map<QChar, QString> taken;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        const QString item = QStringLiteral("item \"%1\" of menu \"%2\"").arg(shownText(action->text()), path);
        if (const QChar letter = mnemonicOf(action->text()); !letter.isNull()) {
            const auto [at, added] = taken.emplace(letter, item);
            if (!added) findings << QStringLiteral("Alt+%1 is both %2 and %3").arg(letter.toUpper(), at->second, item);
        }
        if (const QMenu* inner = action->menu()) menuItemClashes(inner, path + QStringLiteral(" > ") + shownText(action->text()), findings);
    }
}

// The control a caption stands for: the nearest on its right on the same line, else the nearest
// below it that it overlaps sideways.
const QWidget* fieldBeside(const QWidget* caption, const std::vector<const QWidget*>& controls, const QWidget* window) {
    const QRect at = rectIn(caption, window);
    const QWidget* right = nullptr;
    const QWidget* below = nullptr;
    int rightGap = 0;
    int belowGap = 0;
    for (const QWidget* control : controls) {
        if (control == caption) continue;
        const QRect other = rectIn(control, window);
        const bool sameLine = (other.center().y() >= at.top() && other.center().y() <= at.bottom()) ||
                              (at.center().y() >= other.top() && at.center().y() <= other.bottom());
        if (sameLine && other.left() >= at.right() && (!right || other.left() - at.right() < rightGap)) {
            right = control;
            rightGap = other.left() - at.right();
        } else if (other.top() >= at.bottom() && other.left() < at.right() && other.right() > at.left() &&
                   (!below || other.top() - at.bottom() < belowGap)) {
            below = control;
            belowGap = other.top() - at.bottom();
        }
    }
    return right ? right : below;
}

// A dialog's default button is Enter's, and its Cancel or Close is Esc's: they need no letter.
bool reachedByItsOwnKey(const QAbstractButton* button, const QWidget* window) {
    const auto* push = qobject_cast<const QPushButton*>(button);
    if (push && push->isDefault()) return true;
    const QString text = shownText(button->text());
    return qobject_cast<const QDialog*>(window) && (text == QStringLiteral("Cancel") || text == QStringLiteral("Close"));
}

// A row of radio buttons none of whose shown answers carries a letter is answered by arrows: Tab
// stops once on the row and an arrow checks the answer. A row where some answers have letters
// wants them all, and a radio button of no row is reached by its letter like any other button.
bool answeredByArrows(const QAbstractButton* button, const QWidget* window) {
    const quint64 row = radioRowOf(button);
    if (row == 0) return false;
    for (const QAbstractButton* answer : window->findChildren<QAbstractButton*>()) {
        if (radioRowOf(answer) == row && shown(answer, window) && !mnemonicOf(answer->text()).isNull()) return false;
    }
    return true;
}

// A caption an Alt letter can belong to, and whom the audit names for it.
struct AltCaption {
    QString text;
    QString who;
    bool wanted;   // it should have a letter: a plain group's title only names its group
};

// The captions of the window's shown controls that can carry an Alt letter: buttons, labels of a
// field (with a buddy), tabs and group titles.
std::vector<AltCaption> controlCaptions(const QWidget* window) {
    std::vector<AltCaption> captions;
    std::vector<const QWidget*> controls;
    collectControls(window, window, controls);
    for (const QWidget* control : controls) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            const auto* tool = qobject_cast<const QToolButton*>(button);
            const bool iconOnly = tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly;
            if (!iconOnly) {
                const bool wanted = !reachedByItsOwnKey(button, window) && !answeredByArrows(button, window);
                captions.push_back({button->text(), describeWidget(button), wanted});
            }
        } else if (const auto* label = qobject_cast<const QLabel*>(control); label && label->buddy()) {
            captions.push_back({label->text(), describeWidget(label), true});
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(control)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabVisible(i)) captions.push_back({tabs->tabText(i), QStringLiteral("tab \"%1\"").arg(shownText(tabs->tabText(i))), true});
            }
        }
    }
    for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (shown(group, window)) captions.push_back({group->title(), describeWidget(group), group->isCheckable()});
    }
    return captions;
}

// The menu bar's own menus, as captions that hold their letters in the window.
std::vector<AltCaption> menuBarCaptions(const QWidget* window) {
    std::vector<AltCaption> captions;
    if (const QMenuBar* bar = window->findChild<QMenuBar*>(); bar && shown(bar, window)) {
        for (const QAction* action : bar->actions()) {
            if (action->isVisible() && !action->isSeparator()) {
                captions.push_back({action->text(), QStringLiteral("menu \"%1\"").arg(shownText(action->text())), true});
            }
        }
    }
    return captions;
}

}  // namespace

QStringList mnemonicClashes(const QWidget* window) {
    QStringList findings;
    std::map<QChar, QString> taken;
    std::vector<AltCaption> captions = menuBarCaptions(window);
    if (const QMenuBar* bar = window->findChild<QMenuBar*>(); bar && shown(bar, window)) {
        for (const QAction* action : bar->actions()) {
            if (action->isVisible() && !action->isSeparator() && action->menu()) {
                menuItemClashes(action->menu(), shownText(action->text()), findings);
            }
        }
    }
    for (AltCaption& each : controlCaptions(window)) captions.push_back(std::move(each));
    for (const AltCaption& caption : captions) {
        const QChar letter = mnemonicOf(caption.text);
        if (letter.isNull()) continue;
        const auto [at, added] = taken.emplace(letter, caption.who);
        if (!added) findings << QStringLiteral("Alt+%1 is both %2 and %3").arg(letter.toUpper(), at->second, caption.who);
    }
    return findings;
}

QStringList missingMnemonics(const QWidget* window) {
    std::vector<AltCaption> captions = menuBarCaptions(window);
    for (AltCaption& each : controlCaptions(window)) captions.push_back(std::move(each));
    std::set<QChar> taken;
    for (const AltCaption& caption : captions) {
        if (const QChar letter = mnemonicOf(caption.text); !letter.isNull()) taken.insert(letter);
    }
    QStringList findings;
    for (const AltCaption& caption : captions) {
        if (!caption.wanted || !mnemonicOf(caption.text).isNull()) continue;
        QStringList free;
        for (const QChar each : shownText(caption.text)) {
            const QChar letter = each.toLower();
            if (letter.isLetterOrNumber() && !taken.count(letter) && !free.contains(letter)) free << letter;
        }
        if (!free.isEmpty()) findings << caption.who + QStringLiteral(": no Alt letter; free: ") + free.join(QStringLiteral(", "));
    }
    // A field's caption is how Alt reaches the field; without a buddy it reaches nothing.
    std::vector<const QWidget*> controls;
    collectControls(window, window, controls);
    for (const QWidget* control : controls) {
        const auto* label = qobject_cast<const QLabel*>(control);
        if (!label || label->buddy() || !shownText(label->text()).trimmed().endsWith(QLatin1Char(':'))) continue;
        const QWidget* field = fieldBeside(label, controls, window);
        // A greyed field cannot take the focus: its caption ("Not Used:") has nothing to reach.
        if (field && field->isEnabled() && (field->focusPolicy() & Qt::TabFocus) && !qobject_cast<const QAbstractButton*>(field)) {
            findings << describeWidget(label) + QStringLiteral(": the caption of a field names no field to go to");
        }
    }
    return findings;
}

namespace {

// The rows of a one-column list that it shows only in part: its one column is as wide as its
// widest row, and the rest of a wider row is reached by scrolling sideways. The first rows only,
// as for a table's cells.
QStringList rowsPastTheEdge(const QListView* list) {
    QStringList findings;
    const QAbstractItemModel* model = list->model();
    if (!model || list->viewMode() != QListView::ListMode || list->isWrapping()) return findings;
    const int shows = list->viewport()->width() - 2 * list->spacing();
    const int rows = std::min(model->rowCount(list->rootIndex()), 50);
    for (int row = 0; row < rows; ++row) {
        if (list->isRowHidden(row)) continue;
        const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
        const int needs = list->sizeHintForIndex(index).width();
        if (needs > shows) {
            findings << describeWidget(list) + QStringLiteral(": row %1 \"%2\" needs %3 px, shows %4")
                                                   .arg(row)
                                                   .arg(model->data(index, Qt::DisplayRole).toString().left(40))
                                                   .arg(needs)
                                                   .arg(shows);
        }
    }
    return findings;
}

}  // namespace

QStringList columnsPastTheEdge(const QWidget* window) {
    QStringList findings;
    std::vector<const QWidget*> controls;
    collectControls(window, window, controls);
    for (const QWidget* control : controls) {
        if (const auto* list = qobject_cast<const QListView*>(control)) {
            findings << rowsPastTheEdge(list);
            continue;
        }
        const auto* view = qobject_cast<const QAbstractItemView*>(control);
        const QHeaderView* header = nullptr;
        if (const auto* table = qobject_cast<const QTableView*>(view)) header = table->horizontalHeader();
        if (!header || header->isHidden()) continue;
        const int shows = view->viewport()->width();
        if (header->length() > shows) {
            findings << describeWidget(view) + QStringLiteral(": columns need %1 px, shows %2").arg(header->length()).arg(shows);
        }
    }
    return findings;
}

QStringList codesWithoutWords(const QWidget* window) {
    QStringList findings;
    for (const QComboBox* box : window->findChildren<QComboBox*>()) {
        if (!shown(box, window)) continue;
        const QLineEdit* edit = box->lineEdit();
        if (edit && (edit->hasFocus() || box->hasFocus())) continue;
        // A box the code is typed into holds the row of the code typed, chosen or not.
        const QString code = edit ? edit->text() : box->currentText();
        int row = box->currentIndex();
        if (edit && (row < 0 || box->itemText(row) != code)) {
            row = code.isEmpty() ? -1 : box->findText(code, Qt::MatchExactly | Qt::MatchCaseSensitive);
        }
        if (row < 0) continue;
        const QString words = box->itemData(row, CodeWordsRole).toString();
        if (words.isEmpty() || words == box->itemText(row)) continue;
        // A box that draws its closed text itself tells what it drew; Qt's own draws its text.
        const QVariant drawn = box->property(ClosedTextProperty);
        const QString shows = drawn.isValid() ? drawn.toString() : code;
        if (shows != words) findings << describeWidget(box) + QStringLiteral(": shows \"%1\", its list says \"%2\"").arg(shows, words);
    }
    return findings;
}

QStringList limitsPastTheirColumns(const QWidget* window, const QString& name, const ColumnLength& columnLength) {
    QStringList findings;
    std::vector<const QWidget*> fields{window};
    for (const QWidget* each : window->findChildren<QWidget*>()) fields.push_back(each);
    for (const QWidget* field : fields) {
        const std::optional<BoundColumn> bound = boundColumn(field);
        if (!bound) continue;
        const auto* edit = qobject_cast<const QLineEdit*>(field);
        if (const auto* combo = qobject_cast<const QComboBox*>(field)) edit = combo->lineEdit();
        const QString column = QStringLiteral("\"%1\".\"%2\"").arg(QString::fromStdString(bound->table),
                                                                    QString::fromStdString(bound->column));
        const QString who = name + QStringLiteral(": ") + describeWidget(field);
        const std::optional<int> holds = columnLength(bound->table, bound->column);
        if (!holds) {
            findings << who + QStringLiteral(": names %1, which the schema does not have").arg(column);
        } else if (edit && *holds > 0 && edit->maxLength() > *holds) {
            findings << who + QStringLiteral(": takes %1 characters, %2 holds %3").arg(edit->maxLength()).arg(column).arg(*holds);
        }
    }
    return findings;
}

QString describeWidget(const QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (const int id = controlId(widget)) text += QStringLiteral(" %1").arg(id);
    if (!widget->objectName().isEmpty()) text += QStringLiteral(" '%1'").arg(widget->objectName());
    QString caption;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) caption = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) caption = button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) caption = group->title();
    caption = shownText(caption).simplified();
    if (!caption.isEmpty()) text += QStringLiteral(" \"%1\"").arg(caption.left(40));
    if (const QWidget* window = widget->window()) {
        const QString group = groupTitle(widget, window);
        if (!group.isEmpty()) text += QStringLiteral(" in \"%1\"").arg(shownText(group));
    }
    return text;
}

bool isBareIdentifier(const QString& caption) {
    QString word = shownText(caption).trimmed();
    if (word.endsWith(QLatin1Char(':'))) word.chop(1);
    if (word.isEmpty() || word.contains(QRegularExpression(QStringLiteral("\\s")))) return false;
    // The suite's own programs and the accounting program are named this way on purpose.
    static const QStringList properNames = {QStringLiteral("QvLink"), QStringLiteral("QvImpExp"),
                                            QStringLiteral("QvMonitor"), QStringLiteral("QuickBooks")};
    if (properNames.contains(word)) return false;
    static const QRegularExpression camel(QStringLiteral("^[A-Za-z]*[a-z][A-Z]"));
    static const QRegularExpression underscore(QStringLiteral("^\\w+_\\w+$"));
    static const QRegularExpression lettersDigits(QStringLiteral("^[A-Za-z]{3,}[0-9]+$"));
    return camel.match(word).hasMatch() || underscore.match(word).hasMatch() || lettersDigits.match(word).hasMatch();
}

QStringList auditWindow(const QWidget* window) {
    return Audit(window).run() + codesWithoutWords(window);
}

QStringList auditAtOpeningAndMinimumSize(QWidget* window, const QString& name, const QString& picture) {
    const QString pictures = qEnvironmentVariable("QV_AUDIT_PICTURES");
    window->show();
    QApplication::processEvents();
    const QSize opening = window->size();
    QStringList findings;
    for (const QSize size : {window->minimumSizeHint().expandedTo(window->minimumSize()), opening}) {
        window->resize(size);
        QApplication::processEvents();
        const QString where = QStringLiteral("%1 at %2x%3").arg(name).arg(window->width()).arg(window->height());
        for (const QString& finding : auditWindow(window)) findings << where + QStringLiteral(": ") + finding;
        if (!pictures.isEmpty()) {
            window->grab().save(QStringLiteral("%1/%2-%3x%4.png").arg(pictures, name).arg(window->width()).arg(window->height()));
        }
    }
    if (!picture.isEmpty()) window->grab().save(picture);
    return findings;
}

QStringList auditEveryCheck(QWidget* window, const QString& name, const QString& picture) {
    QStringList findings = auditAtOpeningAndMinimumSize(window, name, picture);
    const QString where = name + QStringLiteral(": ");
    for (const QString& finding : mnemonicClashes(window) + missingMnemonics(window) + columnsPastTheEdge(window)) {
        findings << where + finding;
    }
    if (window->isWindow() && titleBarWidth(window->windowTitle()) > window->width()) {
        findings << where + QStringLiteral("title \"%1\" needs %2 px in the title bar, has %3")
                                .arg(window->windowTitle())
                                .arg(titleBarWidth(window->windowTitle()))
                                .arg(window->width());
    }
    return findings;
}

}  // namespace qv::ui
