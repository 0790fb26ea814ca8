// CListViewEnh: what a report-style list needs beyond a plain Qt tree widget: check boxes,
// whole-row selection and grid lines as switches, the check state of an item, columns fitted
// to their contents or hidden, sorting by a clicked column, and selecting a row by a click.
// The sort state is the widget's own (sorting on, its sort column and order), so rows added
// later take their place in it.
#pragma once

#include <QPoint>
#include <QPointer>

#include <QTreeWidget>

class CListViewEnh {
public:
    bool CheckBoxStyle() const { return m_checkBoxStyle; }
    void CheckBoxStyle(bool fValue);
    bool FullRowSelect() const { return m_fullRowSelect; }
    void FullRowSelect(bool fValue);
    bool GridLines() const { return m_gridLines; }
    void GridLines(bool fValue);
    bool Redraw() const { return m_redraw; }
    void Redraw(bool fValue);

    QTreeWidget* ListView() const { return m_listView; }
    void ListView(QTreeWidget* lvwValue);

    // Of the top-level item at intIndex (from 0); false with a message titled "GetCheckState"
    // when there is none.
    bool Checked(int intIndex) const;
    void Checked(int intIndex, bool fValue);

    // Every column as wide as its contents and its heading.
    void AutoSizeColumns();
    void HideColumn(int intColumn);
    // Sorts by the column (from 0): ascending on the first click of an unsorted list, then the
    // direction flips on every click, whichever column is clicked.
    void HandleColumnClick(int column);
    // Selects the row at the height of the mouse pointer (or of `viewportPoint`), wherever in
    // the row the click fell; a click below the last row, or on the selected row, changes nothing.
    void HandleClick();
    void HandleClick(const QPoint& viewportPoint);

private:
    // The bound list, or nullptr after a message titled `member`.
    QTreeWidget* Bound(const char* member) const;
    void ApplyGridLines();

    QPointer<QTreeWidget> m_listView;
    bool m_checkBoxStyle = false;
    bool m_fullRowSelect = false;
    bool m_gridLines = false;
    bool m_redraw = false;
};
