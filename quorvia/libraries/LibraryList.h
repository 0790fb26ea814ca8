// The report-view list of the library dialogs: columns with headings, widths, alignments and
// sort kinds, rows of texts with a number each (the row's key), sorting by a heading through
// CListSorter. A model/view list, so 70,000 codes fill at once.
#pragma once

#include <QString>
#include <QTableView>

#include <cstdint>
#include <vector>

class LibraryListModel;

class LibraryList : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString heading;
        int width = 50;
        Qt::Alignment alignment = Qt::AlignLeft;
        int sortKind = 2;
    };
    struct Row {
        std::vector<QString> texts;
        std::int64_t data = 0;
    };

    explicit LibraryList(QWidget* parent = nullptr, bool multiSelect = false);
    void SetColumns(const std::vector<Column>& columns);
    void SetRows(std::vector<Row> rows);
    void Clear() { SetRows({}); }
    int RowCount() const;
    QString Text(int row, int column) const;
    std::int64_t Data(int row) const;
    void RemoveRow(int row);
    // Orders the rows by the column's texts with its sort kind; equal rows keep their places.
    void SortRows(int column, bool ascending);
    // The selected row (the first, for several); -1 when none.
    int SelectedRow() const;
    std::vector<int> SelectedRows() const;
    void SelectRow(int row);

signals:
    void headingClicked(int column);
    // A row became selected.
    void rowSelected(int row);
    void rowDeselected(int row);
    void rowDoubleClicked(int row);

private:
    LibraryListModel* model_;
    std::vector<int> sortKinds_;
};
