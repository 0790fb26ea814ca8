// Column tables, layout and drawing of the multi-column combo box.
#include "quorvia/controls/MultiColumnComboBox.h"

#include "quorvia/controls/ComboEditPart.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Every column's text of a row travels with its item, so sorting keeps a row together.
constexpr int kColumnsRole = Qt::UserRole + 100;

class MultiColumnDelegate : public QStyledItemDelegate {
public:
    explicit MultiColumnDelegate(CMultiColumnComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool highlighted =
            option.state.testFlag(QStyle::State_Selected) || option.state.testFlag(QStyle::State_HasFocus);
        const bool enabled = m_combo->isEnabled();
        const QPalette palette = m_combo->palette();
        const QColor text = palette.color(highlighted && enabled ? QPalette::HighlightedText : QPalette::Text);
        const QColor background = !enabled     ? palette.color(QPalette::Button)
                                  : highlighted ? palette.color(QPalette::Highlight)
                                                : palette.color(QPalette::Base);
        const QRect& rect = option.rect;
        painter->save();
        painter->fillRect(rect, background);
        if (highlighted) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.backgroundColor = background;
            m_combo->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_combo);
        }
        if (!index.isValid()) {
            painter->restore();
            return;
        }
        const QStringList texts = index.data(kColumnsRole).toStringList();
        const QList<int>& widths = m_combo->ColumnWidths();
        const QPen separator(palette.color(QPalette::Dark), 1);
        if (!highlighted) {
            painter->setPen(separator);
            painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        }
        painter->setFont(m_combo->font());
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        int x = rect.left() + 2;
        for (int column = 0; column < widths.size(); ++column) {
            const int width = widths[column];
            if (width == 0) continue;
            if (column > 1 || (column == 1 && widths[0] != 0)) {
                ++x;
                if (!highlighted) {
                    painter->setPen(separator);
                    painter->drawLine(x, rect.top(), x, rect.bottom());
                }
            }
            painter->setPen(text);
            painter->drawText(QRect(x + 1, rect.top(), std::max(0, width - 1), rect.height()), flags,
                              texts.value(column));
            x += width;
        }
        painter->restore();
    }

    // What the row needs to read whole: a column narrower than its text says so by a wider hint.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const QStringList texts = index.data(kColumnsRole).toStringList();
        const QFontMetrics metrics(m_combo->font());
        const QList<int>& widths = m_combo->ColumnWidths();
        int width = 2;
        for (int column = 0; column < widths.size(); ++column) {
            if (widths[column] != 0) width += std::max(widths[column], metrics.horizontalAdvance(texts.value(column)) + 2) + 1;
        }
        return {width, m_combo->ItemHeight()};
    }

private:
    CMultiColumnComboBox* m_combo;
};

}  // namespace

CMultiColumnComboBox::CMultiColumnComboBox(QWidget* parent) : CCodeComboBox(parent) {
    setItemDelegate(new MultiColumnDelegate(this));
    connect(this, &QComboBox::currentIndexChanged, this, &CMultiColumnComboBox::ShowChosenItem);
}

void CMultiColumnComboBox::FormatList(int columnCount, int itemColumn, int shownColumn) {
    if (columnCount < 1 || itemColumn < 0 || itemColumn >= columnCount || shownColumn < 0 ||
        shownColumn >= columnCount) {
        throw std::invalid_argument("CMultiColumnComboBox::FormatList: item column " + std::to_string(itemColumn) +
                                    " and shown column " + std::to_string(shownColumn) + " must lie below " +
                                    std::to_string(columnCount) + " columns");
    }
    m_itemColumn = itemColumn;
    m_shownColumn = shownColumn;
    const int drop = GetDroppedWidth();
    m_columnWidths = QList<int>(columnCount, std::max(0, drop - 4));
    SetDroppedWidth(6 + columnCount * std::max(0, drop - 3));
    if (isEditable() && qobject_cast<CMultiColumnEdit*>(lineEdit()) == nullptr) {
        const QString typed = currentText();
        m_edit = new CMultiColumnEdit(this);
        setLineEdit(m_edit);
        m_edit->setText(typed);
        qv::controls::AdoptEditPart(*this);
        connect(m_edit, &QLineEdit::textEdited, this, [this] { qv::controls::ClearChoiceKeepingText(*this); });
    }
    m_itemHeight = fontMetrics().height() - 1;
}

void CMultiColumnComboBox::SetColumnWidths(const QList<int>& widths) {
    if (widths.size() != m_columnWidths.size()) {
        throw std::invalid_argument("CMultiColumnComboBox::SetColumnWidths: " + std::to_string(widths.size()) +
                                    " widths for " + std::to_string(m_columnWidths.size()) + " columns");
    }
    if (std::any_of(widths.begin(), widths.end(), [](int width) { return width < 0; })) {
        throw std::invalid_argument("CMultiColumnComboBox::SetColumnWidths: negative width");
    }
    m_columnWidths = widths;
    for (int i = 0; i < count(); ++i) {
        WidenColumnsFor(itemData(i, kColumnsRole).toStringList());
        KeepShownTexts(i);
    }
    FitDroppedWidth();
}

void CMultiColumnComboBox::WidenColumnsFor(const QStringList& texts) {
    const QFontMetrics metrics(font());
    for (int column = 0; column < m_columnWidths.size(); ++column) {
        if (m_columnWidths[column] == 0) continue;
        // The delegate draws a column's text one pixel in from each of its edges.
        m_columnWidths[column] = std::max(m_columnWidths[column], metrics.horizontalAdvance(texts.value(column)) + 2);
    }
}

void CMultiColumnComboBox::FitDroppedWidth() {
    int total = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 6;
    for (int width : m_columnWidths) {
        if (width != 0) total += width + 1;
    }
    SetDroppedWidth(total);
}

int CMultiColumnComboBox::AddRow(const QStringList& texts) {
    if (m_columnWidths.isEmpty()) throw std::invalid_argument("CMultiColumnComboBox::AddRow before FormatList");
    if (texts.size() != m_columnWidths.size()) {
        throw std::invalid_argument("CMultiColumnComboBox::AddRow: " + std::to_string(texts.size()) + " texts for " +
                                    std::to_string(m_columnWidths.size()) + " columns");
    }
    const QString& item = texts[m_itemColumn];
    int index = count();
    if (m_sorted) {
        for (int i = 0; i < count(); ++i) {
            if (QString::compare(itemText(i), item, Qt::CaseInsensitive) > 0) {
                index = i;
                break;
            }
        }
    }
    const bool noneSelected = currentIndex() < 0;
    insertItem(index, item);
    setItemData(index, texts, kColumnsRole);
    KeepShownTexts(index);
    // A shown column grows to its longest text: the dropped list never cuts a description.
    const QList<int> before = m_columnWidths;
    WidenColumnsFor(texts);
    if (m_columnWidths != before) FitDroppedWidth();
    // Adding an item never chooses it: the owner selects.
    if (noneSelected && currentIndex() >= 0) setCurrentIndex(-1);
    return index;
}

QString CMultiColumnComboBox::ColumnText(int index, int column) const {
    if (index < 0 || index >= count()) return {};
    return itemData(index, kColumnsRole).toStringList().value(column);
}

QString CMultiColumnComboBox::ItemTextFor(const QString& shownText) const {
    for (int i = 0; i < count(); ++i) {
        if (ColumnText(i, m_shownColumn) == shownText) return ColumnText(i, m_itemColumn);
    }
    return shownText;
}

QString CMultiColumnComboBox::ShownTextFor(const QString& itemText) const {
    for (int i = 0; i < count(); ++i) {
        if (ColumnText(i, m_itemColumn) == itemText) return ColumnText(i, m_shownColumn);
    }
    return itemText;
}

QString CMultiColumnComboBox::GetWindowText() const {
    if (m_edit != nullptr) return m_edit->GetWindowText();
    return currentText();
}

void CMultiColumnComboBox::SetWindowText(const QString& text) {
    if (m_edit != nullptr) {
        m_edit->SetWindowText(text);
    } else if (lineEdit() != nullptr) {
        setEditText(text);
    } else {
        // A drop-down list shows only its items: the one with that text, or none.
        setCurrentIndex(findText(text, Qt::MatchFixedString));
    }
}

void CMultiColumnComboBox::ShowChosenItem(int index) {
    if (index >= 0 && m_edit != nullptr) m_edit->SetWindowText(itemText(index));
}

int CMultiColumnComboBox::GetDroppedWidth() const { return std::max(view()->minimumWidth(), width()); }

void CMultiColumnComboBox::SetDroppedWidth(int width) { view()->setMinimumWidth(std::max(0, width)); }

// A row's code and words are the texts of its shown columns.
void CMultiColumnComboBox::KeepShownTexts(int index) {
    const QStringList texts = itemData(index, kColumnsRole).toStringList();
    QStringList shown;
    for (int column = 0; column < m_columnWidths.size(); ++column) {
        if (m_columnWidths[column] != 0) shown << texts.value(column);
    }
    SetRowTexts(index, shown);
}
