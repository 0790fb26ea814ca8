// The Payment Reference Lookup window over the reference search.
#include "quorvia/claims/payments/PaymentRef.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/claims/engine/PaymentReferences.h"
#include "quorvia/controls/VSFlexGrid.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

// Looks up service lines by a payment reference and shows them sorted, with totals of the amounts.
// Search empties rows_, reads the matches into it and calls groupTotals, which sorts rows_, has
// fillGrid write the grid and then adds the subtotals. Each row in rows_ keeps its cells in the
// order of the headings below, while order_ says which of them each grid column shows; dragging a
// heading changes order_ through MoveColumn and groups again. A double click on a line finds its
// keys through order_, stores them in the m_str members and accepts the dialog.
constexpr const char* Headings[7] = {"Full Name", "Service Date", "Type", "Amount", "LineItemGUID", "ClaimID", "PatientID"};
// AmountField is an index into Headings and a row of rows_, while AmountColumn is a position in
// the grid. The two are equal but not interchangeable: other code reaches a field through order_.
constexpr int AmountField = 3;
constexpr int AmountColumn = 3;

// A cell as the grid's generic sort compares it: numbers by value, dates by date, other texts
// without case. Worked out once per cell, not per comparison.
struct SortKey {
    // The order of the kinds is also their sort order in a mixed column: numbers, then dates, then
    // texts.
    enum Kind { Number, Date, Text } kind = Text;
    double number = 0;
    QString text;
};

// The number test comes first, so a text that reads as a number is never tried as a date. "125.50"
// becomes Number 125.5, while "Smith" ends as Text "smith". For a date, number holds the days from
// a fixed day, which only has to give the right order.
SortKey sortKeyOf(const QString& cell) {
    SortKey key;
    bool number = false;
    key.number = cell.toDouble(&number);
    if (number) {
        key.kind = SortKey::Number;
    } else if (const auto date = qv::locale::parseDate(cell.toStdString())) {
        key.kind = SortKey::Date;
        key.number = qv::DateValue::fromParts(1900, 1, 1)->daysUntil(*date);
    } else {
        key.text = cell.toCaseFolded();
    }
    return key;
}

bool lessByKey(const SortKey& a, const SortKey& b) {
    if (a.kind == b.kind && a.kind != SortKey::Text) return a.number < b.number;
    // Reached with a key that is not text only when the kinds differ, so the kind alone decides;
    // two texts go on to the last line.
    if (a.kind != SortKey::Text || b.kind != SortKey::Text) return a.kind < b.kind;
    return a.text < b.text;
}

}  // namespace

PaymentRef::PaymentRef(qv::Database& database, QWidget* parent) : QDialog(parent), database_(database) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Payment Reference Lookup"));
    auto* layout = new QGridLayout(this);
    ref1_ = new QLineEdit(this);
    ref2_ = new QLineEdit(this);
    qv::ui::setControlId(ref1_, kRef1);
    qv::ui::setControlId(ref2_, kRef2);
    const std::pair<const char*, QLineEdit*> fields[] = {{"Payment Reference &1:", ref1_}, {"Payment Reference &2:", ref2_}};
    int column = 0;
    for (const auto& [text, field] : fields) {
        auto* caption = new QLabel(QString::fromUtf8(text), this);
        caption->setBuddy(field);
        layout->addWidget(caption, 0, column++);
        layout->addWidget(field, 0, column++);
    }
    layout->addWidget(new QLabel(QStringLiteral("Enter a reference number into either field 1 or 2 to view all service "
                                                "lines matching the reference."), this), 1, 0, 1, 4);
    grid_ = new CVSFlexGrid(this);
    qv::ui::setControlId(grid_, kGrid);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(0);
    grid_->SetRows(1);
    grid_->SetEditable(0);
    grid_->horizontalHeader()->setSectionsMovable(true);
    layout->addWidget(grid_, 2, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Drag and drop the column headings to change the grouping totals"), this),
                      3, 0, 1, 3);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    qv::ui::setControlId(close, 2);
    qv::ui::setControlId(ok, 1);
    close->setAutoDefault(false);
    ok->hide();
    layout->addWidget(close, 3, 3);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(ref1_, &QLineEdit::editingFinished, this, [this] {
        // Search clears the other field. Without this test, tabbing through that empty field would
        // start a search of its own and wipe the reference just typed and its rows.
        if (!ref1_->text().isEmpty()) Search(1);
    });
    connect(ref2_, &QLineEdit::editingFinished, this, [this] {
        if (!ref2_->text().isEmpty()) Search(2);
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        // The grid's columns move with their data; the header's own move is undone.
        QHeaderView* header = grid_->horizontalHeader();
        // moveSection emits sectionMoved as well; unblocked, the undo would enter this handler
        // again and move the column a second time.
        const QSignalBlocker block(header);
        header->moveSection(to, from);
        MoveColumn(from, to);
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        const long row = index.row() + 1;
        // Takes a field number and finds the grid column that shows it now, since dragged headings
        // change the columns' order.
        auto field = [&](int which) {
            const auto at = std::find(order_.begin(), order_.end(), which);
            return grid_->GetTextMatrix(row, static_cast<long>(at - order_.begin()));
        };
        // A total row has no payment behind it.
        if (field(5).isEmpty() && field(4).isEmpty()) return;
        m_strLineGuid = field(4);
        m_strClaimID = field(5);
        m_strPatientID = field(6);
        accept();
    });
}

void PaymentRef::keyPressEvent(QKeyEvent* event) {
    // Enter moves on to the next control, which runs the search of the edit left; it never closes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PaymentRef::Search(int reference) {
    QLineEdit* typed = reference == 1 ? ref1_ : ref2_;
    (reference == 1 ? ref2_ : ref1_)->clear();
    const std::string text = typed->text().toStdString();
    // Override cursors stack, so each way out must restore exactly once. It is done before a
    // message box opens, so that the box does not show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rows_.clear();
    grid_->Subtotal(1);
    grid_->SetRows(1);
    // A private read connection of the database's own file: no password or connect text needed.
    qv::Database reader;
    try {
        reader = database_.readOnlyPeer().open();
    } catch (const qv::DbError& error) {
        QApplication::restoreOverrideCursor();
        ProgramBox("PaymentRef: LoadData1: " + error.description());
        return;
    }
    try {
        const claims::ReferenceField field =
            reference == 1 ? claims::ReferenceField::Reference1 : claims::ReferenceField::Reference2;
        for (const claims::PaymentReferenceRow& row : claims::FindPaymentReferences(reader, field, text)) {
            // The cells must follow the order of Headings, with the amount at index 3 and the
            // three keys after it, because order_ and AmountField index into them.
            rows_.push_back({QString::fromStdString(row.fullName), QString::fromStdString(row.serviceDate),
                             QString::fromStdString(row.type), QString::fromStdString(row.amount.toText()),
                             QString::fromStdString(row.lineGuid), QString::fromStdString(row.claimId),
                             QString::fromStdString(row.patientId)});
        }
    } catch (const qv::DbError& error) {
        QApplication::restoreOverrideCursor();
        ProgramBox("PaymentRef: LoadData2: " + error.description());
        return;
    }
    QApplication::restoreOverrideCursor();
    if (rows_.empty()) {
        ProgramBox("There are no records that match the criteria.");
        fillGrid();
        return;
    }
    groupTotals();
}

void PaymentRef::fillGrid() {
    grid_->Subtotal(1);
    grid_->ClearStructure();
    grid_->SetCols(7);
    grid_->SetRows(static_cast<long>(rows_.size()) + 1);
    for (int col = 0; col < 7; ++col) {
        // If order_ begins 2, 0, 1, 3, grid column 0 shows field 2, the type, and column 1 the
        // full name. The rows themselves are not rearranged.
        const int field = order_[static_cast<std::size_t>(col)];
        grid_->SetTextMatrix(0, col, QString::fromUtf8(Headings[field]));
        if (field == AmountField) grid_->SetColFormat(col, QStringLiteral("#,###.##"));
        grid_->SetColHidden(col, col > 3);
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            grid_->SetTextMatrix(static_cast<long>(r) + 1, col, rows_[r][static_cast<std::size_t>(field)]);
        }
    }
}

void PaymentRef::groupTotals() {
    grid_->setUpdatesEnabled(false);
    grid_->Subtotal(1);
    // Sorted through an index, then the rows put in that order. A column's key is made the first
    // time a comparison reaches it: most comparisons end at the first column or two.
    const std::size_t columns = order_.size();
    // One slot for each row and grid column: with seven columns, row 2 and column 3 use slot 17.
    // The vector never grows, so references from keyOf stay valid while other keys are made.
    std::vector<std::optional<SortKey>> keys(rows_.size() * columns);
    auto keyOf = [&](std::size_t row, std::size_t c) -> const SortKey& {
        std::optional<SortKey>& key = keys[row * columns + c];
        if (!key) key = sortKeyOf(rows_[row][static_cast<std::size_t>(order_[c])]);
        return *key;
    };
    std::vector<std::size_t> index(rows_.size());
    for (std::size_t k = 0; k < index.size(); ++k) index[k] = k;
    // The columns are compared from left to right, so rows with equal first columns end up
    // together. Rows equal in all columns keep the order they were read in.
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t c = 0; c < columns; ++c) {
            const SortKey& left = keyOf(a, c);
            const SortKey& right = keyOf(b, c);
            if (lessByKey(left, right)) return true;
            if (lessByKey(right, left)) return false;
        }
        return false;
    });
    std::vector<std::vector<QString>> sorted;
    sorted.reserve(rows_.size());
    for (std::size_t k : index) sorted.push_back(std::move(rows_[k]));
    rows_ = std::move(sorted);
    // The fill comes before the subtotals because it resets the row count and writes rows by
    // number from 1.
    fillGrid();
    grid_->Subtotal(2, -1, AmountColumn, QStringLiteral("Currency"), QColor(1, 1, 1), Qt::white, true);
    grid_->Subtotal(2, 0, AmountColumn, QStringLiteral("Currency"), QColor(60, 60, 60), Qt::white, true);
    // The hidden key columns 4 to 6 need no width.
    grid_->AutoSize(0, 3, false, 300);
    grid_->setUpdatesEnabled(true);
}

// Columns 0 to 2 can change places; the amount and the keys stay put. With order_ 0, 1, 2, 3 and a
// drag from 0 to 5, to becomes 2; erasing gives 1, 2, 3 and inserting gives 1, 2, 0, 3, so the
// amount is back in column 3.
void PaymentRef::MoveColumn(int from, int to) {
    // The summed column stays column 3: a heading dropped there lands before it.
    if (from == AmountColumn || from < 0 || from > 3 || to < 0) return;
    if (to >= AmountColumn) to = AmountColumn - 1;
    const int field = order_[static_cast<std::size_t>(from)];
    order_.erase(order_.begin() + from);
    order_.insert(order_.begin() + to, field);
    if (!rows_.empty()) groupTotals();
}
