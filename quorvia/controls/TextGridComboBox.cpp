// The fixed text table behind the list and the drawing of its rows in columns.
#include "quorvia/controls/TextGridComboBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Room beside a column's widest text.
constexpr int kColumnPadding = 12;
// The last column keeps this distance from the cell before it.
constexpr int kLastColumnGap = 4;

// Keeps no texts or widths of its own: each call reads them from the combo, using the model
// index's row as the table row. List item n must therefore be table row n.
class TextGridDelegate : public QStyledItemDelegate {
public:
    explicit TextGridDelegate(CTextGridComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!index.isValid()) return;
        const bool highlighted =
            option.state.testFlag(QStyle::State_Selected) || option.state.testFlag(QStyle::State_HasFocus);
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, palette.brush(highlighted ? QPalette::Highlight : QPalette::Base));
        painter->setPen(palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
        // The combo measures its columns with its own font, so the rows must be drawn in that font
        // to fit them.
        painter->setFont(m_combo->font());

        const int row = index.row();
        int x = option.rect.left();
        for (int column = 0; column < m_combo->ColumnCount(); ++column) {
            // The last of several columns takes the rest of the row. In a row spanning pixels 0 to
            // 199 with a first column 60 wide, the second starts at 64 and is 199 + 1 - 64 = 136
            // wide. A sole column keeps its measured width.
            const bool last = column > 0 && column + 1 == m_combo->ColumnCount();
            if (last) x += kLastColumnGap;
            const int width = last ? option.rect.right() + 1 - x : m_combo->ColumnWidth(column);
            const QString text = m_combo->CellText(column, row);
            if (!text.isEmpty() && width > 0) {
                // Tab stops count from the cell's own left edge.
                painter->drawText(QRect(x, option.rect.top(), width, option.rect.height()),
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs, text);
            }
            x += width;
        }
        if (highlighted) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.backgroundColor = palette.color(QPalette::Highlight);
            m_combo->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_combo);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        const QFontMetrics metrics(m_combo->font());
        int width = 0;
        for (int column = 0; column < m_combo->ColumnCount(); ++column) {
            width += m_combo->ColumnWidth(column);
            // Must match the gap added in paint: columns of 40 and 100 pixels need 144.
            if (column > 0 && column + 1 == m_combo->ColumnCount()) width += kLastColumnGap;
        }
        return {width, metrics.height() + 2};
    }

private:
    CTextGridComboBox* m_combo;
};

// Tests against the whole table, not the columns shown, so AddItem can store a text in a column
// that is not drawn.
void checkCell(int column, int row) {
    if (column < 0 || column >= CTextGridComboBox::kMaxColumns || row < 0 || row >= CTextGridComboBox::kMaxRows) {
        throw std::out_of_range("CTextGridComboBox: cell (" + std::to_string(column) + ", " + std::to_string(row) +
                                ") is outside the 5 by 300 table");
    }
}

}  // namespace

CTextGridComboBox::CTextGridComboBox(QWidget* parent) : CCodeComboBox(parent) {
    setItemDelegate(new TextGridDelegate(this));
}

// Resetting the last row makes the next AddItem start a new list item, whatever its row. Items,
// texts and widths already there stay.
void CTextGridComboBox::FormatList(int columnCount) {
    if (columnCount < 1 || columnCount > kMaxColumns) {
        throw std::invalid_argument("CTextGridComboBox::FormatList: " + std::to_string(columnCount) +
                                    " columns; the table has 1 to 5");
    }
    m_columnCount = columnCount;
    m_lastRow = -1;
}

void CTextGridComboBox::AddItem(const QString& text, int column, int row) {
    checkCell(column, row);
    // Consecutive calls for one row share one list item: (0, 0), (1, 0), (0, 1) as column and row
    // add two items. The item goes at the end whatever the row number, so a skipped row would make
    // the list draw the wrong texts.
    if (row != m_lastRow) {
        // QComboBox makes the first item added to an empty box current; an existing selection must
        // be left alone.
        const bool noneSelected = currentIndex() < 0;
        addItem(text);
        // Adding an item never chooses it: the owner selects.
        if (noneSelected && currentIndex() >= 0) setCurrentIndex(-1);
    }
    m_texts[column][row] = text;
    m_lastRow = row;
    MeasureText(column, text);
    // Rebuilt on every call, so the row's texts are complete once its last shown column is stored;
    // until then the missing cells are empty.
    QStringList rowTexts;
    for (int each = 0; each < m_columnCount; ++each) rowTexts << m_texts[each][row];
    SetRowTexts(row, rowTexts);
}

void CTextGridComboBox::SetCurSel(int index) { setCurrentIndex(index); }

int CTextGridComboBox::GetDroppedWidth() const { return std::max(view()->minimumWidth(), width()); }

void CTextGridComboBox::SetDroppedWidth(int width) { view()->setMinimumWidth(std::max(0, width)); }

QString CTextGridComboBox::CellText(int column, int row) const {
    if (column < 0 || column >= kMaxColumns || row < 0 || row >= kMaxRows) return {};
    return m_texts[column][row];
}

int CTextGridComboBox::ColumnWidth(int column) const {
    return column >= 0 && column < kMaxColumns ? m_columnWidths[column] : 0;
}

// Widths only grow: a 50-pixel text makes the column 62, and a later 30-pixel one leaves it so.
void CTextGridComboBox::MeasureText(int column, const QString& text) {
    const int width = fontMetrics().horizontalAdvance(text) + kColumnPadding;
    m_columnWidths[column] = std::max(m_columnWidths[column], width);
}

void CTextGridComboBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // Without this reset a smaller font would keep the old, wider columns.
        m_columnWidths.fill(0);
        for (int column = 0; column < kMaxColumns; ++column) {
            for (const QString& text : m_texts[column]) {
                if (!text.isEmpty()) MeasureText(column, text);
            }
        }
    }
    QComboBox::changeEvent(event);
}
