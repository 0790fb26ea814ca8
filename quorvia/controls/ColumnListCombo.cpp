// Rows of column texts drawn side by side; column widths grow as wider texts are added.
#include "quorvia/controls/ColumnListCombo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <stdexcept>

namespace {

// The texts of the second and later columns travel with their item.
constexpr int kRowRole = Qt::UserRole + 100;
// Pixels between a column's widest text and the next column.
constexpr int kColumnGap = 5;

// Puts a row back together in column order: AddRow keeps the first text as the item's display text
// and the rest under kRowRole. An item without kRowRole data yields one text.
QStringList rowTexts(const QModelIndex& index) {
    QStringList texts{index.data(Qt::DisplayRole).toString()};
    texts += index.data(kRowRole).toStringList();
    return texts;
}

// Draws and sizes rows from the combo's current font and column ends, read at each call, so widths
// that MeasureItem has grown apply at the next paint without telling the delegate.
class ColumnListDelegate : public QStyledItemDelegate {
public:
    explicit ColumnListDelegate(CColumnListCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!index.isValid()) return;
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(m_combo->font());

        const QStringList texts = rowTexts(index);
        const QList<int>& ends = m_combo->ColumnEnds();
        // With ends {40, 120, 200}, column 0 spans 0 to 40, column 1 40 to 120, and column 2 runs
        // from 120 to the item's right edge rather than stopping at 200.
        for (int column = 0; column < texts.size(); ++column) {
            const int left = option.rect.left() + (column == 0 ? 0 : ends.value(column - 1));
            // A text reaches to the next column's start; the last one to the item's edge.
            const bool last = column + 1 >= texts.size() || column >= ends.size();
            // QRect::right() is left + width - 1, hence the + 1 to get the edge just past the
            // item.
            const int right = last ? option.rect.right() + 1 : option.rect.left() + ends.value(column);
            if (right <= left) continue;
            painter->drawText(QRect(left, option.rect.top(), right - left, option.rect.height()),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texts[column]);
        }
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            // The qualified assignment copies just the QStyleOption base, including the rectangle
            // and state; backgroundColor belongs to the focus option and is set separately.
            focus.QStyleOption::operator=(option);
            focus.backgroundColor = palette.color(selected ? QPalette::Highlight : QPalette::Base);
            m_combo->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_combo);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        const QFontMetrics metrics(m_combo->font());
        const int width = m_combo->ColumnEnds().isEmpty() ? 0 : m_combo->ColumnEnds().back();
        return {width, metrics.height() + metrics.leading()};
    }

private:
    CColumnListCombo* m_combo;
};

}  // namespace

CColumnListCombo::CColumnListCombo(QWidget* parent) : CCodeComboBox(parent) {
    // setItemDelegate takes no ownership; the delegate is freed as a child of the combo.
    setItemDelegate(new ColumnListDelegate(this));
}

int CColumnListCombo::AddRow(const QStringList& texts) {
    if (texts.isEmpty()) return -1;
    // SetColumnCount also empties the list, so it runs here only while no columns are fixed.
    if (m_columnEnds.isEmpty()) SetColumnCount(static_cast<int>(texts.size()));
    // Checked before addItem, so a throw leaves the rows and the selection as they were.
    if (texts.size() != m_columnEnds.size()) {
        throw std::invalid_argument("CColumnListCombo::AddRow: " + std::to_string(texts.size()) + " texts for " +
                                    std::to_string(m_columnEnds.size()) + " columns");
    }
    // QComboBox makes the first item added to an empty list current, so the state is noted before
    // adding and restored afterwards.
    const bool noneSelected = currentIndex() < 0;
    const int index = count();
    addItem(texts.front());
    setItemData(index, QStringList(texts.mid(1)), kRowRole);
    SetRowTexts(index, texts);
    // Adding an item never chooses it: the owner selects.
    if (noneSelected && currentIndex() >= 0) setCurrentIndex(-1);
    // Must follow the setItemData call, because the texts are read back from the model.
    MeasureItem(index);
    return index;
}

void CColumnListCombo::SetColumnCount(int count) {
    if (count < 0) throw std::invalid_argument("CColumnListCombo::SetColumnCount: negative count");
    ResetContent();
    m_columnEnds = QList<int>(count, 0);
}

// m_columnEnds stays, so later rows must still match the earlier column count unless it was 0.
void CColumnListCombo::ResetContent() { clear(); }

QString CColumnListCombo::GetItemText(int index) const {
    if (index < 0 || index >= count()) return {};
    return itemText(index);
}

int CColumnListCombo::GetDroppedWidth() const { return std::max(view()->minimumWidth(), width()); }

void CColumnListCombo::SetDroppedWidth(int width) { view()->setMinimumWidth(std::max(0, width)); }

// Widens columns to fit one row and never narrows them. With ends {40, 100} the widths are 40 and
// 60; a row measuring 50 and 30, gap included, gives {50, 110}.
void CColumnListCombo::MeasureItem(int index) {
    const QFontMetrics metrics(font());
    const QStringList texts = rowTexts(model()->index(index, modelColumn(), rootModelIndex()));
    int previousOldEnd = 0;
    int total = 0;
    for (int column = 0; column < m_columnEnds.size(); ++column) {
        const int measured = metrics.horizontalAdvance(texts.value(column)) + kColumnGap;
        const int oldWidth = m_columnEnds[column] - previousOldEnd;
        // The old end is saved before the next line overwrites it; the following column needs it
        // to work out its former width.
        previousOldEnd = m_columnEnds[column];
        total += std::max(measured, oldWidth);
        m_columnEnds[column] = total;
    }
    // GetDroppedWidth counts the combo's own width too, so a wide enough box sets no minimum.
    // Otherwise the list gets room for the columns plus a vertical scroll bar.
    if (GetDroppedWidth() < total) {
        SetDroppedWidth(total + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 4);
    }
}

void CColumnListCombo::showPopup() {
    // The owner may be showing the wait cursor; choosing from the list needs the arrow.
    view()->viewport()->setCursor(Qt::ArrowCursor);
    QComboBox::showPopup();
}
