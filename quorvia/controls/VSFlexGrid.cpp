// The grid's cells, rows and columns live in a table model; its fixed row and fixed column are
// shown as the view's own headers, so they stay in place while the cells scroll.
#include "quorvia/controls/VSFlexGrid.h"

#include "platform/types/Currency.h"
#include "platform/types/UserLocale.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Numbers under which settings are kept in m_options. The setters below carry the same number in
// hexadecimal in their names: SetLongOption74 writes option 7 * 16 + 4 = 116.
constexpr int kEditMaxLengthOption = 116;
constexpr int kRowHeightOption = 39;
constexpr int kFocusOption = 45;
constexpr int kColOption8A = 138;
constexpr int kColOption9B = 155;
constexpr int kColTextOptionA5 = 165;
// The column data type for which displayText formats the cell as a date instead of a number.
constexpr long kDateType = 7;

// 1440 twips make an inch, and the 720 added rounds to the nearest pixel: 1000 twips at 96 dpi are
// 96720 / 1440 = 67 pixels.
int twipsToPixels(long twips, int dpi) { return static_cast<int>((twips * dpi + 720) / 1440); }
// Rounds to the nearest twip and gives 0 for an unknown dpi. Whole pixels lose detail: 1000 twips
// become 67 pixels, and those come back as 1005 twips.
long pixelsToTwips(int pixels, int dpi) { return dpi > 0 ? (static_cast<long>(pixels) * 1440 + dpi / 2) / dpi : 0; }

QColor fromOleColor(long value) {
    // 0 stands for "no colour of its own", not for black: the invalid colour makes cellData return
    // nothing, and the view paints its default.
    if (value == 0) return {};
    // Red is in the lowest byte, then green, then blue: 255 is pure red and 16711680 (FF0000 in
    // hexadecimal) is pure blue.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

long toOleColor(const QColor& color) {
    // The counterpart of fromOleColor. A cell without a colour reads as 0, and so does one that
    // was given real black.
    if (!color.isValid()) return 0;
    return static_cast<long>(color.red()) | (static_cast<long>(color.green()) << 8) |
           (static_cast<long>(color.blue()) << 16);
}

std::optional<qv::Currency> numberOf(const QString& text) {
    const QString trimmed = text.trimmed();
    // A blank cell is "no number", not zero, so displayText leaves it blank instead of showing a
    // formatted 0.
    if (trimmed.isEmpty()) return std::nullopt;
    return qv::locale::parseMoney(trimmed.toStdString());
}

// A number pattern: literal text around '#', '0', ',' and '.'.
QString formatPattern(const QString& pattern, qv::Currency value) {
    static const QString kPatternChars = QStringLiteral("#0,.");
    // Finds the span from the first to the last pattern character; what stands before and after it
    // is copied as it is. "$#,##0.00 CR" splits into the prefix "$", the core "#,##0.00" and the
    // suffix " CR".
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (kPatternChars.contains(pattern[i])) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // A pattern without any place for digits is shown as plain text, and the value does not
    // appear.
    if (first < 0) return pattern;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString core = pattern.mid(first, last - first + 1);
    const qsizetype point = core.indexOf(QLatin1Char('.'));
    const QString wholePattern = point < 0 ? core : core.left(point);
    const QString fractionPattern = point < 0 ? QString() : core.mid(point + 1);
    // One comma anywhere before the point turns on grouping by thousands; where it stands does not
    // matter.
    const bool grouped = wholePattern.contains(QLatin1Char(','));
    const int minWhole = static_cast<int>(wholePattern.count(QLatin1Char('0')));
    const int minDecimals = static_cast<int>(fractionPattern.count(QLatin1Char('0')));
    // '0' asks for a decimal place in any case, '#' allows one if it is needed. The limit is 4
    // because the raw value counts ten-thousandths and holds no finer digits.
    const int maxDecimals = std::min<int>(4, minDecimals + static_cast<int>(fractionPattern.count(QLatin1Char('#'))));

    // Rounded half away from zero to the decimals shown.
    std::int64_t step = 1;
    // The size of the last decimal shown, in ten-thousandths: 100 for two decimals, 1 for four,
    // 10000 for none.
    for (int i = maxDecimals; i < 4; ++i) step *= 10;
    const bool negativeInput = value.raw() < 0;
    // The sign is taken off in unsigned arithmetic, because negating the most negative 64-bit
    // value as a signed number would overflow.
    std::uint64_t magnitude = negativeInput ? 0 - static_cast<std::uint64_t>(value.raw()) : static_cast<std::uint64_t>(value.raw());
    // Adding half a step and dividing rounds the magnitude: 12.3456 is 123456, and with two
    // decimals (123456 + 50) / 100 * 100 = 123500, shown as 12.35.
    magnitude = (magnitude + static_cast<std::uint64_t>(step) / 2) / static_cast<std::uint64_t>(step) *
                static_cast<std::uint64_t>(step);
    // A value that rounds to zero loses its minus: -0.004 with two decimals has the magnitude 40,
    // which becomes 0, and "0.00" is shown.
    const bool negative = negativeInput && magnitude != 0;

    // Zero gives the digit "0" even where the pattern has '#' alone, so 0.5 in "#.##" is shown as
    // "0.5".
    QString whole = QString::number(magnitude / 10000);
    while (whole.size() < minWhole) whole.prepend(QLatin1Char('0'));
    if (grouped) {
        // Works from the right, so the places still to come do not shift: 1234567 becomes 1234,567
        // and then 1,234,567. Padding with zeros is done before this, so padded digits are grouped
        // too.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
    }
    // Padded to four digits before the cut, since the remainder has lost its leading zeros: .05 is
    // 500, padded "0500", cut to "05". Trailing zeros then go down to the number of '0' places in
    // the pattern.
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0')).left(maxDecimals);
    while (fraction.size() > minDecimals && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    while (fraction.size() < minDecimals) fraction += QLatin1Char('0');

    QString result = prefix + whole;
    // The point goes together with the last decimal: 12 in "#,##0.##" is shown as "12", not "12.".
    if (!fraction.isEmpty()) result += QLatin1Char('.') + fraction;
    result += suffix;
    // The minus stands before the literal prefix: -5 in "$0.00" gives "-$5.00".
    return negative ? QLatin1Char('-') + result : result;
}

QString formatNumber(const QString& format, qv::Currency value) {
    // The name "Currency", in any case of letters, is left to the user's locale; an empty format
    // gives the value's short text; anything else is read as a pattern.
    if (format.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0) {
        return QString::fromStdString(qv::locale::formatCurrency(value));
    }
    if (format.isEmpty()) return QString::fromStdString(value.toShortText());
    return formatPattern(format, value);
}

}  // namespace

// ---------------------------------------------------------------------------------------
class CVSFlexGrid::Model : public QAbstractTableModel {
public:
    struct Cell {
        QString text;
        // An invalid colour, the default, means that the cell has none and the view's own is used.
        QColor back;
        QColor fore;
        bool bold = false;
    };
    // These records run parallel to the lines of cells. The status is just kept for the owner,
    // while subtotal marks the rows that Subtotal added and can remove again.
    struct Row {
        long status = 0;
        bool hidden = false;
        bool subtotal = false;
    };
    struct Column {
        // -1 asks for the header's default size; 0 or more is a width in twips, turned into pixels
        // by ApplyColumn.
        long widthTwips = -1;
        // 4 is right; any other value, the initial 0 among them, is shown left.
        long alignment = 0;
        QString format;
        long dataType = 0;
        bool hidden = false;
    };

    explicit Model(CVSFlexGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    // Grid coordinates count the fixed row and column, view coordinates do not: with one of each,
    // grid cell (1, 1) is view cell (0, 0). Code that crosses between the two has to add or
    // subtract these counts.
    long fixedRows = 1;
    long fixedCols = 1;
    // Column titles used while there is no fixed row; with a fixed row the titles are the texts of
    // grid row 0.
    QStringList headings;
    // Starts as a single cell that is both fixed row and fixed column. The rule for all changes:
    // cells has as many lines as rows has entries, every line has as many cells as columns has
    // entries, and neither total falls below its fixed count.
    std::vector<std::vector<Cell>> cells{std::vector<Cell>(1)};
    std::vector<Row> rows{Row{}};
    std::vector<Column> columns{Column{}};

    long gridRows() const { return static_cast<long>(rows.size()); }
    long gridCols() const { return static_cast<long>(columns.size()); }
    // This and the accessors below do not check their arguments; the grid's public methods call
    // CheckRow and CheckCol first.
    Cell& cell(long row, long col) { return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
    const Cell& cell(long row, long col) const {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    Row& row(long r) { return rows[static_cast<std::size_t>(r)]; }
    const Row& row(long r) const { return rows[static_cast<std::size_t>(r)]; }
    Column& column(long c) { return columns[static_cast<std::size_t>(c)]; }
    const Column& column(long c) const { return columns[static_cast<std::size_t>(c)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        // The view is told of the scrolling rows alone. A valid parent has no children, as the
        // model is a flat table.
        return parent.isValid() ? 0 : static_cast<int>(gridRows() - fixedRows);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(gridCols() - fixedCols);
    }

    QString displayText(long r, long c) const {
        const Cell& value = cell(r, c);
        const Column& format = column(c);
        // The text of a subtotal row was already formatted by Subtotal, with that call's own
        // format, so the column's format must not be applied over it.
        if (row(r).subtotal || format.format.isEmpty()) return value.text;
        if (format.dataType == kDateType) {
            // "Short Date" is the one date format handled. With any other, or with a text that is
            // no date, the cell shows what is stored.
            if (format.format.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) != 0) return value.text;
            const auto date = qv::locale::parseDateTime(value.text.trimmed().toStdString());
            return date ? QString::fromStdString(qv::locale::formatShortDate(*date)) : value.text;
        }
        // A text that is not a number is shown as it stands, so words in a formatted column stay
        // readable.
        const auto number = numberOf(value.text);
        return number ? formatNumber(format.format, *number) : value.text;
    }

    QVariant cellData(long r, long c, int role) const {
        const Cell& value = cell(r, c);
        switch (role) {
        case Qt::DisplayRole:
            return displayText(r, c);
        case Qt::EditRole:
            // The editor gets the stored text, not the formatted one, so a format that hides
            // decimals does not cut them off when the cell is edited.
            return value.text;
        case Qt::BackgroundRole:
            return value.back.isValid() ? QVariant(value.back) : QVariant();
        case Qt::ForegroundRole:
            return value.fore.isValid() ? QVariant(value.fore) : QVariant();
        case Qt::FontRole:
            if (value.bold) {
                // Built from the grid's present font at each request, so bold cells follow a later
                // change of that font.
                QFont font = m_grid->font();
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment((column(c).alignment == 4 ? Qt::AlignRight : Qt::AlignLeft) |
                                                     Qt::AlignVCenter));
        default:
            return {};
        }
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        return cellData(index.row() + fixedRows, index.column() + fixedCols, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal) {
            if (section + fixedCols >= gridCols()) return {};
            // The headings are counted in grid columns: with one fixed column the first title
            // shown is entry 1. A list that is too short gives an empty title.
            if (fixedRows == 0) return headings.value(static_cast<int>(section + fixedCols));
            return displayText(0, section + fixedCols);
        }
        // Without a fixed column there are no row titles; the range check covers a section beyond
        // the rows the grid has.
        if (fixedCols == 0 || section + fixedRows >= gridRows()) return {};
        return displayText(section + fixedRows, 0);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        // Editable for all cells here; what opens an editor is decided by the edit triggers
        // SetEditable sets.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole) return false;
        // Reached from FinishEdit, after the owner's check. The index is a view index, so the
        // fixed counts are added to find the cell.
        cell(index.row() + fixedRows, index.column() + fixedCols).text = value.toString();
        emit dataChanged(index, index);
        return true;
    }

    // Tells the view that cells of the grid changed, wherever they are shown.
    void cellsChanged(long row1, long col1, long row2, long col2) {
        // One range of grid cells can touch three places in the view. With one fixed row and
        // column, a change of (0,0) to (4,3) announces the column titles 0 to 2, the row titles 0
        // to 3 and the cells (0,0) to (3,2). The max() calls cut the fixed part off the start.
        if (row1 < fixedRows && col2 >= fixedCols) {
            emit headerDataChanged(Qt::Horizontal, static_cast<int>(std::max(col1, fixedCols) - fixedCols),
                                   static_cast<int>(col2 - fixedCols));
        }
        if (col1 < fixedCols && row2 >= fixedRows) {
            emit headerDataChanged(Qt::Vertical, static_cast<int>(std::max(row1, fixedRows) - fixedRows),
                                   static_cast<int>(row2 - fixedRows));
        }
        if (row2 >= fixedRows && col2 >= fixedCols) {
            emit dataChanged(index(static_cast<int>(std::max(row1, fixedRows) - fixedRows),
                                   static_cast<int>(std::max(col1, fixedCols) - fixedCols)),
                             index(static_cast<int>(row2 - fixedRows), static_cast<int>(col2 - fixedCols)));
        }
    }
    void allChanged() {
        if (gridRows() > 0 && gridCols() > 0) cellsChanged(0, 0, gridRows() - 1, gridCols() - 1);
    }

    void insertGridRows(long at, long count) {
        // The place must not lie among the fixed rows, or the view row announced would be
        // negative; SetRows and AddItem see to that. The announcement has to come before the data
        // changes and endInsertRows after both vectors have grown.
        beginInsertRows({}, static_cast<int>(at - fixedRows), static_cast<int>(at - fixedRows + count - 1));
        cells.insert(cells.begin() + at, static_cast<std::size_t>(count), std::vector<Cell>(columns.size()));
        rows.insert(rows.begin() + at, static_cast<std::size_t>(count), Row{});
        endInsertRows();
    }
    // New empty rows, one before each of positions (ascending; gridRows() appends), in one pass
    // with one reset of the views: row by row, a long grid with many groups took quadratic time.
    void insertRowsBefore(const std::vector<long>& positions) {
        beginResetModel();
        std::vector<std::vector<Cell>> newCells;
        std::vector<Row> newRows;
        newCells.reserve(cells.size() + positions.size());
        newRows.reserve(rows.size() + positions.size());
        // Walks the old rows and the positions side by side, putting new rows before the old row
        // they name. Five rows with the positions 3 and 5 get new rows at 3 and 6.
        std::size_t next = 0;
        // Runs one step past the last old row, so that a position equal to gridRows() is still met
        // and its row appended.
        for (long r = 0; r <= gridRows(); ++r) {
            // Equal positions add one row apiece, one after the other. Positions out of ascending
            // order would stop the walk here, and those left behind would not be inserted.
            for (; next < positions.size() && positions[next] == r; ++next) {
                newCells.emplace_back(columns.size());
                newRows.emplace_back();
            }
            if (r < gridRows()) {
                // The old line is moved, not copied; the old vector is replaced as a whole right
                // after the loop.
                newCells.push_back(std::move(cells[static_cast<std::size_t>(r)]));
                newRows.push_back(rows[static_cast<std::size_t>(r)]);
            }
        }
        cells = std::move(newCells);
        rows = std::move(newRows);
        endResetModel();
    }
    void removeGridRows(long at, long count) {
        // The range must lie below the fixed rows and within the grid. Both vectors lose the same
        // rows, which keeps them parallel.
        beginRemoveRows({}, static_cast<int>(at - fixedRows), static_cast<int>(at - fixedRows + count - 1));
        cells.erase(cells.begin() + at, cells.begin() + at + count);
        rows.erase(rows.begin() + at, rows.begin() + at + count);
        endRemoveRows();
    }
    void insertGridCols(long at, long count) {
        beginInsertColumns({}, static_cast<int>(at - fixedCols), static_cast<int>(at - fixedCols + count - 1));
        // Every line, that of the fixed row included, gets the new cells at the same place as the
        // column records.
        for (auto& line : cells) line.insert(line.begin() + at, static_cast<std::size_t>(count), Cell{});
        columns.insert(columns.begin() + at, static_cast<std::size_t>(count), Column{});
        endInsertColumns();
    }
    void removeGridCols(long at, long count) {
        beginRemoveColumns({}, static_cast<int>(at - fixedCols), static_cast<int>(at - fixedCols + count - 1));
        for (auto& line : cells) line.erase(line.begin() + at, line.begin() + at + count);
        columns.erase(columns.begin() + at, columns.begin() + at + count);
        endRemoveColumns();
    }
    void setFixed(long newFixedRows, long newFixedCols) {
        // A reset, because a changed fixed count shifts what every view index means. The view's
        // current cell is lost with it, so the callers run ApplyAll afterwards.
        beginResetModel();
        fixedRows = newFixedRows;
        fixedCols = newFixedCols;
        endResetModel();
    }

private:
    CVSFlexGrid* m_grid;
};

// ---------------------------------------------------------------------------------------
class CVSFlexGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(CVSFlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // An option that was not set converts to 0, which leaves the line edit's own limit in
        // place.
        const long maxLength = m_grid->GetOption(kEditMaxLengthOption).toLongLong();
        if (maxLength > 0) editor->setMaxLength(static_cast<int>(std::min<long>(maxLength, 32767)));
        // From here on the grid counts as being edited: FinishEdit, CurrentGuard and the text
        // getter all go by these two members, and destroyEditor clears them again.
        m_grid->m_editor = editor;
        m_grid->m_editIndex = index;
        m_grid->m_refusedUntouched = false;
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // Kept so that GetTextOption5B can still give the typed text once the editor has gone.
        m_grid->m_editText = static_cast<QLineEdit*>(editor)->text();
        // The editor is deleted later; from now on no editor is open.
        m_grid->m_editor = nullptr;
        m_grid->m_editIndex = QPersistentModelIndex();
        QStyledItemDelegate::destroyEditor(editor, index);
    }

protected:
    // The keys and focus changes that end an edit go to FinishEdit; the base class would commit
    // from the event loop (Enter) or straight away (Tab, focus out), past the owner's checks.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QLineEdit*>(object);
        // Events of an editor that is already closed and just waiting for deletion go to the base
        // class.
        if (editor == nullptr || editor != m_grid->m_editor) return QStyledItemDelegate::eventFilter(object, event);
        // After a refusal the text is selected again whenever the focus comes back, until the
        // first key is pressed; that key then replaces the old text.
        if (event->type() == QEvent::FocusIn && m_grid->m_refusedUntouched) editor->selectAll();
        if (event->type() == QEvent::KeyPress) {
            m_grid->m_refusedUntouched = false;
            const auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Enter:
            case Qt::Key_Return:
                // The editor sees the key first; the grid ends the edit when it arrives there.
                return false;
            case Qt::Key_Tab:
            case Qt::Key_Backtab: {
                // Depending on the system Shift+Tab arrives as Backtab or as Tab with Shift; both
                // go backwards.
                const bool forward = key->key() == Qt::Key_Tab && !key->modifiers().testFlag(Qt::ShiftModifier);
                // The move is made if the edit was accepted; after a refusal the editor stays
                // open. The key is swallowed in both cases, so the base class cannot commit the
                // text itself.
                if (m_grid->FinishEdit()) m_grid->tabToCell(forward);
                return true;
            }
            default:
                break;
            }
        }
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            QWidget* focus = QApplication::focusWidget();
            // A box shown while the edit ends, a popup (the editor's menu), another window taking
            // the focus or the grid itself (which ends the edit as its cell changes) leave the
            // editor as it is.
            if (m_grid->m_finishing || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
                QApplication::activeModalWidget() != nullptr || focus == m_grid ||
                (focus != nullptr && editor->isAncestorOf(focus))) {
                return false;
            }
            // The focus really went elsewhere, so the edit ends here. The event is still passed
            // on, since the line edit needs it for its own state.
            m_grid->FinishEdit();
            return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    CVSFlexGrid* m_grid;
};

// The grid's selection model: the current cell moves only after an open edit has ended, so the
// owner's checks run before anything moves and a refused edit keeps the cell current.
class CVSFlexGrid::CurrentGuard : public QItemSelectionModel {
public:
    CurrentGuard(QAbstractItemModel* model, CVSFlexGrid* grid) : QItemSelectionModel(model, grid), m_grid(grid) {}

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
        // Moving to the very cell being edited is no reason to end the edit, so it takes the plain
        // way below.
        if (m_grid->m_editor != nullptr && m_grid->m_editIndex != index) {
            // Ending the edit may change the grid's rows (the owner shows its lines again).
            const QPersistentModelIndex target = index;
            if (!m_grid->FinishEdit()) return;
            // The owner's handling removed the row that was to become current; the current cell
            // then stays where that handling left it. An index that was invalid from the start is
            // a request for no current cell and goes through.
            if (index.isValid() && !target.isValid()) return;
            QItemSelectionModel::setCurrentIndex(target, command);
            return;
        }
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    CVSFlexGrid* m_grid;
};

// ---------------------------------------------------------------------------------------
CVSFlexGrid::CVSFlexGrid(QWidget* parent) : QTableView(parent), m_model(new Model(this)) {
    setModel(m_model);
    // setModel has just made this plain selection model, and setSelectionModel does not delete the
    // one it replaces, so it is deleted here after the exchange.
    QItemSelectionModel* plain = selectionModel();
    setSelectionModel(new CurrentGuard(m_model, this));
    delete plain;
    setItemDelegate(new Delegate(this));
    // No user action opens an editor until SetEditable is called with 1 or 2.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolls by whole rows, which lets GetTopRow and SetTopRow speak of one row at the top.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The cells and both headers have viewports of their own, so three filters are needed to know
    // the cell under the mouse. Tracking makes moves arrive without a button held.
    for (QWidget* surface : {viewport(), horizontalHeader()->viewport(), verticalHeader()->viewport()}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }
}

CVSFlexGrid::~CVSFlexGrid() = default;

void CVSFlexGrid::CheckRow(long row) const {
    // Fixed rows count as valid here; a method that cannot work on them has to test for that
    // itself.
    if (row < 0 || row >= m_model->gridRows()) {
        throw std::out_of_range("CVSFlexGrid: row " + std::to_string(row) + " is outside the grid's " +
                                std::to_string(m_model->gridRows()) + " rows");
    }
}

void CVSFlexGrid::CheckCol(long col) const {
    if (col < 0 || col >= m_model->gridCols()) {
        throw std::out_of_range("CVSFlexGrid: column " + std::to_string(col) + " is outside the grid's " +
                                std::to_string(m_model->gridCols()) + " columns");
    }
}

QModelIndex CVSFlexGrid::ViewIndex(long row, long col) const {
    // Cells of the fixed row or column have no index in the view. Callers have to expect the
    // invalid index.
    if (row < m_model->fixedRows || col < m_model->fixedCols) return {};
    return m_model->index(static_cast<int>(row - m_model->fixedRows), static_cast<int>(col - m_model->fixedCols));
}

void CVSFlexGrid::ApplyColumn(long col) {
    const Model::Column& column = m_model->column(col);
    // The fixed column is the vertical header, so its width and visibility are set on the header
    // itself.
    if (col < m_model->fixedCols) {
        verticalHeader()->setVisible(!column.hidden);
        if (column.widthTwips >= 0) {
            verticalHeader()->setFixedWidth(twipsToPixels(column.widthTwips, logicalDpiX()));
        } else {
            // Undoes an earlier fixed width; the header then sizes itself again.
            verticalHeader()->setMinimumWidth(0);
            verticalHeader()->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        return;
    }
    const int section = static_cast<int>(col - m_model->fixedCols);
    setColumnHidden(section, column.hidden);
    // A hidden column gets no size now. Its width stays in the model and is applied when
    // SetColHidden shows it again.
    if (!column.hidden) {
        horizontalHeader()->resizeSection(section, column.widthTwips >= 0
                                                       ? twipsToPixels(column.widthTwips, logicalDpiX())
                                                       : horizontalHeader()->defaultSectionSize());
    }
}

void CVSFlexGrid::ApplyRow(long row) {
    const bool hidden = m_model->row(row).hidden;
    if (row < m_model->fixedRows) {
        // Hiding the fixed row hides the column titles as a whole.
        horizontalHeader()->setVisible(!hidden);
    } else {
        setRowHidden(static_cast<int>(row - m_model->fixedRows), hidden);
    }
}

void CVSFlexGrid::ApplyAll() {
    // The headers are set first, because ApplyColumn and ApplyRow below may hide them again for a
    // hidden fixed column or row. Without a fixed row the titles show if SetColHeadings gave any.
    horizontalHeader()->setVisible(m_model->fixedRows > 0 || !m_model->headings.isEmpty());
    verticalHeader()->setVisible(m_model->fixedCols > 0);
    for (long col = 0; col < m_model->gridCols(); ++col) ApplyColumn(col);
    for (long row = 0; row < m_model->gridRows(); ++row) ApplyRow(row);
    SyncCurrent();
}

void CVSFlexGrid::SyncCurrent() {
    // Brings the wanted cell back into the grid after rows or columns went away: row 5 in a grid
    // of 3 rows becomes 2. An empty grid gives 0.
    m_row = std::clamp(m_row, 0L, std::max(0L, m_model->gridRows() - 1));
    m_col = std::clamp(m_col, 0L, std::max(0L, m_model->gridCols() - 1));
    // A fixed cell has no view index, so m_row and m_col can name it while the view keeps its own
    // current cell.
    const QModelIndex index = ViewIndex(m_row, m_col);
    if (index.isValid() && index != currentIndex()) {
        // The call below can end an open edit, and both currentChanged and the owner's handlers
        // may change the members meanwhile; the copies bring back the cell that was asked for.
        const long row = m_row;
        const long col = m_col;
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        if (currentIndex() == index) {
            m_row = row;
            m_col = col;
        } else if (currentIndex().isValid()) {
            // A refused edit kept its cell current.
            m_row = currentIndex().row() + m_model->fixedRows;
            m_col = currentIndex().column() + m_model->fixedCols;
        }
    }
}

void CVSFlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Carries the moves made by keyboard and mouse into m_row and m_col. When the view has no
    // current cell, both keep their last values.
    if (current.isValid()) {
        m_row = current.row() + m_model->fixedRows;
        m_col = current.column() + m_model->fixedCols;
    }
    QTableView::currentChanged(current, previous);
}

long CVSFlexGrid::GetRows() const { return m_model->gridRows(); }

void CVSFlexGrid::SetRows(long rows) {
    if (rows < m_model->fixedRows) {
        throw std::invalid_argument("CVSFlexGrid::SetRows: " + std::to_string(rows) + " rows are fewer than the " +
                                    std::to_string(m_model->fixedRows) + " fixed rows");
    }
    const long now = m_model->gridRows();
    // New rows are empty and come at the end; surplus rows are taken from the end. SyncCurrent
    // then pulls a current row that is gone back to the last one.
    if (rows > now) m_model->insertGridRows(now, rows - now);
    if (rows < now) m_model->removeGridRows(rows, now - rows);
    SyncCurrent();
}

long CVSFlexGrid::GetCols() const { return m_model->gridCols(); }

void CVSFlexGrid::SetCols(long cols) {
    if (cols < m_model->fixedCols) {
        throw std::invalid_argument("CVSFlexGrid::SetCols: " + std::to_string(cols) + " columns are fewer than the " +
                                    std::to_string(m_model->fixedCols) + " fixed columns");
    }
    const long now = m_model->gridCols();
    if (cols > now) {
        m_model->insertGridCols(now, cols - now);
        // Columns just added have no width or visibility set in the view yet, so the model's
        // defaults are applied to them.
        for (long col = now; col < cols; ++col) ApplyColumn(col);
    }
    if (cols < now) m_model->removeGridCols(cols, now - cols);
    SyncCurrent();
}

long CVSFlexGrid::GetFixedRows() const { return m_model->fixedRows; }

void CVSFlexGrid::SetFixedRows(long rows) {
    // All fixed rows are shown by a single header, so more than one cannot be offered.
    if (rows < 0 || rows > 1 || rows > m_model->gridRows()) {
        throw std::invalid_argument("CVSFlexGrid::SetFixedRows: " + std::to_string(rows) +
                                    "; the grid has one header row or none, within its rows");
    }
    // Returning here spares the view a reset when nothing changes.
    if (rows == m_model->fixedRows) return;
    m_model->setFixed(rows, m_model->fixedCols);
    ApplyAll();
}

long CVSFlexGrid::GetFixedCols() const { return m_model->fixedCols; }

void CVSFlexGrid::SetFixedCols(long cols) {
    if (cols < 0 || cols > 1 || cols > m_model->gridCols()) {
        throw std::invalid_argument("CVSFlexGrid::SetFixedCols: " + std::to_string(cols) +
                                    "; the grid has one fixed column or none, within its columns");
    }
    if (cols == m_model->fixedCols) return;
    m_model->setFixed(m_model->fixedRows, cols);
    ApplyAll();
}

long CVSFlexGrid::GetTopRow() const {
    const int row = rowAt(0);
    // rowAt gives -1 when no row lies at the top edge, as in a grid without scrolling rows; the
    // first row after the fixed ones is then reported.
    return row < 0 ? m_model->fixedRows : row + m_model->fixedRows;
}

void CVSFlexGrid::SetTopRow(long row) {
    CheckRow(row);
    // The fixed row is in view at all times, so a request to scroll to it is dropped.
    if (row < m_model->fixedRows) return;
    // Scrolling needs an index of a cell that is shown, so the first column that is not hidden is
    // used. With all of them hidden nothing scrolls.
    for (long col = m_model->fixedCols; col < m_model->gridCols(); ++col) {
        if (!m_model->column(col).hidden) {
            scrollTo(ViewIndex(row, col), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

long CVSFlexGrid::GetRow() const { return m_row; }

void CVSFlexGrid::SetRow(long row) {
    CheckRow(row);
    // The column is kept, and the view follows in SyncCurrent. If the owner refuses an open edit,
    // m_row goes back to the edited cell, so a caller that depends on the move should read it
    // afterwards.
    m_row = row;
    SyncCurrent();
}

long CVSFlexGrid::GetCol() const { return m_col; }

void CVSFlexGrid::SetCol(long col) {
    CheckCol(col);
    m_col = col;
    SyncCurrent();
}

QString CVSFlexGrid::GetText() const { return GetTextMatrix(m_row, m_col); }

void CVSFlexGrid::SetText(const QString& text) { SetTextMatrix(m_row, m_col, text); }

long CVSFlexGrid::GetMouseRow() const { return m_mouseRow; }

long CVSFlexGrid::GetMouseCol() const { return m_mouseCol; }

long CVSFlexGrid::GetEditable() const { return m_editable; }

void CVSFlexGrid::SetEditable(long mode) {
    switch (mode) {
    case 0:
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        break;
    case 1:
        // Mode 1 opens an editor from the keyboard alone; mode 2 adds the double click and the
        // click on the selected cell.
        setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        break;
    case 2:
        setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
        break;
    default:
        throw std::invalid_argument("CVSFlexGrid::SetEditable: " + std::to_string(mode) + " is not 0, 1 or 2");
    }
    // Reached for a known mode only: a wrong one has thrown above, with both the mode and the
    // triggers unchanged.
    m_editable = mode;
}

void CVSFlexGrid::SetEnabled(bool enabled) { setEnabled(enabled); }

// While an editor is open this is its live text, otherwise the text of the last editor closed or
// the last one set here.
QString CVSFlexGrid::GetTextOption5B() const { return m_editor != nullptr ? m_editor->text() : m_editText; }

void CVSFlexGrid::SetTextOption5B(const QString& text) {
    m_editText = text;
    if (m_editor != nullptr) m_editor->setText(text);
}

void CVSFlexGrid::SetColAlignment(long col, long alignment) {
    CheckCol(col);
    if (alignment != 1 && alignment != 4) {
        throw std::invalid_argument("CVSFlexGrid::SetColAlignment: " + std::to_string(alignment) +
                                    " is neither 1 (left) nor 4 (right)");
    }
    m_model->column(col).alignment = alignment;
    m_model->cellsChanged(0, col, m_model->gridRows() - 1, col);
}

void CVSFlexGrid::SetColHeadings(const QStringList& headings) {
    m_model->headings = headings;
    // The last section is kept at 0 or more, for a grid that has no column besides the fixed one.
    emit m_model->headerDataChanged(Qt::Horizontal, 0, std::max(0, static_cast<int>(m_model->gridCols() - m_model->fixedCols) - 1));
    // Needed because the titles alone can make the header visible when there is no fixed row.
    ApplyAll();
}

void CVSFlexGrid::SetColWidth(long col, long twips) {
    CheckCol(col);
    // -1 is allowed and brings the default width back.
    if (twips < -1) throw std::invalid_argument("CVSFlexGrid::SetColWidth: negative width");
    m_model->column(col).widthTwips = twips;
    ApplyColumn(col);
}

void CVSFlexGrid::AddItem(const QString& item, std::optional<long> row) {
    const long at = row.value_or(m_model->gridRows());
    // The place after the last row is valid and appends; a place among the fixed rows is not.
    if (at < m_model->fixedRows || at > m_model->gridRows()) {
        throw std::out_of_range("CVSFlexGrid::AddItem: row " + std::to_string(at) + " is not a place for a new row");
    }
    m_model->insertGridRows(at, 1);
    const QStringList texts = item.split(QLatin1Char('\t'));
    // The item's texts are separated by tabs. Texts beyond the last column are dropped, and
    // columns without a text stay empty: three texts in a grid of two columns fill two cells.
    const long filled = std::min<long>(static_cast<long>(texts.size()), m_model->gridCols());
    for (long col = 0; col < filled; ++col) m_model->cell(at, col).text = texts[col];
    if (filled > 0) m_model->cellsChanged(at, 0, at, filled - 1);
    // A row put in at or above the current one pushes it down by one, and the current row goes
    // with its content. A current fixed row stays.
    if (at <= m_row && m_row >= m_model->fixedRows) ++m_row;
    SyncCurrent();
}

void CVSFlexGrid::RemoveItem(std::optional<long> row) {
    // Without a row the last one goes. If just the fixed row is left, the next test but one
    // refuses it.
    const long at = row.value_or(m_model->gridRows() - 1);
    CheckRow(at);
    if (at < m_model->fixedRows) throw std::out_of_range("CVSFlexGrid::RemoveItem: a fixed row cannot be removed");
    m_model->removeGridRows(at, 1);
    // A current row below the removed one moves up with its content; SyncCurrent handles the case
    // where the last row went.
    if (at < m_row) --m_row;
    SyncCurrent();
}

QString CVSFlexGrid::GetTextMatrix(long row, long col) const {
    CheckRow(row);
    CheckCol(col);
    // The stored text, without the column's format; GetCell with kCellTextDisplay gives the text
    // as shown.
    return m_model->cell(row, col).text;
}

void CVSFlexGrid::SetTextMatrix(long row, long col, const QString& text) {
    CheckRow(row);
    CheckCol(col);
    m_model->cell(row, col).text = text;
    m_model->cellsChanged(row, col, row, col);
}

void CVSFlexGrid::ClearCells(std::optional<long> where, std::optional<long> what) {
    const long area = where.value_or(0);
    const long part = what.value_or(0);
    if (area < 0 || area > 1 || part < 0 || part > 2) {
        throw std::invalid_argument("CVSFlexGrid::ClearCells: where " + std::to_string(area) + ", what " +
                                    std::to_string(part));
    }
    // Where: 0 takes the whole grid, 1 leaves out the fixed row and column.
    const long firstRow = area == 1 ? m_model->fixedRows : 0;
    const long firstCol = area == 1 ? m_model->fixedCols : 0;
    for (long row = firstRow; row < m_model->gridRows(); ++row) {
        for (long col = firstCol; col < m_model->gridCols(); ++col) {
            Model::Cell& cell = m_model->cell(row, col);
            // What: 0 clears text and formatting, 1 formatting alone, 2 text alone. The settings
            // of rows and columns are not touched in any case.
            if (part != 1) cell.text.clear();
            if (part != 2) cell = Model::Cell{cell.text, {}, {}, false};
        }
    }
    m_model->allChanged();
}

void CVSFlexGrid::StartCellEdit() {
    const QModelIndex index = ViewIndex(m_row, m_col);
    if (!index.isValid()) return;
    SyncCurrent();
    // Opens the editor whatever the edit triggers are, so it works in mode 0 too. A fixed cell has
    // returned above, as the view has no cell to edit there.
    edit(index);
}

bool CVSFlexGrid::FinishEdit() {
    // No edit is open, so nothing stands in the way of what the caller wants to do next.
    if (m_editor == nullptr) return true;
    // Asked again while the owner's check of this edit runs (its box takes the focus): not yet.
    if (m_finishing) return false;
    // The owner's check may run for long, show a box or rebuild the rows. The guarded pointer and
    // the persistent index tell afterwards whether the editor and the cell still exist.
    const QPointer<QLineEdit> editor = m_editor;
    const QPersistentModelIndex index = m_editIndex;
    const long row = index.row() + m_model->fixedRows;
    const long col = index.column() + m_model->fixedCols;
    QString text = editor->text();
    // Typing went to the grid: a message box the owner's check shows takes the focus away, and the
    // editor may be gone when the window has it again.
    QWidget* focus = QApplication::focusWidget();
    const bool typing = focus == this || (focus != nullptr && isAncestorOf(focus));
    m_finishing = true;
    // Without a check installed the edit is accepted. The row and column handed over are grid
    // coordinates.
    const bool accepted = !validateEdit || validateEdit(row, col, text);
    // Refused, or the editor or its cell disappeared during the check: nothing is written to the
    // model.
    if (!accepted || editor == nullptr || !index.isValid()) {
        m_finishing = false;
        if (editor != nullptr && editor == m_editor) {
            // The refused text stays, selected: what is typed next replaces it, Del clears it.
            editor->setText(text);
            editor->selectAll();
            // Makes the delegate select the text again if a message box takes the focus away and
            // gives it back.
            m_refusedUntouched = true;
            if (isVisible()) editor->setFocus();
        }
        // True when the owner accepted but the cell has gone: the edit is over, and the caller may
        // go on.
        return accepted;
    }
    // The editor is closed before the text is stored, so m_editor is already null when the model
    // reports the change. m_finishing is still set, which makes the delegate ignore the focus
    // change that closing causes.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_model->setData(index, text, Qt::EditRole);
    // Cleared before afterEdit is called, so that the owner can open and finish another edit from
    // there.
    m_finishing = false;
    if (afterEdit) afterEdit(row, col);
    // The focus comes back to the grid if it was there before the check; had the user gone to
    // another control, it stays in that one.
    if (typing && isVisible() && isEnabled()) setFocus();
    return true;
}

void CVSFlexGrid::CancelEdit() {
    // Drops the text without asking the owner. During FinishEdit it does nothing, because the
    // check that is running still works with this editor.
    if (m_editor != nullptr && !m_finishing) closeEditor(m_editor, QAbstractItemDelegate::RevertModelCache);
}

void CVSFlexGrid::commitData(QWidget* editor) {
    // The view's own ways of committing the open editor end here: its text reaches the model
    // through FinishEdit or not at all, so the owner's check cannot be passed by.
    if (editor != nullptr && editor == m_editor) return;
    QTableView::commitData(editor);
}

void CVSFlexGrid::keyPressEvent(QKeyEvent* event) {
    // Enter ends the edit and is used up even if the text is refused.
    if (m_editor != nullptr && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        FinishEdit();
        event->accept();
        return;
    }
    // A click on the current cell opens its editor a double-click time later; until then the view
    // refuses to edit and takes a typed key for a search, so the first character typed after the
    // click was lost. The typing wins: the waiting edit is stopped (an edit asked for by a current
    // cell change does that and opens nothing here), and the key opens the editor.
    const QString typed = event->text();
    if (m_editor == nullptr && !typed.isEmpty() && typed.front().isPrint() &&
        editTriggers().testFlag(QAbstractItemView::AnyKeyPressed) &&
        !editTriggers().testFlag(QAbstractItemView::CurrentChanged)) {
        edit(currentIndex(), QAbstractItemView::CurrentChanged, nullptr);
    }
    QTableView::keyPressEvent(event);
}

bool CVSFlexGrid::focusNextPrevChild(bool next) {
    // Called for Tab and Shift+Tab. When Tab is not meant to move between cells, or the grid is
    // hidden or disabled, the view's own handling applies.
    if (!tabKeyNavigation() || !isVisible() || !isEnabled()) return QTableView::focusNextPrevChild(next);
    return tabToCell(next);
}

bool CVSFlexGrid::tabToCell(bool next) {
    const QModelIndex current = currentIndex();
    const QModelIndex moved = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    // The view's own move wraps round from the last cell to the first and back.
    const bool wrapped = !current.isValid() || !moved.isValid() || (next ? !(current < moved) : !(moved < current));
    // At either end the focus leaves the grid for the neighbouring control. An index that did not
    // get larger going forward, or smaller going back, is the sign of wrapping.
    if (wrapped) return QWidget::focusNextPrevChild(next);
    // Goes through CurrentGuard, so an edit still open is ended or refused first.
    setCurrentIndex(moved);
    return true;
}

void CVSFlexGrid::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    // A click on the edited cell itself (or one the refused edit kept from moving) gives the
    // editor its focus back.
    if (m_editor != nullptr && currentIndex() == QModelIndex(m_editIndex)) m_editor->setFocus();
}

void CVSFlexGrid::Subtotal(long function, std::optional<long> groupOn, std::optional<long> totalOn,
                           const QString& format, const QColor& backColor, const QColor& foreColor, bool fontBold,
                           const QString& caption, std::optional<long> matchFrom, bool totalOnly) {
    if (function == 1) {
        // From the bottom up, so that a removal does not shift the rows still to be looked at.
        // RemoveItem also keeps the current row with its content.
        for (long row = m_model->gridRows() - 1; row >= m_model->fixedRows; --row) {
            if (m_model->row(row).subtotal) RemoveItem(row);
        }
        return;
    }
    if (function != 2) {
        throw std::invalid_argument("CVSFlexGrid::Subtotal: function " + std::to_string(function) +
                                    " is neither 1 (clear) nor 2 (sum)");
    }
    if (!totalOn) throw std::invalid_argument("CVSFlexGrid::Subtotal: no column to total");
    CheckCol(*totalOn);
    // -1, also taken when no column is given, asks for one grand total instead of totals by group.
    const long group = groupOn.value_or(-1);
    const long from = matchFrom.value_or(0);
    if (group != -1) {
        CheckCol(group);
        CheckCol(from);
    }

    // One entry for each subtotal row to be added. All are gathered first, in the numbering before
    // the insertion, and put in together afterwards.
    struct Total {
        long after;   // the last row of the group
        qv::Currency sum;
        QString label;
    };
    std::vector<Total> totals;
    auto key = [&](long row) {
        QStringList parts;
        // All columns from the first to be matched up to the group column count, so the same group
        // text under a different outer value starts a new group. If the first lies right of the
        // group column, the key is empty and all rows form one group.
        for (long col = from; col <= group; ++col) parts << m_model->cell(row, col).text;
        return parts;
    };
    QStringList currentKey;
    for (long row = m_model->fixedRows; row < m_model->gridRows(); ++row) {
        const Model::Row& info = m_model->row(row);
        // Hidden rows are deleted entries on every screen: they count for nothing.
        if (info.subtotal || info.hidden) continue;
        // A blank or unreadable cell adds zero, but its row still belongs to the group.
        const qv::Currency value = numberOf(m_model->cell(row, *totalOn).text).value_or(qv::Currency());
        if (group == -1) {
            // Made at the first row that counts, so a grid without such rows gets no total row.
            if (totals.empty()) totals.push_back({row, {}, caption.isEmpty() ? QStringLiteral("Grand Total") : caption});
        } else {
            const QStringList rowKey = key(row);
            // Just neighbouring rows are joined: the group texts A, B, A give three totals. The
            // grid has to be sorted for one total per group.
            if (totals.empty() || rowKey != currentKey) {
                const QString groupText = m_model->cell(row, group).text;
                totals.push_back({row, {}, caption.isEmpty() ? QStringLiteral("Total ") + groupText : caption});
                currentKey = rowKey;
            }
        }
        // Moves on with each row counted, so the subtotal comes right below the last of them.
        totals.back().after = row;
        totals.back().sum += value;
    }

    // The caption of a grand total goes in the first scrolling column, or in the last column if
    // all are fixed.
    const long captionCol = group == -1 ? std::min(m_model->fixedCols, m_model->gridCols() - 1) : group;
    // A grand total closes the whole grid, below any earlier subtotal rows.
    std::vector<long> positions;
    positions.reserve(totals.size());
    // With group A in rows 1 and 2 and group B in 3 and 4, the positions are 3 and 5, still in the
    // old numbering.
    for (const Total& total : totals) positions.push_back(group == -1 ? m_model->gridRows() : total.after + 1);
    m_model->insertRowsBefore(positions);
    long shiftCurrent = 0;
    for (std::size_t k = 0; k < totals.size(); ++k) {
        // The k rows put in before this one have pushed it down by as many: the positions 3 and 5
        // become the rows 3 and 6.
        const long at = positions[k] + static_cast<long>(k);
        // m_row is still in the old numbering, as the positions are, so every row put in at or
        // above it counts one step down.
        if (positions[k] <= m_row && m_row >= m_model->fixedRows) ++shiftCurrent;
        m_model->row(at).subtotal = true;
        for (long col = 0; col < m_model->gridCols(); ++col) {
            Model::Cell& cell = m_model->cell(at, col);
            cell.back = backColor;
            cell.fore = foreColor;
            cell.bold = fontBold;
        }
        if (!totalOnly && captionCol >= 0) m_model->cell(at, captionCol).text = totals[k].label;
        // Written after the caption, so the sum wins if both fall in the same column. It is
        // formatted here for good, since displayText shows subtotal rows as they are.
        m_model->cell(at, *totalOn).text = formatNumber(format, totals[k].sum);
    }
    // Set before ApplyAll: the insertion reset the view, and the SyncCurrent at its end makes this
    // row current again.
    m_row += shiftCurrent;
    ApplyAll();
}

void CVSFlexGrid::SetColOption8A(long col, long value) {
    CheckCol(col);
    // Options of a column are kept under the pair of option and column. This one is stored and has
    // no effect on the view here.
    m_options[{kColOption8A, col}] = QVariant::fromValue<qlonglong>(value);
}

void CVSFlexGrid::Select(long row, long col, std::optional<long> rowSel, std::optional<long> colSel) {
    CheckRow(row);
    CheckCol(col);
    const long endRow = rowSel.value_or(row);
    const long endCol = colSel.value_or(col);
    // Both corners are checked before anything moves, so a wrong one leaves the current cell and
    // the selection as they were.
    CheckRow(endRow);
    CheckCol(endCol);
    m_row = row;
    m_col = col;
    SyncCurrent();
    if (m_row != row || m_col != col) return;   // a refused edit kept its cell
    // The part of the range in the fixed row or column cannot be selected: with one of each, (0,0)
    // to (3,2) selects the rows 1 to 3 and the columns 1 and 2. The corners may come in any order.
    const long top = std::max(std::min(row, endRow), m_model->fixedRows);
    const long bottom = std::max(row, endRow);
    const long left = std::max(std::min(col, endCol), m_model->fixedCols);
    const long right = std::max(col, endCol);
    selectionModel()->clearSelection();
    // A range that lies wholly in the fixed part leaves nothing selected.
    if (top <= bottom && left <= right) {
        selectionModel()->select(QItemSelection(ViewIndex(top, left), ViewIndex(bottom, right)),
                                 QItemSelectionModel::Select);
    }
}

void CVSFlexGrid::AutoSize(long col1, std::optional<long> col2, bool equal, long extraSpace) {
    const long last = col2.value_or(col1);
    CheckCol(col1);
    CheckCol(last);
    const long first = std::min(col1, last);
    const long end = std::max(col1, last);
    const int extra = twipsToPixels(extraSpace, logicalDpiX());
    // All columns are measured before any is resized, because an equal width needs the widest
    // first.
    std::vector<std::pair<long, int>> widths;
    for (long col = first; col <= end; ++col) {
        int width = 0;
        if (col < m_model->fixedCols) {
            width = verticalHeader()->sizeHint().width();
        } else {
            const int section = static_cast<int>(col - m_model->fixedCols);
            // The wider of cells and title counts, so neither is cut off.
            width = std::max(sizeHintForColumn(section), horizontalHeader()->sectionSizeHint(section));
        }
        widths.emplace_back(col, width + extra);
    }
    if (equal && !widths.empty()) {
        const int widest = std::max_element(widths.begin(), widths.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                           })->second;
        for (auto& entry : widths) entry.second = widest;
    }
    for (const auto& [col, width] : widths) {
        // The width is kept in twips like one that was set, so that it survives a later ApplyAll:
        // 67 pixels at 96 dpi become 1005 twips, which ApplyColumn turns back into 67.
        m_model->column(col).widthTwips = pixelsToTwips(width, logicalDpiX());
        ApplyColumn(col);
    }
}

void CVSFlexGrid::SetColOption9B(long col, long value) {
    CheckCol(col);
    m_options[{kColOption9B, col}] = QVariant::fromValue<qlonglong>(value);
}

void CVSFlexGrid::SetColFormat(long col, const QString& format) {
    CheckCol(col);
    m_model->column(col).format = format;
    // A format changes just what is shown; the stored texts stay, so a repaint of the column is
    // enough.
    m_model->cellsChanged(0, col, m_model->gridRows() - 1, col);
}

void CVSFlexGrid::SetColDataType(long col, long type) {
    CheckCol(col);
    m_model->column(col).dataType = type;
    m_model->cellsChanged(0, col, m_model->gridRows() - 1, col);
}

QVariant CVSFlexGrid::GetCell(long setting, std::optional<long> row1, std::optional<long> col1, std::optional<long>,
                              std::optional<long>) const {
    // Without a row or column the current cell is read. The two last arguments are not used.
    const long row = row1.value_or(m_row);
    const long col = col1.value_or(m_col);
    CheckRow(row);
    CheckCol(col);
    const Model::Cell& cell = m_model->cell(row, col);
    switch (setting) {
    case kCellText:
        return cell.text;
    case kCellBackColor:
        // 0 if the cell has no colour of its own.
        return QVariant::fromValue<qlonglong>(toOleColor(cell.back));
    case kCellTextDisplay:
        return m_model->displayText(row, col);
    case kCellValue: {
        const auto number = numberOf(cell.text);
        // A blank or unreadable text reads as 0.0; elsewhere the raw value is divided by its
        // scale.
        return number ? static_cast<double>(number->raw()) / qv::Currency::Scale : 0.0;
    }
    default:
        throw std::invalid_argument("CVSFlexGrid::GetCell: setting " + std::to_string(setting) + " is not known");
    }
}

void CVSFlexGrid::SetCell(long setting, std::optional<long> row1, std::optional<long> col1, std::optional<long> row2,
                          std::optional<long> col2, const QVariant& value) {
    const long firstRow = row1.value_or(m_row);
    const long firstCol = col1.value_or(m_col);
    // A missing end means the start, not the current cell, so giving one cell changes just that
    // one.
    const long lastRow = row2.value_or(firstRow);
    const long lastCol = col2.value_or(firstCol);
    CheckRow(firstRow);
    CheckCol(firstCol);
    CheckRow(lastRow);
    CheckCol(lastCol);
    // Checked before the loop, so an unknown setting changes no cell.
    if (setting != kCellText && setting != kCellBackColor) {
        throw std::invalid_argument("CVSFlexGrid::SetCell: setting " + std::to_string(setting) + " cannot be set");
    }
    const long top = std::min(firstRow, lastRow);
    const long bottom = std::max(firstRow, lastRow);
    const long left = std::min(firstCol, lastCol);
    const long right = std::max(firstCol, lastCol);
    for (long row = top; row <= bottom; ++row) {
        for (long col = left; col <= right; ++col) {
            Model::Cell& cell = m_model->cell(row, col);
            if (setting == kCellText) {
                cell.text = value.toString();
            } else {
                // The value 0 takes the colour away and gives the cell back to the view's default.
                cell.back = fromOleColor(static_cast<long>(value.toLongLong()));
            }
        }
    }
    m_model->cellsChanged(top, left, bottom, right);
}

long CVSFlexGrid::GetRowStatus(long row) const {
    CheckRow(row);
    return m_model->row(row).status;
}

void CVSFlexGrid::SetRowStatus(long row, long status) {
    CheckRow(row);
    // Just kept for the owner; nothing shown depends on it, so the view is not told.
    m_model->row(row).status = status;
}

long CVSFlexGrid::FindRow(const QString& item, std::optional<long> row, long col, bool caseSensitive,
                          bool fullMatch) const {
    CheckCol(col);
    // Starts below the fixed row unless a row is given; 0 searches the fixed row too. A start past
    // the end finds nothing and gives -1.
    const long start = row.value_or(m_model->fixedRows);
    if (start < 0) throw std::out_of_range("CVSFlexGrid::FindRow: negative start row");
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (long r = start; r < m_model->gridRows(); ++r) {
        // Compares the stored text, not the formatted one, and takes hidden and subtotal rows
        // along.
        const QString& text = m_model->cell(r, col).text;
        // Without a full match the beginning is enough: "12" finds "125". An empty item then
        // matches the first row looked at.
        const bool match = fullMatch ? text.compare(item, sensitivity) == 0 : text.startsWith(item, sensitivity);
        if (match) return r;
    }
    return -1;
}

void CVSFlexGrid::ClearStructure() {
    // Must come first: the rows are reset below, and without their mark the subtotal rows would
    // stay behind as ordinary ones.
    Subtotal(1);
    for (auto& line : m_model->cells) {
        // The texts stay; colours and bold go.
        for (Model::Cell& cell : line) cell = Model::Cell{cell.text, {}, {}, false};
    }
    // Takes the status and the hidden mark from the rows, so hidden rows show again once ApplyAll
    // has run.
    for (Model::Row& row : m_model->rows) row = Model::Row{};
    for (Model::Column& column : m_model->columns) column = Model::Column{};
    for (auto it = m_options.begin(); it != m_options.end();) {
        // Options of a column go, those of the whole grid, kept under column -1, stay. erase gives
        // the next entry, since the erased iterator can no longer be advanced.
        it = it->first.second >= 0 ? m_options.erase(it) : std::next(it);
    }
    m_model->allChanged();
    ApplyAll();
}

void CVSFlexGrid::SetColTextOptionA5(long col, const QString& text) {
    CheckCol(col);
    m_options[{kColTextOptionA5, col}] = text;
}

long CVSFlexGrid::GetLongOptionA7() const {
    // The selection lists cells, so a row appears once for each selected column: 3 rows by 2
    // columns are 6 cells but count as 3.
    QSet<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.insert(index.row());
    return static_cast<long>(rows.size());
}

bool CVSFlexGrid::GetRowHidden(long row) const {
    CheckRow(row);
    return m_model->row(row).hidden;
}

void CVSFlexGrid::SetRowHidden(long row, bool hidden) {
    CheckRow(row);
    // Kept in the model as well as in the view, because Subtotal leaves hidden rows out and
    // ApplyAll needs the mark after a reset.
    m_model->row(row).hidden = hidden;
    ApplyRow(row);
}

void CVSFlexGrid::SetColHidden(long col, bool hidden) {
    CheckCol(col);
    m_model->column(col).hidden = hidden;
    ApplyColumn(col);
}

void CVSFlexGrid::ShowCell(long row, long col) {
    CheckRow(row);
    CheckCol(col);
    const QModelIndex index = ViewIndex(row, col);
    // Fixed cells have no index and nothing to scroll to.
    if (index.isValid()) scrollTo(index);
}

QLineEdit* CVSFlexGrid::GetEditWindow() const { return m_editor; }

// Column -1 marks an option of the whole grid; real columns start at 0, so the two kinds cannot
// meet in the map.
void CVSFlexGrid::SetOption(int member, const QVariant& value) { m_options[{member, -1}] = value; }

QVariant CVSFlexGrid::GetOption(int member, long col) const {
    const auto found = m_options.find({member, col});
    // An option that was not set gives an invalid QVariant, which converts to 0 or false.
    return found == m_options.end() ? QVariant() : found->second;
}

// This setter and the plain ones after it just store their value under the number in their name;
// the view does not change. Those with a body of several lines do more.
void CVSFlexGrid::SetBoolOption1C(bool value) { SetOption(28, value); }
void CVSFlexGrid::SetLongOption1E(long value) { SetOption(30, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption1F(long value) { SetOption(31, QVariant::fromValue<qlonglong>(value)); }

void CVSFlexGrid::SetLongOption27(long twips) {
    if (twips < 0) throw std::invalid_argument("CVSFlexGrid::SetLongOption27: negative row height");
    SetOption(kRowHeightOption, QVariant::fromValue<qlonglong>(twips));
    const int pixels = twipsToPixels(twips, logicalDpiY());
    // The header's smallest allowed size is lowered first, so that a low row can be asked for: 240
    // twips at 96 dpi are 16 pixels.
    if (pixels < verticalHeader()->minimumSectionSize()) verticalHeader()->setMinimumSectionSize(pixels);
    verticalHeader()->setDefaultSectionSize(pixels);
}

void CVSFlexGrid::SetLongOption2D(long value) { SetOption(kFocusOption, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption3C(long value) { SetOption(60, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption3D(long value) { SetOption(61, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption3E(long value) { SetOption(62, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption42(long value) { SetOption(66, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption4D(long value) { SetOption(77, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption52(long value) { SetOption(82, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetBoolOption58(bool value) { SetOption(88, value); }
void CVSFlexGrid::SetLongOption5D(long value) { SetOption(93, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption61(long value) { SetOption(97, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption63(long value) { SetOption(99, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption64(long value) { SetOption(100, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption65(long value) { SetOption(101, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption6C(long value) { SetOption(108, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption6E(long value) { SetOption(110, QVariant::fromValue<qlonglong>(value)); }
void CVSFlexGrid::SetLongOption6F(long value) { SetOption(111, QVariant::fromValue<qlonglong>(value)); }

void CVSFlexGrid::SetLongOption74(long maxLength) {
    if (maxLength < 0) throw std::invalid_argument("CVSFlexGrid::SetLongOption74: negative length");
    SetOption(kEditMaxLengthOption, QVariant::fromValue<qlonglong>(maxLength));
    // An editor that is already open takes the new limit at once; 0 gives it back 32767, the usual
    // limit of a line edit.
    if (m_editor != nullptr) m_editor->setMaxLength(maxLength > 0 ? static_cast<int>(std::min<long>(maxLength, 32767)) : 32767);
}

void CVSFlexGrid::SetBoolOptionA9(bool value) { SetOption(169, value); }
void CVSFlexGrid::SetLongOptionB2(long value) { SetOption(178, QVariant::fromValue<qlonglong>(value)); }

void CVSFlexGrid::focusOutEvent(QFocusEvent* event) {
    // Whatever was set for this option holds until the grid next loses the focus, and has to be
    // set again after that.
    SetLongOption2D(0);
    QTableView::focusOutEvent(event);
}

bool CVSFlexGrid::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick) {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The filter runs before the watched viewport gets the event, so an owner who handles the
        // click finds GetMouseRow and GetMouseCol already up to date.
        long row = -1;
        long col = -1;
        if (watched == viewport()) {
            const int viewRow = rowAt(position.y());
            const int viewCol = columnAt(position.x());
            // Below the last row or right of the last column there is no cell, and the -1 stays.
            if (viewRow >= 0) row = viewRow + m_model->fixedRows;
            if (viewCol >= 0) col = viewCol + m_model->fixedCols;
        } else if (watched == horizontalHeader()->viewport()) {
            const int section = horizontalHeader()->logicalIndexAt(position.x());
            // Over the column titles the row is grid row 0, but without a fixed row the titles
            // belong to no row of the grid.
            row = m_model->fixedRows > 0 ? 0 : -1;
            if (section >= 0) col = section + m_model->fixedCols;
        } else if (watched == verticalHeader()->viewport()) {
            const int section = verticalHeader()->logicalIndexAt(position.y());
            col = m_model->fixedCols > 0 ? 0 : -1;
            if (section >= 0) row = section + m_model->fixedRows;
        }
        // Both coordinates are known or both are -1, so testing one of them is enough for a
        // caller.
        if (row < 0 || col < 0) row = col = -1;
        m_mouseRow = row;
        m_mouseCol = col;
    }
    // The position is just noted; the event goes on to its usual handling.
    return QTableView::eventFilter(watched, event);
}
