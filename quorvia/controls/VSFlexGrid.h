// The table of the claim page's service lines and payments, the authorization and payment
// dialogs, the claim templates editor and the physician library: a Qt table that offers the
// grid members those screens call, with rows and columns counted from 0 over the whole grid.
// A fixed (header) row and a fixed column are the table's frozen headers: at most one of each.
// Rows, columns or cells outside the grid are std::out_of_range; values a member does not know,
// std::invalid_argument.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>

class QLineEdit;

class CVSFlexGrid : public QTableView {
    Q_OBJECT

public:
    // Cell settings of GetCell and SetCell.
    static constexpr long kCellText = 0;
    static constexpr long kCellBackColor = 6;     // an OLE colour 0x00BBGGRR; 0 = the default colour
    static constexpr long kCellTextDisplay = 19;  // the text as shown (read only)
    static constexpr long kCellValue = 26;        // the text's numeric value (read only)

    // Starts with one fixed row, one fixed column and no other cells.
    explicit CVSFlexGrid(QWidget* parent = nullptr);
    ~CVSFlexGrid() override;

    long GetRows() const;
    void SetRows(long rows);   // at least the fixed rows
    long GetCols() const;
    void SetCols(long cols);   // at least the fixed columns
    long GetFixedRows() const;
    void SetFixedRows(long rows);   // 0 or 1
    long GetFixedCols() const;
    void SetFixedCols(long cols);   // 0 or 1
    // The first row shown below the fixed row; setting it scrolls.
    long GetTopRow() const;
    void SetTopRow(long row);
    // The current cell.
    long GetRow() const;
    void SetRow(long row);
    long GetCol() const;
    void SetCol(long col);
    QString GetText() const;
    void SetText(const QString& text);
    // The cell under the mouse at its last move or click over the grid; -1 where there is none.
    long GetMouseRow() const;
    long GetMouseCol() const;
    // 0: cells are edited only through StartCellEdit; 1: also by typing; 2: also by mouse.
    long GetEditable() const;
    void SetEditable(long mode);
    void SetEnabled(bool enabled);
    // The text of the open cell editor (the value last given while none is open).
    QString GetTextOption5B() const;
    void SetTextOption5B(const QString& text);
    void SetColAlignment(long col, long alignment);   // 1 left, 4 right
    void SetColWidth(long col, long twips);            // -1: the default width
    // Headings shown above a grid without a fixed row; its rows are still counted from 0. They
    // are shown in place of the fixed row's texts while there is none.
    void SetColHeadings(const QStringList& headings);
    // A row from tab-separated cell texts, filled from column 0; inserted before row, else
    // appended. A fixed row cannot be added or removed.
    void AddItem(const QString& item, std::optional<long> row = std::nullopt);
    void RemoveItem(std::optional<long> row = std::nullopt);   // the last row when not given
    QString GetTextMatrix(long row, long col) const;
    void SetTextMatrix(long row, long col, const QString& text);
    // where: 0 every cell, 1 the cells below and right of the fixed ones; what: 0 texts and cell
    // colours, 1 cell colours, 2 texts.
    void ClearCells(std::optional<long> where = std::nullopt, std::optional<long> what = std::nullopt);
    // Opens the cell editor on the current cell when it is not a fixed one.
    void StartCellEdit();
    // Ends the open cell editor, the one way an edited text reaches its cell: validateEdit is
    // asked first while the editor is still open and nothing has moved; a refusal keeps the
    // editor open with the (possibly changed) text and answers false. Otherwise the editor is
    // closed, the text written to the cell and afterEdit told. Moving the current cell, Enter,
    // Tab and the editor losing the focus all end an edit this way, so no message box of the
    // owner ever runs while the view commits or moves. True when no editor was open.
    bool FinishEdit();
    // Closes the open cell editor without writing its text.
    void CancelEdit();
    // The owner's checks of an edited text (row and column over the whole grid): may change the
    // text; false refuses it.
    std::function<bool(long row, long col, QString& text)> validateEdit;
    // An edit was written to its cell and the editor is closed.
    std::function<void(long row, long col)> afterEdit;
    // function 1 removes every subtotal row. Function 2 adds below each group of rows (rows whose
    // columns matchFrom to groupOn hold the same texts) a row with the sum of column totalOn,
    // formatted with format; groupOn -1 adds one grand total below all rows. The captions
    // ("Total <group>" and "Grand Total" unless given) go in the group column (the first
    // non-fixed column for a grand total) unless totalOnly.
    void Subtotal(long function, std::optional<long> groupOn = std::nullopt, std::optional<long> totalOn = std::nullopt,
                  const QString& format = {}, const QColor& backColor = {}, const QColor& foreColor = {},
                  bool fontBold = false, const QString& caption = {}, std::optional<long> matchFrom = std::nullopt,
                  bool totalOnly = false);
    void SetColOption8A(long col, long value);
    // Makes (row, col) the current cell and selects the range from it to (rowSel, colSel).
    void Select(long row, long col, std::optional<long> rowSel = std::nullopt, std::optional<long> colSel = std::nullopt);
    // Fits the widths of columns col1 to col2 to their texts, plus extraSpace twips; with equal
    // they all get the widest one's width.
    void AutoSize(long col1, std::optional<long> col2 = std::nullopt, bool equal = false, long extraSpace = 0);
    void SetColOption9B(long col, long value);
    // How a column shows numbers: "Currency", or a pattern such as "#,###.##" or "$#,##0.00"
    // (',' groups thousands, '0' a digit always shown, '#' one shown when needed); for a
    // column of data type 7 (dates), "Short Date". Stored texts stay as they are.
    void SetColFormat(long col, const QString& format);
    void SetColDataType(long col, long type);
    // The setting (see kCell...) of the cells from (row1, col1) to (row2, col2); rows and
    // columns left out are the current cell's, row2 and col2 default to row1 and col1.
    // GetCell reads the first cell.
    QVariant GetCell(long setting, std::optional<long> row1 = std::nullopt, std::optional<long> col1 = std::nullopt,
                     std::optional<long> row2 = std::nullopt, std::optional<long> col2 = std::nullopt) const;
    void SetCell(long setting, std::optional<long> row1, std::optional<long> col1, std::optional<long> row2,
                 std::optional<long> col2, const QVariant& value);
    // A value the screens keep per row (2: changed by the user); 0 for a new row.
    long GetRowStatus(long row) const;
    void SetRowStatus(long row, long status);
    // The first row from row (the first non-fixed row when not given) whose cell in col holds
    // item, the whole text or its beginning; -1 when none does.
    long FindRow(const QString& item, std::optional<long> row, long col, bool caseSensitive = true,
                 bool fullMatch = true) const;
    // Puts every row, column and cell setting back to its default (widths, alignments, formats,
    // data types, hidden rows and columns, row statuses, colours, subtotal rows); texts stay.
    void ClearStructure();
    void SetColTextOptionA5(long col, const QString& text);
    // How many rows hold selected cells.
    long GetLongOptionA7() const;
    bool GetRowHidden(long row) const;
    void SetRowHidden(long row, bool hidden);
    void SetColHidden(long col, bool hidden);
    void ShowCell(long row, long col);
    // The open cell editor, nullptr while none is open.
    QLineEdit* GetEditWindow() const;

    // Settings the screens give while setting a grid up. 39 is the row height in twips and 116
    // the most characters the cell editor takes (0: no limit); the others shape the outside
    // grid's look and are kept without effect on this table.
    void SetBoolOption1C(bool value);
    void SetLongOption1E(long value);
    void SetLongOption1F(long value);
    void SetLongOption27(long twips);
    void SetLongOption2D(long value);
    void SetLongOption3C(long value);
    void SetLongOption3D(long value);
    void SetLongOption3E(long value);
    void SetLongOption42(long value);
    void SetLongOption4D(long value);
    void SetLongOption52(long value);
    void SetBoolOption58(bool value);
    void SetLongOption5D(long value);
    void SetLongOption61(long value);
    void SetLongOption63(long value);
    void SetLongOption64(long value);
    void SetLongOption65(long value);
    void SetLongOption6C(long value);
    void SetLongOption6E(long value);
    void SetLongOption6F(long value);
    void SetLongOption74(long maxLength);
    void SetBoolOptionA9(bool value);
    void SetLongOptionB2(long value);
    // What a set-up setting or column setting was last given, by its member number
    // (column settings as GetOption(138, col)); invalid while never set.
    QVariant GetOption(int member, long col = -1) const;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Enter in the cell editor ends the edit (FinishEdit).
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Tab walks the cells and leaves the grid after its last cell (Shift+Tab before its first)
    // instead of wrapping round to the start.
    bool focusNextPrevChild(bool next) override;
    // The view's own commits bypass the owner's checks: edits are written by FinishEdit only.
    void commitData(QWidget* editor) override;

private:
    class Model;
    class Delegate;
    class CurrentGuard;
    friend class Delegate;
    friend class CurrentGuard;

    void CheckRow(long row) const;
    void CheckCol(long col) const;
    QModelIndex ViewIndex(long row, long col) const;   // invalid for a fixed cell
    void ApplyColumn(long col);
    void ApplyRow(long row);
    void ApplyAll();
    void SyncCurrent();
    void SetOption(int member, const QVariant& value);
    // Tab's move: the next (or previous) cell, or the next control once none is left.
    bool tabToCell(bool next);

    Model* m_model;
    long m_row = 0;
    long m_col = 0;
    long m_mouseRow = -1;
    long m_mouseCol = -1;
    long m_editable = 0;
    QString m_editText;
    QPointer<QLineEdit> m_editor;
    QPersistentModelIndex m_editIndex;
    bool m_finishing = false;
    // A refused edit's text stays selected until the next key: a focus change between the box
    // and that key (the window taking the focus back) selects it again.
    bool m_refusedUntouched = false;
    std::map<std::pair<int, long>, QVariant> m_options;
};
