// The data-entry combo box for short codes with a description beside them: the dropped list
// shows each row's columns side by side between thin grey lines; the edit part shows one column.
// Closed, the box shows the code it holds with its words.
#pragma once

#include "quorvia/controls/CodeComboBox.h"
#include "quorvia/controls/MultiColumnEdit.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class CMultiColumnComboBox : public CCodeComboBox {
    Q_OBJECT

public:
    explicit CMultiColumnComboBox(QWidget* parent = nullptr);

    // The column whose text becomes each item's string, and the column shown in the edit part
    // (and in the selection field when the item column is hidden). Creates the column tables and
    // a provisional layout that SetColumnWidths replaces. A combo made editable before this call
    // gets its CMultiColumnEdit here. std::invalid_argument unless both columns are below columnCount.
    void FormatList(int columnCount, int itemColumn, int shownColumn);
    // One width in pixels per column, 0 hiding a column; a shown column grows to its longest text
    // (also of rows added later) and the dropped list is made wide enough for them.
    // std::invalid_argument for another number of widths.
    void SetColumnWidths(const QList<int>& widths);
    // One text per column (std::invalid_argument otherwise, or before FormatList). The item
    // column's text is added as the item's string, in order when the combo sorts; returns the
    // new item's index.
    int AddRow(const QStringList& texts);

    // Items are placed in order of their strings (letter case ignored) as they are added.
    void SetSorted(bool sorted) { m_sorted = sorted; }
    bool IsSorted() const { return m_sorted; }

    // The text of the item column of the first row whose shown-column text is exactly text,
    // or text itself when there is none; and the reverse. With the item column shown (as on
    // every screen) both give the text back unchanged.
    QString ItemTextFor(const QString& shownText) const;
    QString ShownTextFor(const QString& itemText) const;
    // The combo's text as the owner reads and writes it: the item column's text, also while the
    // edit part shows another column.
    QString GetWindowText() const;
    void SetWindowText(const QString& text);

    int ColumnCount() const { return static_cast<int>(m_columnWidths.size()); }
    int ItemColumn() const { return m_itemColumn; }
    int ShownColumn() const { return m_shownColumn; }
    const QList<int>& ColumnWidths() const { return m_columnWidths; }
    int ItemHeight() const { return m_itemHeight; }
    // The text of a column of an item; "" for an index or column that does not exist.
    QString ColumnText(int index, int column) const;

    // Width of the dropped list: at least the combo's own width.
    int GetDroppedWidth() const;
    void SetDroppedWidth(int width);

private:
    void KeepShownTexts(int index);
    void ShowChosenItem(int index);
    void WidenColumnsFor(const QStringList& texts);
    void FitDroppedWidth();

    QPointer<CMultiColumnEdit> m_edit;
    int m_itemColumn = 0;
    int m_shownColumn = 0;
    int m_itemHeight = 12;
    QList<int> m_columnWidths;
    bool m_sorted = false;
};
