// A drop-down list whose rows show several texts side by side (a code and its description),
// each column as wide as its widest text. It completes nothing and shows no tips. Closed, it
// shows the code it holds with its words.
#pragma once

#include "quorvia/controls/CodeComboBox.h"

#include <QList>
#include <QStringList>

class CColumnListCombo : public CCodeComboBox {
    Q_OBJECT

public:
    explicit CColumnListCombo(QWidget* parent = nullptr);

    // Adds a row at the end: the first text is the item's string, the others are shown beside
    // it. The first row fixes the number of columns. Returns the new item's index, -1 for an
    // empty list of texts; std::invalid_argument (nothing added) for a row whose number of
    // texts differs from the columns'.
    int AddRow(const QStringList& texts);
    // Empties the list and starts count columns of width 0.
    void SetColumnCount(int count);
    // Empties the list and its rows; the columns keep their widths.
    void ResetContent();
    // The item's string; "" for an index that names no item.
    QString GetItemText(int index) const;

    // The right edge of each column, in pixels from the item's left edge.
    const QList<int>& ColumnEnds() const { return m_columnEnds; }
    // Width of the dropped list: at least the combo's own width.
    int GetDroppedWidth() const;
    void SetDroppedWidth(int width);

    void showPopup() override;

private:
    void MeasureItem(int index);

    QList<int> m_columnEnds;
};
