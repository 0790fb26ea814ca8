// A drop-down list over a fixed table of 5 columns by 300 rows of text: list item n shows the
// texts of row n side by side. The screens use two columns, a code and its description; closed,
// the box shows the chosen code with its words.
#pragma once

#include "quorvia/controls/CodeComboBox.h"

#include <QString>
#include <array>

class CTextGridComboBox : public CCodeComboBox {
    Q_OBJECT

public:
    static constexpr int kMaxColumns = 5;
    static constexpr int kMaxRows = 300;

    explicit CTextGridComboBox(QWidget* parent = nullptr);

    // Sets the number of columns shown (1 to 5, else std::invalid_argument) and forgets the
    // last row. Called before the rows are added.
    void FormatList(int columnCount);
    // Stores text at (column, row); a row other than the last one given also adds the text as a
    // new list item at the end. Rows are given in ascending order from 0, column 0 first.
    // std::out_of_range outside the table.
    void AddItem(const QString& text, int column, int row);
    // Selects the item of that row (-1: none).
    void SetCurSel(int index);

    // Width of the dropped list: at least the combo's own width.
    int GetDroppedWidth() const;
    void SetDroppedWidth(int width);

    // The cell's text; "" outside the table.
    QString CellText(int column, int row) const;
    int ColumnCount() const { return m_columnCount; }
    // A column's width in pixels: wide enough for its widest text.
    int ColumnWidth(int column) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void MeasureText(int column, const QString& text);

    std::array<int, kMaxColumns> m_columnWidths{};
    int m_columnCount = 1;
    std::array<std::array<QString, kMaxRows>, kMaxColumns> m_texts;
    int m_lastRow = -1;
};
