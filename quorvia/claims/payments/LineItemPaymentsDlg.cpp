// The Line Item Payments window: controls by id, the payment grid and the entry line kept in step
// with the engine; every way out but a closing button asks before it drops rows not saved.
#include "quorvia/claims/payments/LineItemPaymentsDlg.h"

#include "platform/db/DbError.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/claims/engine/LinePayments.h"
#include "quorvia/controls/DateTimeEditCtrl.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/db/LinePaymentMirror.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using claims::PaymentRow;

namespace {

using qv::ui::q;
using qv::ui::s;

// Puts a window over an engine object that holds the payment rows, the entry being typed and the
// totals. The constructor builds and connects the controls, and OnInitDialog then opens the engine
// and fills them. After that the larger handlers work in three steps: takeEntry copies the
// controls into the engine, an engine call does the work, and the show methods copy the outcome
// back. Without the first step the last could overwrite what the user has typed. The flag showing_
// is set while code fills the entry controls, so that such changes are not taken for typing.
struct GridColumn {
    const char* header;
    int twips;
    bool hidden;
};
// The position in this table is the grid column number, and showRows lists its texts in the same
// order. A column added or moved here has to change there too, along with each literal 15 in
// buildGrid and showRows.
constexpr GridColumn Columns[15] = {
    {"", 350, false},          {"Payment Type", 1800, false}, {"Amount", 925, false},
    {"Sort", 350, true},       {"Date", 1280, false},         {"Reference 1", 1230, false},
    {"Ref 2/Deposit #", 1230, false}, {"Reason Code", 1095, false}, {"Payment Note", 2505, false},
    {"Payment Class", 2505, true}, {"Payment ID", 2505, true},  {"Billing Item ID", 2505, true},
    {"Claim ID", 2505, true},  {"Patient ID", 2505, true},    {"Billing Item GUID", 2505, true},
};

}  // namespace

// The inputs are moved into the engine, so later code reads them through payments_.inputs().
// payments_ refers to the object in owned_, which works because the header declares owned_ first
// and members are initialised in declaration order.
CLineItemPaymentsDlg::CLineItemPaymentsDlg(qv::Database& database, claims::LinePaymentInputs inputs, QWidget* parent)
    : QDialog(parent),
      owned_(std::make_unique<claims::LinePayments>(database, std::move(inputs))),
      payments_(*owned_) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Line Item Payments"));
    buildControls();
}

// Defined here and not in the header because destroying owned_ needs the full LinePayments type,
// which the header only forward declares.
CLineItemPaymentsDlg::~CLineItemPaymentsDlg() = default;

claims::LinePaymentResults CLineItemPaymentsDlg::Results() const {
    return payments_.Results();
}

void CLineItemPaymentsDlg::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildLineSummary());
    layout->addLayout(buildEntryLine());
    hint_ = new QLabel(QStringLiteral("Double click a payment line item to edit."), this);
    qv::ui::setControlId(hint_, kHint);
    layout->addWidget(hint_);
    buildGrid();
    layout->addWidget(grid_, 1);
    layout->addLayout(buildButtons());
    connectControls();
}

// The service line, its totals, who is responsible for the balance and what the patient owes.
QGridLayout* CLineItemPaymentsDlg::buildLineSummary() {
    auto* top = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    const claims::LinePaymentInputs& in = payments_.inputs();

    auto* charge = label("");
    // One arg call replaces all three placeholders in a single pass, so a percent sign and digit
    // inside a value are not taken for a placeholder.
    charge->setText(QStringLiteral("Service Charge On %1  %2  %3").arg(q(in.serviceDate), q(in.cpt), q(in.charge)));
    qv::ui::setControlId(charge, kCharge);
    top->addWidget(charge, 0, 0, 1, 4);
    applied_ = label("");
    balance_ = label("");
    qv::ui::setControlId(applied_, kApplied);
    qv::ui::setControlId(balance_, kBalance);
    // The amounts come once the rows are read: room for the widest of them from the start, so that
    // the layout never cuts one.
    const int amountWidth = applied_->fontMetrics().horizontalAdvance(QStringLiteral("$(999,999.99)"));
    applied_->setMinimumWidth(amountWidth);
    balance_->setMinimumWidth(amountWidth);
    top->addWidget(label("Applied Amount"), 0, 4);
    top->addWidget(applied_, 0, 5);
    top->addWidget(label("Balance - Responsible Party:"), 0, 6);
    top->addWidget(balance_, 0, 7);

    party_ = new CMultiColumnComboBox(this);
    party_->FormatList(2, 0, 0);
    party_->SetColumnWidths({25, 130});
    for (const auto& code : claims::LinePayments::PartyCodes) party_->AddRow({code[0], code[1]});
    changeDate_ = new CDateTimeEditCtrl(this);
    amountDue_ = new QLineEdit(this);
    defaultDue_ = new QPushButton(QStringLiteral("Enter &Default Patient Amount Due"), this);
    qv::ui::setControlId(party_, kParty);
    qv::ui::setControlId(changeDate_, kChangeDate);
    qv::ui::setControlId(amountDue_, kAmountDue);
    qv::ui::setControlId(defaultDue_, kDefaultDue);
    top->addWidget(party_, 1, 0, 1, 2);
    auto* changeDate = label("C&hange Date:");
    changeDate->setBuddy(changeDate_);
    top->addWidget(changeDate, 1, 2);
    top->addWidget(changeDate_, 1, 3);
    auto* amountDue = label("&Patient Amount Due");
    amountDue->setBuddy(amountDue_);
    top->addWidget(amountDue, 1, 4);
    top->addWidget(amountDue_, 1, 5);
    top->addWidget(defaultDue_, 1, 6, 1, 2);
    return top;
}

// The payment being typed. The type list offers the payment classes alone: an entry has one of them
// or is not added.
QHBoxLayout* CLineItemPaymentsDlg::buildEntryLine() {
    auto* entryLine = new QHBoxLayout;
    type_ = new QComboBox(this);
    for (const char* paymentClass : PaymentClasses()) type_->addItem(QString::fromUtf8(paymentClass));
    amount_ = new QLineEdit(this);
    date_ = new CDateTimeEditCtrl(this);
    ref1_ = new QLineEdit(this);
    ref2_ = new QLineEdit(this);
    code_ = new CMultiColumnComboBox(this);
    code_->FormatList(2, 0, 0);
    code_->SetColumnWidths({35, 200});
    note_ = new QLineEdit(this);
    add_ = new QPushButton(QStringLiteral("&Add"), this);
    const std::pair<QWidget*, int> entryControls[] = {{type_, kType}, {amount_, kAmount}, {date_, kDate},
                                                      {ref1_, kRef1}, {ref2_, kRef2},     {code_, kCode},
                                                      {note_, kNote}, {add_, kAdd}};
    for (const auto& [widget, id] : entryControls) {
        qv::ui::setControlId(widget, id);
        entryLine->addWidget(widget);
    }
    return entryLine;
}

// The line's payment rows; a row's "Del" in the fixed column deletes it (eventFilter).
void CLineItemPaymentsDlg::buildGrid() {
    grid_ = new CVSFlexGrid(this);
    qv::ui::setControlId(grid_, kGrid);
    // Grid row 0 holds the headings, so engine row k is grid row k + 1. Qt's own indexes leave the
    // heading out: the first payment is engine row 0, grid row 1 and index 0, which is why the
    // handlers pass an index on unchanged.
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    grid_->SetCols(15);
    grid_->SetRows(1);
    grid_->SetEditable(0);
    for (int col = 0; col < 15; ++col) {
        grid_->SetTextMatrix(0, col, QString::fromUtf8(Columns[col].header));
        grid_->SetColWidth(col, Columns[col].twips);
        if (Columns[col].hidden) grid_->SetColHidden(col, true);
    }
    qv::ui::fitColumnsToHeadings(grid_->horizontalHeader());
    grid_->SetColAlignment(2, 4);
    // Mouse presses on a header are delivered to its viewport, not to the header itself, so the
    // filter has to sit there.
    grid_->verticalHeader()->viewport()->installEventFilter(this);
}

QHBoxLayout* CLineItemPaymentsDlg::buildButtons() {
    auto* buttons = new QHBoxLayout;
    auto* split = new QPushButton(QStringLiteral("&Split Payment"), this);
    split->hide();
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    next_ = new QPushButton(QStringLiteral("&Goto Next Service Line"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    qv::ui::setControlId(split, kSplit);
    qv::ui::setControlId(close_, kClose);
    qv::ui::setControlId(next_, 1);
    qv::ui::setControlId(cancel_, 2);
    for (QPushButton* button : {split, close_, next_, cancel_}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in
        // an edit could then click one of these and close the window.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    return buttons;
}

// Each click and edit goes to the engine.
void CLineItemPaymentsDlg::connectControls() {
    // activated and textEdited report what the user does, not values set by code. The date control
    // has a signal of its own, so entryEdited also checks showing_.
    connect(type_, &QComboBox::activated, this, [this] { entryEdited(); });
    for (QLineEdit* edit : {amount_, ref1_, ref2_, note_}) connect(edit, &QLineEdit::textEdited, this, [this] { entryEdited(); });
    connect(date_, &CDateTimeEditCtrl::editChanged, this, [this] { entryEdited(); });
    // Leaving the amount gives the engine a chance to rework the text. The result is written back
    // only when it differs, so an unchanged edit keeps its cursor position.
    connect(amount_, &QLineEdit::editingFinished, this, [this] {
        takeEntry();
        payments_.AmountLeft();
        showing_ = true;
        if (amount_->text() != q(payments_.entry.amount)) amount_->setText(q(payments_.entry.amount));
        showing_ = false;
        showCaptions();
    });
    connect(add_, &QPushButton::clicked, this, &CLineItemPaymentsDlg::onAdd);
    connect(party_, &QComboBox::activated, this, [this] {
        // The engine may set another change date for the chosen party. Unless the control is
        // refreshed at once, the next takeEntry would copy the old date back over it.
        payments_.SelectResponsibleParty(s(party_->GetWindowText()));
        changeDate_->setText(q(payments_.responsibleChangeDate));
    });
    connect(defaultDue_, &QPushButton::clicked, this, [this] {
        payments_.EnterDefaultPatientAmountDue();
        amountDue_->setText(q(payments_.patientAmountDue));
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (payments_.inputs().readOnly || !index.isValid()) return;
        // Taken first so that EditRow works with what is typed now, before showEntry replaces the
        // entry line with the engine's entry.
        takeEntry();
        payments_.EditRow(static_cast<std::size_t>(index.row()));
        showEntry();
        showRows();
        showCaptions();
    });
    connect(close_, &QPushButton::clicked, this, [this] { onClosing(false); });
    connect(next_, &QPushButton::clicked, this, [this] { onClosing(true); });
    connect(cancel_, &QPushButton::clicked, this, &CLineItemPaymentsDlg::reject);
}

// Call once, after construction: a second call would add the adjustment codes to the combo again.
// The controls are filled even when Open fails, and its result goes back to the caller.
bool CLineItemPaymentsDlg::OnInitDialog() {
    const claims::LinePaymentInputs& in = payments_.inputs();
    changeDate_->setText(q(payments_.responsibleChangeDate));
    // The amount arrives as formatted text, so zero is recognised by its spelling. With "$25.00"
    // the button reads "Enter $25.00 for Patient Amount Due"; with "$0.00" or no text it is
    // hidden.
    if (in.defaultPatientAmountDue != "$0.00" && !in.defaultPatientAmountDue.empty()) {
        defaultDue_->setText(QStringLiteral("&Enter %1 for Patient Amount Due").arg(q(in.defaultPatientAmountDue)));
    } else {
        defaultDue_->hide();
    }
    amountDue_->setText(q(payments_.patientAmountDue));
    party_->SetWindowText(q(payments_.responsibleParty));
    code_->AddRow({QString(), QString()});
    try {
        for (const auto& [code, description] : claims::LoadAdjustmentCodes(payments_.database())) {
            code_->AddRow({q(code), q(description)});
        }
    } catch (const qv::DbError&) {
        // The combo then offers only its empty row; the payments below report the database's state.
    }
    const bool opened = payments_.Open();
    showRows();
    showEntry();
    showTotals();
    // Hiding the controls does not stop clicks on the grid. The double-click handler and
    // eventFilter test readOnly for themselves, and a new way to change rows needs the same test.
    if (in.readOnly) {
        for (QWidget* widget : std::initializer_list<QWidget*>{type_, amount_, date_, ref1_, ref2_, code_, note_, add_,
                                                                defaultDue_}) {
            widget->hide();
        }
        // Without its entry line the window says why, and what to do first.
        hint_->setWordWrap(true);
        hint_->setText(q(in.readOnlyReason));
        hint_->setVisible(!in.readOnlyReason.empty());
        party_->setEnabled(false);
        changeDate_->SetReadOnly(true);
        amountDue_->setReadOnly(true);
    }
    focusAfterChange();
    // Cleared after the fills and the focus change, whose signals could reach the engine, and
    // before showCaptions, which reads it to label the buttons.
    payments_.entryPending = false;
    showCaptions();
    return opened;
}

// Redraws the whole list. Hidden rows are written and then hidden, not left out, because the click
// handlers use a grid position as the engine index: if engine row 1 of 0 to 2 were left out, a
// click on row 2 would arrive as 1.
void CLineItemPaymentsDlg::showRows() {
    const std::vector<PaymentRow>& rows = payments_.rows();
    const bool readOnly = payments_.inputs().readOnly;
    grid_->setUpdatesEnabled(false);
    grid_->SetRows(static_cast<long>(rows.size()) + 1);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const PaymentRow& row = rows[k];
        const long r = static_cast<long>(k) + 1;
        const std::string id = row.paymentId ? std::to_string(*row.paymentId) : std::string();
        const std::string texts[15] = {readOnly ? "" : "Del", row.type, claims::MoneyText(row.amount),
                                       row.sortKey ? std::to_string(row.sortKey) : "", row.date, row.ref1, row.ref2,
                                       row.code, row.note, row.paymentClass, id,
                                       row.paymentId ? std::to_string(row.billingItemFid) : "",
                                       row.paymentId ? std::to_string(row.claimFid) : "",
                                       row.paymentId ? std::to_string(row.patientFid) : "", row.guid};
        for (int col = 0; col < 15; ++col) grid_->SetTextMatrix(r, col, q(texts[col]));
        grid_->SetRowStatus(r, row.changed ? 2 : 0);
        grid_->SetRowHidden(r, row.hidden);
    }
    grid_->setUpdatesEnabled(true);
    if (!rows.empty()) grid_->Select(1, 1);
}

// entry refers to the engine's own object, so a takeEntry run half way through would copy old
// control texts over values still to be shown. If date_ signalled while ref1_ held the previous
// text, that text would land in entry.ref1 and be shown again. showing_ makes entryEdited return
// at once.
void CLineItemPaymentsDlg::showEntry() {
    showing_ = true;
    const claims::PaymentEntry& entry = payments_.entry;
    // An entry without its type shows none chosen.
    type_->setCurrentIndex(type_->findText(q(entry.type)));
    amount_->setText(q(entry.amount));
    date_->setText(q(entry.date));
    ref1_->setText(q(entry.ref1));
    ref2_->setText(q(entry.ref2));
    note_->setText(q(entry.note));
    code_->SetWindowText(q(entry.code));
    showing_ = false;
}

// Copies the texts as typed, with no checks. The responsible party is not among them: it reaches
// the engine through the party combo's handler and onClosing.
void CLineItemPaymentsDlg::takeEntry() {
    claims::PaymentEntry& entry = payments_.entry;
    entry.type = s(type_->currentText());
    entry.amount = s(amount_->text());
    entry.date = s(date_->text());
    entry.ref1 = s(ref1_->text());
    entry.ref2 = s(ref2_->text());
    entry.note = s(note_->text());
    entry.code = s(code_->GetWindowText());
    payments_.patientAmountDue = s(amountDue_->text());
    payments_.responsibleChangeDate = s(changeDate_->text());
}

void CLineItemPaymentsDlg::showTotals() {
    const claims::LinePaymentResults totals = payments_.Totals();
    applied_->setText(q(claims::MoneyText(totals.totalApplied)));
    balance_->setText(q(claims::MoneyText(payments_.Balance())));
    party_->SetWindowText(q(payments_.responsibleParty));
    changeDate_->setText(q(payments_.responsibleChangeDate));
}

void CLineItemPaymentsDlg::entryEdited() {
    if (showing_) return;
    takeEntry();
    payments_.EntryChanged();
    showCaptions();
}

void CLineItemPaymentsDlg::showCaptions() {
    const bool pending = payments_.entryPending;
    add_->setEnabled(pending);
    close_->setText(pending ? QStringLiteral("Add and &Close") : QStringLiteral("&Close"));
    next_->setText(pending ? QStringLiteral("Add and &Goto Next Service Line") : QStringLiteral("&Goto Next Service Line"));
}

// Call this after showEntry, because setting the amount's text would drop the selection that
// selectAll makes for typing over it.
void CLineItemPaymentsDlg::focusAfterChange() {
    if (payments_.focusOnAmount) {
        amount_->setFocus();
        amount_->selectAll();
    } else {
        type_->setFocus();
    }
}

void CLineItemPaymentsDlg::onAdd() {
    takeEntry();
    if (!payments_.Add()) {
        showCaptions();
        return;
    }
    showRows();
    showEntry();
    showTotals();
    showCaptions();
    focusAfterChange();
}

// The party is read here since takeEntry leaves it out. adding is noted before Close, which may
// clear entryPending, so that a refusal can still be told apart afterwards. The controls are
// refreshed on a refusal too, as Close may have changed rows or the entry before it stopped.
void CLineItemPaymentsDlg::onClosing(bool gotoNext) {
    takeEntry();
    payments_.responsibleParty = s(party_->GetWindowText());
    const bool adding = payments_.entryPending;
    const bool done = payments_.Close(gotoNext);
    showRows();
    showEntry();
    showTotals();
    showCaptions();
    if (done) {
        accept();
    } else if (!adding) {
        // Refused past the entry line: the patient amount due is what to correct.
        amountDue_->setFocus();
    }
}

void CLineItemPaymentsDlg::reject() {
    if (payments_.MayDiscard()) QDialog::reject();
}

bool CLineItemPaymentsDlg::eventFilter(QObject* watched, QEvent* event) {
    // A press on a row's "Del" in the fixed column deletes the row.
    if (watched == grid_->verticalHeader()->viewport() && event->type() == QEvent::MouseButtonPress &&
        !payments_.inputs().readOnly) {
        // The press comes in viewport coordinates, as logicalIndexAt expects, and the cast holds
        // because the event type was checked. Below the last row the section is -1 and nothing is
        // deleted.
        const int section = grid_->verticalHeader()->logicalIndexAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        if (section >= 0 && payments_.DeleteRow(static_cast<std::size_t>(section))) {
            showRows();
            showTotals();
            type_->setFocus();
        }
        // Swallowed whether or not a row was deleted, so the header does not also treat the press
        // as a selection.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
