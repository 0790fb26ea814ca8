// The claim page's window: controls by the dialog's ids, the two grids and calendars kept in step
// with the engine, and the commands handed to it.
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/ClickWatcher.h"

#include "brixcal/BrixCalendarCtrl.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportFiles.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/ui/BoundColumn.h"
#include "platform/ui/ControlId.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/claims/engine/ChargeLookup.h"
#include "quorvia/claims/engine/ClaimColumns.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/engine/ClaimCertificate.h"
#include "quorvia/claims/engine/ClaimDenial.h"
#include "quorvia/claims/engine/ClaimSupplement.h"
#include "quorvia/claims/engine/ColumnHeadings.h"
#include "quorvia/claims/engine/ClaimToolTip.h"
#include "quorvia/controls/ContextMenuEdit.h"
#include "quorvia/controls/EditMenus.h"
#include "quorvia/claims/engine/ClaimStamps.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/claims/engine/LinePaymentHandOff.h"
#include "quorvia/controls/BrixCalendar.h"
#include "quorvia/controls/ColorComboBox.h"
#include "quorvia/controls/CurrencyEdit.h"
#include "quorvia/controls/DateEdit.h"
#include "quorvia/controls/FlatButton.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/controls/PhysicianCombo.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/edi/x837/GuideCodes.h"
#include "quorvia/mainview/PageFields.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace claims;

namespace {

// Esc reloads the claim page, once the clerk agrees to drop what was typed.
bool isReloadKey(const QKeyEvent* key) {
    // The page and both grids ask this one test, so that they agree on the key. Esc together with
    // Shift, Ctrl or Alt is not a reload.
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

// The line grid refuses to open a cell its owner does not allow.
// Both grids tell their owner when the current cell changed and when a cell editor opened.
class GuardedGrid : public CVSFlexGrid {
public:
    using CVSFlexGrid::CVSFlexGrid;
    // Asked before a cell opens, with grid rows and columns. Left unset, as on the other-fields
    // grid, it allows each cell.
    std::function<bool(long row, long col)> allow;
    std::function<void(long row, long col)> cellChanged;
    // Called once for an editor that opens, not when edit is called for one that is open already.
    std::function<void(long row, long col)> editorOpened;
    // Esc with no cell edit to put back, whether no editor is open or the open one holds the cell's
    // own text: the page's Esc, so that the grid and the fields around it follow one rule. An
    // editor holding typed text takes the first Esc itself and puts the cell's text back.
    std::function<void()> escape;
    // True for a column whose typed value ends a line (an institutional line's revenue code).
    std::function<bool(long col)> endsLine;
    // The right button makes the cell under the mouse current and opens its editor.
    bool rightButtonEdits = false;
    // A cell the mouse chose is in view already, at least in part: the lines keep their place
    // sideways when it is shown (Qt scrolls a clicked cell whole into view a moment after the
    // click), so that the column under the mouse is still there for the next click. A cell
    // reached by the keys is shown whole.
    void scrollTo(const QModelIndex& index, ScrollHint hint) override {
        QScrollBar* sideways = horizontalScrollBar();
        const int kept = sideways->value();
        // Measured before the base class scrolls; afterwards the cell would count as in view even
        // if the click had not been on it.
        const bool inView = visualRect(index).intersects(viewport()->rect());
        CVSFlexGrid::scrollTo(index, hint);
        if (mouseChoseCell_ && inView) sideways->setValue(kept);
    }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        const long row = index.row() + GetFixedRows();
        const long col = index.column() + GetFixedCols();
        if (allow && index.isValid() && !allow(row, col)) return false;
        // The state before is compared with the state after, so that an editor already open does
        // not get a second filter or a second call of editorOpened.
        const bool wasOpen = GetEditWindow() != nullptr;
        const bool opened = CVSFlexGrid::edit(index, trigger, event);
        if (opened && !wasOpen && GetEditWindow() != nullptr) {
            // Installed after the view's own filter, so it sees Esc first.
            GetEditWindow()->installEventFilter(this);
            if (editorOpened) editorOpened(row, col);
        }
        return opened;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        QLineEdit* editor = GetEditWindow();
        if (escape && editor != nullptr && watched == editor && event->type() == QEvent::KeyPress &&
            isReloadKey(static_cast<QKeyEvent*>(event)) && editor->text() == GetTextMatrix(GetRow(), GetCol())) {
            // The editor is closed before the page's Esc runs, since a reload rebuilds the rows
            // under it. Returning true keeps the key from being handled once more by the view.
            CancelEdit();
            escape();
            return true;
        }
        return CVSFlexGrid::eventFilter(watched, event);
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        CVSFlexGrid::currentChanged(current, previous);
        // The base class has moved the current cell by now, so GetRow and GetCol give the new one.
        // An invalid index, as when no cell is current, is not reported.
        if (current.isValid() && cellChanged) cellChanged(GetRow(), GetCol());
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Remembers that the mouse chose the cell; scrollTo reads it, and the next key pressed in
        // the grid clears it.
        mouseChoseCell_ = true;
        if (!rightButtonEdits || event->button() != Qt::RightButton) {
            CVSFlexGrid::mousePressEvent(event);
            return;
        }
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            const long row = index.row() + GetFixedRows();
            const long col = index.column() + GetFixedCols();
            // The cell is selected only when it is not the current one, so that a right click in
            // the cell being edited leaves its open editor and the typed text alone.
            if (row != GetRow() || col != GetCol()) {
                setFocus();
                Select(row, col);
            }
        }
        if (GetEditWindow() == nullptr) StartCellEdit();
        event->accept();
    }
    // Enter ends an open edit, then moves on (down with MovingDown, else right); Down on the last
    // row and Right on the last shown column wrap to the first. A refused edit keeps the cell, and
    // Enter in the editor of the last column stays there. Enter after a value that ends a line
    // goes to the next row's From, the lines scrolled back to their first columns, so that the
    // next line starts where the mouse or the keys expect it.
    void keyPressEvent(QKeyEvent* event) override {
        mouseChoseCell_ = false;
        if (escape && isReloadKey(event) && GetEditWindow() == nullptr) {
            escape();
            return;
        }
        const long lastColumn = ColCmn;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            const bool editing = GetEditWindow() != nullptr;
            // A refused text keeps the editor open, and the move is dropped.
            if (editing && !FinishEdit()) return;
            // Read after the edit: a line entered in the entry row added a new one.
            const long lastRow = GetRows() - 1;
            const long row = GetRow();
            const long col = GetCol();
            if (editing && endsLine && endsLine(col)) {
                // Goes to the first column of the next row, or of the same row when that is the
                // last one. With rows 0 to 4, Enter in row 2 leads to row 3 and in row 4 stays in
                // row 4.
                Select(std::min(row + 1, lastRow), 0);
            } else if (DataEntryOptions::Current().MovingDown) {
                // With rows 0 to 4, Enter in row 4 goes to row 0 of the same column.
                Select(row >= lastRow ? 0 : row + 1, col);
            } else if (!editing || col < lastColumn) {
                Select(row, col >= lastColumn ? 0 : col + 1);
            }
            ShowCell(GetRow(), GetCol());
            return;
        }
        const long lastRow = GetRows() - 1;
        const long row = GetRow();
        const long col = GetCol();
        if (event->key() == Qt::Key_Down && row >= lastRow) {
            Select(0, col);
            ShowCell(0, col);
            return;
        }
        if (event->key() == Qt::Key_Right && col >= lastColumn) {
            Select(row, 0);
            ShowCell(row, 0);
            return;
        }
        CVSFlexGrid::keyPressEvent(event);
    }

private:
    bool mouseChoseCell_ = false;
};

using qv::ui::q;
using qv::ui::s;

// The grid's widths are twips: the least that holds this many pixels.
long twipsHolding(int pixels, int dpi) {
    // An inch has 1440 twips and dpi pixels, and the division is rounded up. At 110 dpi, 10 pixels
    // give (14400 + 109) / 110 = 131 twips; the 130 of a plain division would hold just 9.9
    // pixels.
    return (static_cast<long>(pixels) * 1440 + dpi - 1) / dpi;
}

// The room a text needs in a grid cell: its width to the last fraction of a pixel (the cell cuts
// a text a twentieth of a pixel too wide), the item frame's margins and the grid line, which the
// grid draws inside the column. Rounded down, a date of a two-digit day was drawn cut.
int cellWidthOf(const CVSFlexGrid* grid, const QString& text) {
    // A text 60.2 pixels wide counts as 61. With a frame margin of 2 and the grid lines shown, the
    // cell needs 61 + 2 * 3 + 1 = 68 pixels.
    const int textWidth = static_cast<int>(std::ceil(QFontMetricsF(grid->font()).horizontalAdvance(text)));
    return textWidth + 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) +
           (grid->showGrid() ? 1 : 0);
}

// The provider a picker shows by name; empty for its blank entry.
std::string shownProvider(const QComboBox* picker) {
    // The blank entry carries 0 as its data, and a picker with nothing chosen has index -1; both
    // give an empty name.
    return picker->currentIndex() >= 0 && picker->currentData().toLongLong() != 0 ? s(picker->currentText()) : std::string();
}

// Line-grid columns: width in twips, alignment 1 left / 4 right, hidden.
struct GridColumn {
    // The least width, which setupLineGrids widens where a heading or a usual value needs more. A
    // negative width is handed to the grid as it is and left out of that measuring.
    int twips;
    int align;
    bool hidden;
};
// One entry for each line column, in column order: the index here is the column number used with
// lineGrid_ and the engine's lines.
constexpr GridColumn LineGridColumns[LineColumns] = {
    {960, 1, false}, {960, 1, false}, {400, 1, false}, {400, 1, false}, {1305, 1, false}, {945, 1, false},
    {570, 1, false}, {900, 4, false}, {720, 4, false}, {410, 4, false}, {410, 1, false}, {410, 1, true},
    {370, 1, false}, {1170, 1, false}, {200, 1, false}, {-1, 1, false}, {0, 1, true},
};

// Check boxes and their captions.
constexpr std::pair<int, const char*> CheckBoxes[] = {
    {ids::ReadyForEdi, "Ready For EDI"}, {ids::Permanent, "Permanent"}, {ids::Paid, "Paid"},
    {ids::Archived, "Archived"}, {ids::BillSecondary, "Bill Secondary"},
    {ids::MultiplyUnits, "Multiply Charge by Units when calculating totals"},
    {ids::PrintZeroPaid, "Print $0.00 in the Amount Paid field."}, {ids::TotalsLastPage, "Totals On Last Page Only"},
    {ids::UseInsuranceBalance, "Use Insurance Charge Balance on Printed Form"},
};

// An id belongs in just one of the three edit lists. Each list makes its own kind of control and
// stores it in edits_ under the id, so an id listed twice would leave the first control without an
// entry.
constexpr int DateEdits[] = {ids::BillDate, ids::SecBillDate, ids::PaidDate, ids::FollowUpDate, ids::DateOfCurrent,
                             ids::Admitted, ids::Discharged, ids::LastSeen, ids::OtherDate, ids::OtherDate2};
constexpr int MoneyEdits[] = {ids::TotalCharge, ids::TotalApplied, ids::Balance, ids::DefaultCharge, ids::DefaultApplied};
constexpr int TextEdits[] = {ids::PriorAuth, ids::SecPriorAuth, ids::Diagnosis1, ids::Diagnosis2, ids::Diagnosis3,
                             ids::Diagnosis4, ids::CmnText, ids::OriginalRef, ids::FollowUpRef, ids::ClaimAdjustment,
                             ids::QbInvoice, ids::PaperControl, ids::MoaSegment, ids::SupervisingQualifier,
                             ids::Reserved19, ids::PatientName, ids::DefaultPlace, ids::DefaultType, ids::DefaultCode,
                             ids::DefaultModifiers, ids::DefaultPointer, ids::DefaultUnits, ids::DefaultEpsdt,
                             ids::DefaultEmg, ids::DefaultCob, ids::DefaultReserved, ids::DefaultDescription,
                             ids::RenderingId, ids::RenderingQualifier, ids::RenderingSecondId};
// fillCodePickers casts the controls of its table to CMultiColumnComboBox, which holds only for
// ids listed here. An id listed here without an entry there would get a picker with no codes.
constexpr int CodePickers[] = {ids::ResubmissionCode, ids::DelayCode, ids::OtherQualifier, ids::OtherQualifier2,
                               ids::PaperReport, ids::PaperTransmission};

// Serves the labels too, whose table pairs an id with a caption in the same way.
struct ButtonSpec {
    int id;
    const char* caption;
};
// No command takes a letter of the main window's menus or bar commands: Alt and that letter opens
// the menu on this page too.
constexpr ButtonSpec Buttons[] = {
    {ids::Reports, "&Reports"}, {ids::Print1500, "Print &1500"}, {ids::DeleteClaim, "&Delete Claim"},
    {ids::NotesButton, "Claim N&otes"}, {ids::PreviousMonth, "Previo&us Month"}, {ids::PreviousPatient, "Pre&vious Patient"},
    {ids::NextPatient, "Ne&xt Patient"}, {ids::NextMonth, "&Next Month"}, {ids::Lookup, "&Lookup"},
    {ids::OtherFieldsButton, ">> View\nOther Fields"}, {ids::Ambulance, "Am&bulance"}, {ids::Chiropractic, "Ch&iropractic"},
    {ids::Ub92, "UB-92"}, {ids::AuthPick, "..."}, {ids::CmnButton, "Attach C&MN Form"},
};

// The small icon buttons: framed so that they read as buttons, an icon with its tip, and a caption
// for a desktop without the icon.
struct IconButton {
    int id;
    // The number given to SetIcon; when that call does not return 0, the caption is shown on the
    // button instead.
    int icon;
    const char* tip;
    const char* caption;
};
constexpr IconButton IconButtons[] = {
    {ids::TemplateSave, 239, "Save As Claim Template Data", "Save As"},
    {ids::TemplatePreview, 237, "Preview Claim Template Data", "Preview"},
    {ids::TemplateDelete, 241, "Delete Claim Template", "Delete"},
    {ids::FollowUpReport, 237, "Preview Followup Report", "Preview"},
    {ids::QuickReport, 304, "Print report for this claim only", "Print"},
};

// Labels with their captions.
constexpr ButtonSpec Labels[] = {
    {ids::ClaimIdLine, "Claim ID: <new>"}, {ids::StatusText, "Not Print\nNot Exported"}, {ids::InsuranceTotal, ""},
    {1666, "Total Primary Insurance Payment"}, {1940, "&Bill Date:"}, {2013, "Prior Authorization No."},
    {1642, "Rendering Provider:"}, {1648, "Facility:"}, {1915, "Template:"}, {1644, "Ordering Physician:"},
    {1646, "Supervising Physician/Qualifier:"}, {ids::DenialReason, ""},
};

// The default reserved value is captioned as the grid's column is headed.
const char* reservedHeading() {
    // The form tables hold plain character pointers, so the text has to outlive this call, which a
    // local string would not. The next call writes over it, so the pointer is good only until
    // then.
    static std::string heading;
    heading = LineColumnHeadings(false)[ColProviderId];
    return heading.c_str();
}

// The line grid's column headings (it has no header row of its own).
QStringList lineHeadings(bool providerIdColumns) {
    QStringList headings;
    for (const std::string& heading : LineColumnHeadings(providerIdColumns)) headings << q(heading);
    return headings;
}

// Where the claim-level controls stand: the claim and its dates, providers and diagnoses; the
// other-fields view's own fields; the values each new line starts from.
using pagefields::FormGroup;
// A fourth value in a field's braces is the id of an entry in Labels. Those captions are labels of
// their own because the page changes them later: UpdateData rewrites 1940 and 2013 for secondary
// billing, and OnToggleOtherFields hides 1642 and 1648 together with their pickers.
const FormGroup ClaimGroup = {
    "Claim",
    {{"Patient Name:", {{ids::PatientName}, {ids::ClaimIdLine}, {ids::StatusText}, {ids::ClaimStatus, "Status"}}},
     {nullptr, {{ids::DenialReason}}},
     {nullptr,
      {{ids::ReadyForEdi}, {ids::Permanent}, {ids::Paid}, {ids::PaidDate, nullptr, 10}, {ids::BillSecondary},
       {ids::Archived}, {ids::MultiplyUnits}, {ids::TotalsLastPage}}},
     {nullptr,
      {{ids::BillDate, nullptr, 10, 1940}, {ids::SecBillDate, nullptr, 10}, {ids::DateOfCurrent, "Date Of Current:", 10},
       {ids::FollowUpDate, "Follow Up Date and Ref:", 10}, {ids::FollowUpRef}, {ids::FollowUpReport}}},
     {nullptr,
      {{ids::PriorAuth, nullptr, 0, 2013}, {ids::SecPriorAuth}, {ids::AuthPick}, {ids::Rendering, nullptr, 0, 1642},
       {ids::Facility, nullptr, 0, 1648}}},
     {"Diagnostic Codes:",
      {{ids::Diagnosis1, "1."}, {ids::Diagnosis2, "2."}, {ids::Diagnosis3, "3."}, {ids::Diagnosis4, "4."}}}}};
const FormGroup OtherFieldsGroup = {
    "Other claim fields",
    {{nullptr, {{ids::Ordering, nullptr, 0, 1644}, {ids::Supervising, nullptr, 0, 1646}, {ids::SupervisingQualifier, nullptr, 3}}},
     {"Hosp. Dates Rel.To Current Services:",
      {{ids::Admitted, nullptr, 10}, {ids::Discharged, nullptr, 10}, {ids::LastSeen, "Date Last Seen:", 10}}},
     {"Other Dates and Qualifiers:",
      {{ids::OtherDate, nullptr, 10}, {ids::OtherQualifier}, {ids::OtherDate2, nullptr, 10}, {ids::OtherQualifier2}}},
     {"Resub Code", {{ids::ResubmissionCode}, {ids::OriginalRef, "Original Ref. No."}, {ids::DelayCode, "Claim Delay Code"}}},
     {"Paperwork Indicator and Ctrl Num:",
      {{ids::PaperReport}, {ids::PaperTransmission}, {ids::PaperControl}, {ids::MoaSegment, "MAO Segment"}}},
     {"Claim Adjustments",
      {{ids::ClaimAdjustment}, {ids::QbInvoice, "QB Invoice #:"}, {ids::Reserved19, "Reserved Box 19"}}}}};
// Made when the page is: the reserved value's caption follows the setting as the grid's heading does.
FormGroup defaultValuesGroup() {
    return {"Default Values:",
            {{nullptr,
              {{ids::Template, nullptr, 0, 1915}, {ids::TemplatePreview}, {ids::TemplateSave}, {ids::TemplateDelete},
               {ids::DefaultPlace, "Place", 4}, {ids::DefaultEmg, "EMG", 3}, {ids::DefaultCode, "Procedure Code"},
               {ids::DefaultModifiers, "Modifiers", 8}}},
             {nullptr,
              {{ids::DefaultPointer, "Diag Code Line #", 5}, {ids::DefaultCharge, "Charge", 8},
               {ids::DefaultApplied, "Applied Amt", 8}, {ids::DefaultUnits, "Units", 4}, {ids::DefaultEpsdt, "EPSDT", 3},
               {ids::DefaultCob, "COB", 3}, {ids::DefaultReserved, reservedHeading(), 8}}}}};
}
const FormGroup TotalsGroup = {
    "Totals",
    {{nullptr,
      {{ids::TotalCharge, "Total Charge and Applied Amt", 9}, {ids::TotalApplied, nullptr, 9}, {ids::Balance, "Balance", 9},
       {1666}, {ids::InsuranceTotal}}},
     {nullptr, {{ids::PrintZeroPaid}, {ids::UseInsuranceBalance}}}}};
// The claim's commands, in two columns beside the lines.
constexpr int Commands[] = {ids::NotesButton, ids::CmnButton,     ids::Ambulance,      ids::Chiropractic,
                            ids::Ub92,        ids::OtherFieldsButton, ids::Reports,     ids::Print1500,
                            ids::ReportPicker, ids::QuickReport,  ids::PreviousPatient, ids::NextPatient};

}  // namespace

// A picture of what the clerk can change, compared member by member with the one taken after the
// last load or save. The controls are read directly, since a typed text is not in the engine's
// fields until UpdateData(true) runs.
struct CClaimPage::EditableState {
    ClaimFields controls;
    ClaimLines lines;
    std::vector<std::string> deletedLineIds;
    std::string claimNote;
    bool operator==(const EditableState&) const = default;
};

CClaimPage::CClaimPage(qv::Database& database, QWidget* parent)
    : QWidget(parent), database_(database), entry_(std::make_unique<ClaimEntry>(database)) {
    qv::ui::setControlId(this, IDD);
    // The controls come first: the install functions below attach to labels and to the line grid,
    // which do not exist before. entry_ is made earlier still, in the initializer list, because
    // building the controls already asks it for the claim's states.
    buildControls();
    installLinePayments();
    installClearTimeStamp();
    installClaimLabelClick();
    // The engine calls this when the certificate changes, and the button then shows the new
    // caption without a refresh of the whole page. The captured page owns entry_, so it is there
    // as long as the call can come.
    entry_->certificateChanged = [this] {
        if (auto* cmn = buttons_[ids::CmnButton]) cmn->setText(q(entry_->CertificateCaption()));
    };
}

// Stands here because EditableState is complete only in this file, and deleting the stored picture
// needs the complete type.
CClaimPage::~CClaimPage() = default;

void CClaimPage::installClaimLabelClick() {
    // The window to open is looked up at the click, not now, so one handed over later by
    // SetDialogs is found. Without it the click does nothing.
    labels_[ids::ClaimIdLine]->installEventFilter(new ClickWatcher(this, [this] {
        if (dialogs_.recurringSchedule) dialogs_.recurringSchedule();
    }));
}

void CClaimPage::SetClaimIDText(const std::string& schedule) {
    // The text goes into the engine's field as well as the label. UpdateData(false) fills the
    // label from that field, so a text set on the label alone would be lost at the next refresh.
    entry_->fields.text[ids::ClaimIdLine] = ClaimIdLineText(entry_->claimId, schedule);
    labels_[ids::ClaimIdLine]->setText(q(entry_->fields.text[ids::ClaimIdLine]));
}

void CClaimPage::SetDialogs(ClaimPageDialogs dialogs) {
    // Replaces the whole set of windows: a member left empty in the new set greys its command.
    // buildControls calls this with an empty set, so the page starts with all these commands
    // greyed.
    dialogs_ = std::move(dialogs);
    entry_->saveView = dialogs_.saveView;
    const std::pair<int, bool> available[] = {
        {ids::NotesButton, bool(dialogs_.notes)},       {ids::CmnButton, bool(dialogs_.certificatePicker)},
        {ids::Ub92, bool(dialogs_.ub92)},               {ids::Ambulance, bool(dialogs_.ambulance)},
        {ids::Chiropractic, bool(dialogs_.chiropractic)}, {ids::Print1500, bool(dialogs_.print1500)},
        {ids::Reports, bool(dialogs_.reports)},         {ids::NextPatient, bool(dialogs_.nextPatient)},
        {ids::PreviousPatient, bool(dialogs_.previousPatient)}, {ids::DeleteClaim, bool(dialogs_.deleteClaim)},
        {ids::Lookup, bool(dialogs_.codeLookup)},
    };
    for (const auto& [id, on] : available) buttons_[id]->setEnabled(on);
    // Runs after the loop, because several of these buttons also depend on the claim's state, and
    // there both conditions are joined. The notes, patient and lookup buttons get their state from
    // the loop alone.
    EnableStatusControls();
}

CBrixCalendar* CClaimPage::Calendar(int id) const {
    return id == ids::LeftCalendar ? leftCalendar_ : id == ids::RightCalendar ? rightCalendar_ : nullptr;
}

void CClaimPage::buildControls() {
    // The order matters. The pickers link themselves to edits, the length limits need edits and
    // combo boxes, the layout looks up finished controls by id, and SetDialogs, which touches
    // buttons, grids and calendars, comes last.
    createFieldControls();
    createPickers();
    limitFieldsToTheirColumns();
    createButtons();
    createCalendars();
    createGrids();
    layOutPage();
    connectCommands();
    connectDialogCommands();
    // Focus colouring and the code fields' tips.
    for (auto& [id, edit] : edits_) edit->installEventFilter(this);
    SetDialogs({});
}

// The labels, check boxes and edits, each by its id.
void CClaimPage::createFieldControls() {
    for (const ButtonSpec& label : Labels) {
        auto* widget = new QLabel(QString::fromUtf8(label.caption), this);
        labels_[label.id] = widget;
        qv::ui::setControlId(widget, label.id);
    }
    for (const auto& [id, caption] : CheckBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        checks_[id] = box;
        qv::ui::setControlId(box, id);
    }
    for (int id : DateEdits) {
        auto* edit = new CDateEdit(this);
        edits_[id] = edit;
        qv::ui::setControlId(edit, id);
    }
    // A follow-up usually lies ahead, so this date field alone is told not to warn about a future
    // date.
    static_cast<CDateEdit*>(edits_[ids::FollowUpDate])->m_bWarnFutureDates = false;
    for (int id : MoneyEdits) {
        auto* edit = new CCurrencyEdit(this);
        edits_[id] = edit;
        qv::ui::setControlId(edit, id);
    }
    for (int id : TextEdits) {
        auto* edit = new QLineEdit(this);
        edits_[id] = edit;
        qv::ui::setControlId(edit, id);
    }
    // These fields have no place on the page but stay in edits_, so readControls and UpdateData
    // carry their values like the others. The rendering picker writes three of them.
    for (int id : {ids::CmnText, ids::RenderingId, ids::RenderingQualifier, ids::RenderingSecondId, ids::DefaultType,
                   ids::DefaultDescription}) {
        edits_[id]->hide();
    }
    // The name and the three amounts are shown from the engine's fields and cannot be typed over.
    for (int id : {ids::TotalCharge, ids::TotalApplied, ids::Balance, ids::PatientName}) edits_[id]->setReadOnly(true);
}

// Each claim field takes as many characters as its column holds, and names the column; a default
// value takes as many as the line's cell it starts. So a text is refused as it is typed, never
// cut or refused later by the save.
void CClaimPage::limitFieldsToTheirColumns() {
    for (const ClaimColumn& column : ClaimColumns()) {
        QWidget* field = nullptr;
        QLineEdit* edit = nullptr;
        // A column's control may be an edit, a combo box or neither. One that is in neither map is
        // skipped; a combo box that cannot be typed in has no line edit and so gets the column's
        // name but no length.
        if (const auto found = edits_.find(column.control); found != edits_.end()) {
            field = edit = found->second;
        } else if (const auto combo = combos_.find(column.control); combo != combos_.end()) {
            field = combo->second;
            edit = combo->second->lineEdit();
        }
        if (field == nullptr) continue;
        qv::ui::setBoundColumn(field, "Claim Form Table", column.name);
        // The size counts characters for text columns only. A size of 0 sets no limit.
        if (edit && column.rule == ClaimRule::Text && column.max > 0) edit->setMaxLength(static_cast<int>(column.max));
    }
    // Bound by hand, with a limit of its own, after the loop over the column list.
    qv::ui::setBoundColumn(edits_[ids::QbInvoice], "Claim Form Table", "ClaimQBInvoiceNumber");
    edits_[ids::QbInvoice]->setMaxLength(static_cast<int>(InvoiceNumberLength));
    const std::pair<int, int> defaults[] = {{ids::DefaultPlace, ColPlace},         {ids::DefaultEmg, ColEmg},
                                            {ids::DefaultCode, ColCode},           {ids::DefaultModifiers, ColModifiers},
                                            {ids::DefaultPointer, ColDiagnosis},   {ids::DefaultEpsdt, ColEpsdt},
                                            {ids::DefaultCob, ColQualifier},       {ids::DefaultReserved, ColProviderId}};
    for (const auto& [id, cellColumn] : defaults) edits_[id]->setMaxLength(LineCellLimit(cellColumn));
}

// The code pickers, the claim status, the template and report choices and the provider pickers.
void CClaimPage::createPickers() {
    for (int id : CodePickers) {
        auto* combo = new CMultiColumnComboBox(this);
        combos_[id] = combo;
        qv::ui::setControlId(combo, id);
    }
    auto* status = new CColorComboBox(this);
    // UpdateData finds the stored status by its text in this list, ignoring case. A text that is
    // not here leaves the box on the entry it had.
    for (const char* item : {"Unbilled", "Submitted", "Resubmitted", "Forwarded", "Accepted", "Denied", "Other"}) {
        status->addItem(QString::fromUtf8(item));
    }
    combos_[ids::ClaimStatus] = status;
    qv::ui::setControlId(status, ids::ClaimStatus);
    for (int id : {ids::Template, ids::ReportPicker}) {
        auto* combo = new QComboBox(this);
        combos_[id] = combo;
        qv::ui::setControlId(combo, id);
    }
    // The first entry of the template box stands for no template.
    combos_[ids::Template]->addItem(QString::fromUtf8(ClaimEntry::UseDefaultValues));
    const std::pair<int, const char*> pickers[] = {
        {ids::Rendering, "Rendering"}, {ids::Facility, "Facility"}, {ids::Ordering, "Ordering"},
        {ids::Supervising, "Supervising"}};
    for (const auto& [id, type] : pickers) {
        auto* picker = new CPhysicianCombo(database_, this);
        picker->SetTypeFilter(QString::fromUtf8(type), {});
        picker->m_bKeepAddresses = true;
        pickers_[id] = picker;
        qv::ui::setControlId(picker, id);
    }
    // On UpdateLinkedFields the picker writes the payer's ID, the record number and the qualifier
    // into these hidden edits, which is why createFieldControls has to run before.
    pickers_[ids::Rendering]->m_pSecondaryIDField = edits_[ids::RenderingSecondId];
    pickers_[ids::Rendering]->m_pRecordIDField = edits_[ids::RenderingId];
    pickers_[ids::Rendering]->m_pQualifierField = edits_[ids::RenderingQualifier];
    // The picker writes the record number first, then the payer's ID and its qualifier.
    for (int id : {ids::RenderingId, ids::RenderingSecondId, ids::RenderingQualifier}) {
        // The three fields are written one after another, so the lines are refreshed up to three
        // times for one choice. The last of these runs sees the complete set.
        connect(edits_[id], &QLineEdit::textChanged, this, &CClaimPage::showRenderingColumns);
    }
}

// The command buttons, the icon buttons and the six Del buttons beside the lines.
void CClaimPage::createButtons() {
    for (const ButtonSpec& spec : Buttons) {
        auto* button = new QPushButton(QString::fromUtf8(spec.caption), this);
        buttons_[spec.id] = button;
        qv::ui::setControlId(button, spec.id);
    }
    for (const IconButton& spec : IconButtons) {
        auto* button = new CFlatButton(this);
        // When SetIcon does not return 0, the button would be blank, so it takes the caption
        // instead.
        if (button->SetIcon(spec.icon) != 0) button->setText(QString::fromUtf8(spec.caption));
        button->SetTooltipText(QString::fromUtf8(spec.tip));
        button->SetFlat(false);
        buttons_[spec.id] = button;
        qv::ui::setControlId(button, spec.id);
    }
    // A button's number is its distance from the first visible row, not a line number;
    // onDeleteButton adds the grid's top row to it.
    for (int k = 0; k < 6; ++k) {
        auto* del = new QPushButton(QStringLiteral("Del"), this);
        buttons_[ids::FirstDelete + k] = del;
        qv::ui::setControlId(del, ids::FirstDelete + k);
        connect(del, &QPushButton::clicked, this, [this, k] { onDeleteButton(k); });
    }
    // These two stay hidden. The lookup is still reached by F7 and by the menu of a cell editor.
    buttons_[ids::DeleteClaim]->hide();
    buttons_[ids::Lookup]->hide();
}

// The two month calendars; a date clicked on either goes to the engine with the calendar's index.
void CClaimPage::createCalendars() {
    leftCalendar_ = new CBrixCalendar(this);
    rightCalendar_ = new CBrixCalendar(this);
    qv::ui::setControlId(leftCalendar_, ids::LeftCalendar);
    qv::ui::setControlId(rightCalendar_, ids::RightCalendar);
    for (CBrixCalendar* calendar : {leftCalendar_, rightCalendar_}) {
        // Left is 2 and right is 3. The number goes with the date through CalendarDate to the
        // engine unchanged.
        const int index = calendar == leftCalendar_ ? 2 : 3;
        connect(calendar, &CBrixCalendar::DateAdded, this,
                [this, index](const QString& date) { onCalendarDate(date, index, true); });
        connect(calendar, &CBrixCalendar::DateRemoved, this,
                [this, index](const QString& date) { onCalendarDate(date, index, false); });
    }
}

// The line grid and the other-fields grid, whose cell edits the engine checks and takes.
void CClaimPage::createGrids() {
    auto* line = new GuardedGrid(this);
    line->allow = [this](long row, long col) { return entry_->CanEditLineCell(static_cast<int>(row), static_cast<int>(col)); };
    lineGrid_ = line;
    auto* other = new GuardedGrid(this);
    otherGrid_ = other;
    line->rightButtonEdits = true;
    // The line ends at this column only while it can hold a revenue code: the columns must not
    // show provider IDs and the claim's lines must carry such codes.
    line->endsLine = [this](long col) {
        return col == ColProviderId && !entry_->providerIdColumns && LinesCarryRevenueCodes();
    };
    for (GuardedGrid* grid : {line, other}) {
        grid->cellChanged = [this, grid](long row, long col) { onCurrentCellChanged(grid, row, col); };
        grid->editorOpened = [this, grid](long row, long col) { onCellEditorOpened(grid, row, col); };
        grid->escape = [this] { OnReloadClaim(); };
    }
    qv::ui::setControlId(lineGrid_, ids::LineGrid);
    qv::ui::setControlId(otherGrid_, ids::OtherFieldsGrid);
    lineGrid_->SetFixedRows(0);
    lineGrid_->SetFixedCols(0);
    lineGrid_->SetCols(LineColumns);
    lineGrid_->SetRows(1);
    otherGrid_->SetFixedCols(0);
    otherGrid_->SetCols(OtherColumns);
    otherGrid_->SetRows(1);
    otherGrid_->hide();
    line->validateEdit = [this](long row, long col, QString& text) {
        return acceptLineEdit(static_cast<int>(row), static_cast<int>(col), text);
    };
    other->validateEdit = [this](long row, long col, QString& text) {
        return acceptOtherEdit(static_cast<int>(row) - 1, static_cast<int>(col), text);
    };
    // One edit can change other cells, the totals or the number of lines, so the whole page is
    // shown again. That waits until the edit is over, as it rewrites the rows the editor stands
    // in.
    for (GuardedGrid* grid : {line, other}) grid->afterEdit = [this](long, long) { refreshAfterChange(); };
}

// The page's own commands: the months, the other fields, the lookup, the templates, the check
// boxes the engine answers at once and the follow-up and quick reports.
void CClaimPage::connectCommands() {
    connect(buttons_[ids::PreviousMonth], &QPushButton::clicked, this, [this] {
        entry_->PreviousMonth();
        showMonthsAndMarks();
    });
    connect(buttons_[ids::NextMonth], &QPushButton::clicked, this, [this] {
        entry_->NextMonth();
        showMonthsAndMarks();
    });
    connect(buttons_[ids::OtherFieldsButton], &QPushButton::clicked, this, &CClaimPage::OnToggleOtherFields);
    connect(buttons_[ids::Lookup], &QPushButton::clicked, this, &CClaimPage::OnLookup);
    buildTemplateCommands();
    // These boxes are tied to clicked and not to toggled: UpdateData(false) sets them by
    // setChecked, which sends toggled but not clicked, so a refresh does not start the command
    // again.
    connect(checks_[ids::MultiplyUnits], &QCheckBox::clicked, this, [this](bool checked) {
        // The controls are read before the engine works and shown afterwards. Without the read,
        // the refresh would put the old values over what was typed since.
        UpdateData(true);
        entry_->OnMultiplyUnits(checked);
        UpdateData(false);
    });
    connect(checks_[ids::Paid], &QCheckBox::clicked, this, [this] {
        UpdateData(true);
        entry_->OnPaid();
        refreshAfterChange();
    });
    connect(checks_[ids::Permanent], &QCheckBox::clicked, this, [this] {
        UpdateData(true);
        EnableStatusControls();
    });
    connect(edits_[ids::DefaultUnits], &QLineEdit::editingFinished, this, [this] {
        // The engine's cleaned text replaces the typed units when the field is left or Enter is
        // pressed, not at each key.
        edits_[ids::DefaultUnits]->setText(q(ClaimEntry::CleanDefaultUnits(s(edits_[ids::DefaultUnits]->text()))));
    });
    connect(buttons_[ids::FollowUpReport], &QPushButton::clicked, this, &CClaimPage::OnFollowUps);
    connect(buttons_[ids::QuickReport], &QPushButton::clicked, this, &CClaimPage::OnQuickReport);
    connect(checks_[ids::BillSecondary], &QCheckBox::clicked, this, &CClaimPage::OnBillSecondary);
}

// The commands that open windows of other parts of the program (greyed while one is not installed).
void CClaimPage::connectDialogCommands() {
    // Takes a pointer to the member instead of the function itself, so that the click uses the set
    // of windows then installed, even when SetDialogs came later.
    auto forward = [this](int id, std::function<void()> ClaimPageDialogs::*member) {
        connect(buttons_[id], &QPushButton::clicked, this, [this, member] {
            if (dialogs_.*member) (dialogs_.*member)();
        });
    };
    forward(ids::Ub92, &ClaimPageDialogs::ub92);
    // The supplements open on the saved claim only.
    auto supplement = [this](int id, const SupplementKind& kind, std::function<void()> ClaimPageDialogs::*member) {
        // kind is captured by reference and used at each click, so it has to be an object that
        // outlives the page.
        connect(buttons_[id], &QPushButton::clicked, this, [this, &kind, member] {
            // The claim is tested only when the window is installed; a failed test leaves the
            // window closed.
            if (dialogs_.*member && ReadyForSupplement(*entry_, kind)) (dialogs_.*member)();
        });
    };
    supplement(ids::Ambulance, AmbulanceSupplement, &ClaimPageDialogs::ambulance);
    supplement(ids::Chiropractic, ChiropracticSupplement, &ClaimPageDialogs::chiropractic);
    forward(ids::Print1500, &ClaimPageDialogs::print1500);
    forward(ids::Reports, &ClaimPageDialogs::reports);
    forward(ids::NextPatient, &ClaimPageDialogs::nextPatient);
    forward(ids::PreviousPatient, &ClaimPageDialogs::previousPatient);
    forward(ids::DeleteClaim, &ClaimPageDialogs::deleteClaim);
    connect(buttons_[ids::CmnButton], &QPushButton::clicked, this, &CClaimPage::OnAttachCmn);
    connect(buttons_[ids::NotesButton], &QPushButton::clicked, this, [this] {
        if (!dialogs_.notes) return;
        // The window edits a copy. If it returns false, the claim keeps its note; otherwise the
        // caption's star shows that there is one.
        std::string note = entry_->fields.claimNote;
        if (!dialogs_.notes(note)) return;
        entry_->fields.claimNote = note;
        buttons_[ids::NotesButton]->setText(note.empty() ? QStringLiteral("N&otes") : QStringLiteral("N&otes*"));
    });
}

void CClaimPage::layOutPage() {
    const auto find = [this](int id) { return qv::ui::findControl(this, id); };
    // Gathers the controls in the order the clerk should pass through them. The building below
    // appends to it step by step, and ChainTabOrder links it once the page is complete.
    std::vector<QWidget*> tabOrder;
    auto* page = new QVBoxLayout(this);

    // The claim beside the calendars, which are small and can be hidden by a clerk who types dates.
    auto* top = new QHBoxLayout;
    page->addLayout(top);
    top->addWidget(pagefields::BuildGroup(this, ClaimGroup, find, tabOrder), 1);
    // A recurring claim's schedule follows its number: it wraps below rather than widen the page
    // past the screen and push the commands beside the lines off it. The patient's name keeps
    // room to be read.
    labels_[ids::ClaimIdLine]->setWordWrap(true);
    labels_[ids::DenialReason]->setWordWrap(true);
    labels_[ids::DenialReason]->hide();
    edits_[ids::PatientName]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Xxxxxxxxxx, Xxxxx X")));
    calendarPanel_ = new QWidget(this);
    auto* calendars = new QGridLayout(calendarPanel_);
    calendars->setContentsMargins(0, 0, 0, 0);
    calendars->addWidget(buttons_[ids::PreviousMonth], 0, 0);
    calendars->addWidget(buttons_[ids::NextMonth], 0, 1);
    calendars->addWidget(leftCalendar_, 1, 0);
    calendars->addWidget(rightCalendar_, 1, 1);
    calendars->setRowStretch(2, 1);
    for (CBrixCalendar* calendar : {leftCalendar_, rightCalendar_}) calendar->setMinimumSize(180, 150);
    for (QWidget* widget : {static_cast<QWidget*>(buttons_[ids::PreviousMonth]), static_cast<QWidget*>(buttons_[ids::NextMonth]),
                            static_cast<QWidget*>(leftCalendar_), static_cast<QWidget*>(rightCalendar_)}) {
        // The months' buttons and calendars become children of the panel, so that hiding the panel
        // takes all four along.
        widget->setParent(calendarPanel_);
        tabOrder.push_back(widget);
    }
    top->addWidget(calendarPanel_);

    otherPanel_ = pagefields::BuildGroup(this, OtherFieldsGroup, find, tabOrder);
    otherPanel_->hide();
    page->addWidget(otherPanel_);
    page->addWidget(pagefields::BuildGroup(this, defaultValuesGroup(), find, tabOrder));

    // The lines take the room left; the Del buttons stand beside the first visible rows, the
    // claim's commands on the other side.
    auto* lines = new QHBoxLayout;
    page->addLayout(lines, 1);
    deleteColumn_ = new QVBoxLayout;
    deleteColumn_->setSpacing(0);
    // The Del buttons and the grid rows share this height, and the buttons have no space between
    // them, so button k stays level with the k-th visible row. A height changed for one must be
    // changed for the other.
    const int rowHeight = fontMetrics().height() + 6;
    for (int k = 0; k < 6; ++k) {
        QAbstractButton* del = buttons_[ids::FirstDelete + k];
        del->setFixedHeight(rowHeight);
        // Tab goes from the default values straight into the lines; a Del is clicked.
        del->setFocusPolicy(Qt::ClickFocus);
        deleteColumn_->addWidget(del);
    }
    deleteColumn_->addStretch(1);
    lines->addLayout(deleteColumn_);
    for (CVSFlexGrid* grid : {lineGrid_, otherGrid_}) {
        grid->verticalHeader()->setDefaultSectionSize(rowHeight);
        grid->verticalHeader()->setMinimumSectionSize(rowHeight);
        lines->addWidget(grid, 1);
    }
    tabOrder.push_back(lineGrid_);
    tabOrder.push_back(otherGrid_);
    auto* commands = new QGridLayout;
    lines->addLayout(commands);
    int placed = 0;
    for (int id : Commands) {
        QWidget* command = find(id);
        // Fills two columns row by row: command 5 stands in row 2, column 1. The twelve commands
        // take rows 0 to 5, the calendar switch row 6, and row 7 takes the spare height.
        commands->addWidget(command, placed / 2, placed % 2);
        tabOrder.push_back(command);
        ++placed;
    }
    calendarToggle_ = new QPushButton(QStringLiteral("Hide Calen&dars"), this);
    connect(calendarToggle_, &QPushButton::clicked, this, [this] {
        calendarPanel_->setVisible(!calendarPanel_->isVisible());
        calendarToggle_->setText(calendarPanel_->isVisible() ? QStringLiteral("Hide Calen&dars") : QStringLiteral("Show Calen&dars"));
    });
    commands->addWidget(calendarToggle_, placed / 2, 0);
    commands->setRowStretch(placed / 2 + 1, 1);
    tabOrder.push_back(calendarToggle_);
    // Wide enough for its first entry and the arrow beside it, whatever reports are listed later.
    find(ids::ReportPicker)->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("<Quick Report>")) + 40);

    page->addWidget(pagefields::BuildGroup(this, TotalsGroup, find, tabOrder));
    // The page opens in the normal view: the other-fields view's boxes wait for it.
    for (int id : {ids::MultiplyUnits, ids::TotalsLastPage, ids::Archived}) checks_[id]->hide();
    pagefields::ChainTabOrder(tabOrder);
}

QString CClaimPage::GetUserColumnHeading(int id) {
    return q(UserColumnHeading(id));
}

void CClaimPage::OnAttachCmn() {
    if (!dialogs_.certificatePicker) return;
    // The certificate work reads the claim from the engine, so what was typed has to be there
    // first.
    UpdateData(true);
    CertificateDialogs windows;
    // The placeholder for a claim without a certificate reaches the field the save reads.
    windows.save = [this] {
        UpdateData(false);
        // Without a saveView the save counts as failed, and false goes back to AttachCertificate.
        return dialogs_.saveView && dialogs_.saveView();
    };
    windows.picker = dialogs_.certificatePicker;
    windows.form = dialogs_.certificateForm;
    AttachCertificate(*entry_, windows);
    // The engine's fields may have changed in the windows just closed; the controls and the
    // button's caption follow them here.
    UpdateData(false);
}

void CClaimPage::OnFollowUps() {
    // The report is not opened for an empty list; the clerk gets a message instead.
    if (!entry_->HasFollowUps()) {
        ProgramBox("There are no claims to followup with.");
        return;
    }
    qv::ReportRequest request;
    request.reportFile = Program().databaseFolder + "Followup.Special.rpt";
    request.selection = "{Claim Form Table.dtmFollowUp} <= CurrentDate";
    if (!qv::ShowReport(request)) ProgramBox(qv::kReportsNotAvailable);
}

void CClaimPage::OnQuickReport() {
    const QString name = combos_[ids::ReportPicker]->currentText();
    // The first entry is a caption, not a report.
    if (name == QStringLiteral("<Quick Report>") || name.isEmpty()) return;
    qv::ReportRequest request;
    // A listed name that ends in "v6" is the file's name without .rpt; the others have .v7.rpt
    // added. So "Linesv6" opens Linesv6.rpt and "Lines" opens Lines.v7.rpt.
    request.reportFile = Program().databaseFolder + s(name) + (name.endsWith(QStringLiteral("v6")) ? ".rpt" : ".v7.rpt");
    // The claim and patient reach the report as values, never as formula text.
    request.values = {{"ClaimID", std::to_string(entry_->claimId)},
                      {"PatientID", std::to_string(entry_->patient.patientId)},
                      {"NewClaim", entry_->claimId == -1 ? "1" : "0"}};
    if (!qv::ShowReport(request)) ProgramBox(qv::kReportsNotAvailable);
}

void CClaimPage::OnBillSecondary() {
    UpdateData(true);
    entry_->OnBillSecondary();
    // The payer has to be set before UpdateLinkedFields, which fills the hidden ID fields for the
    // payer it finds in the picker.
    pickers_[ids::Rendering]->m_lCurrentPayer =
        entry_->fields.isChecked(ids::BillSecondary) ? entry_->patient.secondaryPayer : entry_->patient.primaryPayer;
    pickers_[ids::Rendering]->UpdateLinkedFields();
    // Read a second time, as the picker has just written new IDs into the hidden edits.
    // FillReservedColumns needs them in the engine, and the last UpdateData(false) would otherwise
    // put the old ones back.
    UpdateData(true);
    entry_->FillReservedColumns();
    ShowLines();
    UpdateData(false);
}

void CClaimPage::OnInitDialog() {
    // Either setting gives the two columns back to typed values instead of the provider's IDs.
    // This comes before setupLineGrids, because the headings and their widths depend on it.
    if (GetProfileInt("Defaults", "ANSI837I", 0) == 1 || GetProfileInt("Defaults", "EnabledReserved", 0) == 1) {
        entry_->providerIdColumns = false;
    }
    ResetForNewClaim();
    setupLineGrids();
    fillCodePickers();
    fillReportPicker();
    for (auto& [id, picker] : pickers_) {
        try {
            // Filled with no provider chosen. The try stands inside the loop, so a failure for one
            // picker does not keep the others from being filled.
            picker->FillList(0);
        } catch (const qv::DbError&) {
            // An empty picker: the library is read again when a claim is loaded.
        }
    }
}

void CClaimPage::setOtherFieldsHeaders() {
    // Column 40 gets no heading, as setupLineGrids gives it no width and hides it.
    for (int col = 0; col < 40; ++col) otherGrid_->SetTextMatrix(0, col, q(OtherColumnHeading(col)));
}

void CClaimPage::setupLineGrids() {
    // The headings are written first, because the widths below are measured from the texts in row
    // 0.
    setOtherFieldsHeaders();
    for (int col = 0; col < LineColumns; ++col) {
        lineGrid_->SetColAlignment(col, LineGridColumns[col].align);
        lineGrid_->SetColWidth(col, LineGridColumns[col].twips);
        lineGrid_->SetColHidden(col, LineGridColumns[col].hidden);
    }
    lineGrid_->SetColHeadings(lineHeadings(entry_->providerIdColumns));
    // Every heading whole (bold while a line is selected) and every usual value whole: a date of
    // two-digit month and day, an amount in the thousands.
    const QHeaderView* header = lineGrid_->horizontalHeader();
    const QStringList headings = lineHeadings(entry_->providerIdColumns);
    const QString widestDate = q(qv::locale::formatShortDate(*qv::DateValue::fromParts(2028, 12, 28)));
    // The sample is 88,888.88, so smaller amounts fit as well.
    const QString widestMoney = q(qv::locale::formatCurrency(qv::Currency::fromCents(8888888)));
    for (int col = 0; col < LineColumns; ++col) {
        if (LineGridColumns[col].hidden || LineGridColumns[col].twips < 0) continue;
        const QString widest = col == ColFrom || col == ColTo          ? widestDate
                               : col == ColCharge || col == ColApplied ? widestMoney
                                                                        : QString();
        const int needed = std::max(qv::ui::headingWidth(header, headings[col]), widest.isEmpty() ? 0 : cellWidthOf(lineGrid_, widest));
        const long twips = twipsHolding(needed, logicalDpiX());
        // The table's width stays unless the measured need is greater.
        if (twips > LineGridColumns[col].twips) lineGrid_->SetColWidth(col, twips);
    }
    // Moves the Del buttons down by the heading's height and the grid's frame, so that the first
    // one stands beside the first row and not beside the headings.
    deleteColumn_->setContentsMargins(0, header->sizeHint().height() + lineGrid_->frameWidth(), 0, 0);
    otherGrid_->SetColOption8A(0, 2);
    const int extra = GetProfileInt("Defaults", "ExtraColWidth", 0);
    for (int col = 0; col < OtherColumns; ++col) {
        const bool left = col <= 1 || (col >= 6 && col <= 12) || col == 28;
        // Only columns 2 to 5 and 13 to 20, the amounts, end up aligned right. The others, those
        // above 20 included, are aligned left.
        otherGrid_->SetColAlignment(col, left ? 1 : (col >= 2 && col <= 20 ? 4 : 1));
        // With a setting of 0, columns without a width of their own are hidden: 0 to 3, 28 and 32
        // to 39 remain. With another value, such as 500, columns 3 to 39 start from 500 twips and
        // are all shown. Column 40 stays hidden either way.
        long width = col <= 1 ? 825 : col == 2 ? 800 : col == 40 ? 0 : extra;
        if (extra == 0 && col == 3) width = 1000;
        if (extra == 0 && col == 28) width = 7000;
        if (extra == 0 && col >= 32 && col <= 39) width = 1000;
        otherGrid_->SetColHidden(col, width == 0);
        if (width != 0) {
            // The shown columns hold their heading and a line's date or amount whole.
            const bool date = col == OtherDate || col == 7 || col == 9 || col == 22 || col == 29 || col == 30 ||
                              (col >= 32 && col <= 38 && col != 36);
            const bool money = (col >= 2 && col <= 5) || (col >= 13 && col <= 20) || col == 31 || col == 39;
            const QString widest = date ? widestDate : money ? widestMoney : QString();
            const int needed = std::max(qv::ui::headingWidth(otherGrid_->horizontalHeader(), otherGrid_->GetTextMatrix(0, col)),
                                        widest.isEmpty() ? 0 : cellWidthOf(otherGrid_, widest));
            // Widens a shown column only; a hidden one keeps 0, or measuring its heading would
            // give it a width again.
            width = std::max(width, twipsHolding(needed, logicalDpiX()));
        }
        otherGrid_->SetColWidth(col, width);
    }
}

void CClaimPage::showRenderingColumns() {
    // With this off the two columns belong to the clerk's own values, which must not be replaced
    // by the picker's.
    if (!entry_->providerIdColumns) return;
    ClaimFields& fields = entry_->fields;
    // Only the rendering values are read here. This also runs in the middle of UpdateData(false),
    // when that sets one of the hidden edits, and a full read at that point would take control
    // texts that are not refreshed yet.
    for (int id : {ids::RenderingQualifier, ids::RenderingSecondId}) fields.text[id] = s(edits_[id]->text());
    fields.text[ids::Rendering] = shownProvider(pickers_[ids::Rendering]);
    entry_->FillReservedColumns();
    // The engine may already have more or fewer lines than the grid shows, so the loop stops at
    // the smaller count. ShowLines brings the two together.
    const long rows = std::min<long>(lineGrid_->GetRows(), entry_->lines.lineGridRows());
    for (long row = 0; row < rows; ++row) {
        for (int col : {ColQualifier, ColProviderId}) {
            lineGrid_->SetTextMatrix(row, col, q(entry_->lines.shownCell(static_cast<int>(row), col)));
        }
    }
    const int needed = cellWidthOf(lineGrid_, q(entry_->lineProviderId));
    // The column grows for a long ID and does not shrink again for a short one.
    if (needed > lineGrid_->columnWidth(ColProviderId)) lineGrid_->SetColWidth(ColProviderId, twipsHolding(needed, logicalDpiX()));
}

void CClaimPage::fillCodePickers() {
    // The codes and their captions are the guide's lists the writer checks them against; a
    // picker may open with a row of its own for no code.
    struct Picker {
        int id;
        int widths[2];
        // The most characters that can be typed into the picker; 0 sets no limit.
        int limit;
        const char* blankRow;   // nullptr: none
        const GuideCodeList& codes;
    };
    const Picker pickers[] = {
        {ids::ResubmissionCode, {10, 150}, 4, " If left blank, '1' is assumed", guidecodes::ClaimFrequency},
        {ids::DelayCode, {20, 300}, 2, nullptr, guidecodes::DelayReason},
        {ids::OtherQualifier, {30, 200}, 3, "", guidecodes::OtherDateQualifier},
        {ids::OtherQualifier2, {30, 200}, 3, "", guidecodes::OtherDateQualifier},
        {ids::PaperReport, {30, 200}, 0, "", guidecodes::PaperworkReportProfessional},
        {ids::PaperTransmission, {30, 200}, 0, "", guidecodes::PaperworkTransmission},
    };
    for (const Picker& picker : pickers) {
        auto* combo = static_cast<CMultiColumnComboBox*>(combos_[picker.id]);
        combo->FormatList(2, 0, 0);
        combo->SetColumnWidths({picker.widths[0], picker.widths[1]});
        // An empty string still makes a first row, for choosing no code; only nullptr leaves the
        // row out.
        if (picker.blankRow) combo->AddRow({QString(), QString::fromUtf8(picker.blankRow)});
        for (const GuideCode& code : picker.codes.codes) {
            combo->AddRow({QString::fromUtf8(code.code), QLatin1Char(' ') + QString::fromUtf8(code.description)});
        }
        combo->setEditable(true);
        // The line edit exists only once the box is editable, so the limit has to follow
        // setEditable.
        if (picker.limit > 0 && combo->lineEdit()) combo->lineEdit()->setMaxLength(picker.limit);
    }
}

void CClaimPage::fillReportPicker() {
    QComboBox* picker = combos_[ids::ReportPicker];
    // Cleared first, so that filling it again does not list a report twice.
    picker->clear();
    picker->addItem(QStringLiteral("<Quick Report>"));
    for (const auto& report : qv::report::ListReports(Program().databaseFolder, qv::programFolder())) {
        picker->addItem(q(report.text));
    }
    picker->setCurrentIndex(0);
}

void CClaimPage::ResetForNewClaim() {
    // A half-typed cell belongs to the claim that goes.
    lineGrid_->CancelEdit();
    // The edits are dropped here, not checked, so the change of view below finds no open cell and
    // cannot be stopped by a refused text.
    otherGrid_->CancelEdit();
    entry_->ResetForNewClaim();
    if (IsOtherFieldsShown()) OnToggleOtherFields();
    ShowLines();
    ShowCalendarMonths();
    UpdateData(false);
    // Comes last, as the entry row it selects is the grid's last row once ShowLines has set the
    // rows.
    FocusNewLineRow();
}

bool CClaimPage::LoadClaim(long patientId, long claimId, bool isNew) {
    // A stored claim shown again keeps its lines' place sideways (the column under the mouse is
    // the one it was on); any other claim starts at From, where dates are typed.
    QScrollBar* sideways = lineGrid_->horizontalScrollBar();
    // Kept before the reset, which selects the first column and so may scroll the lines. A claim
    // that is not saved has the id -1 and leaves no place behind.
    if (entry_->claimId > 0) sidewaysPlaces_[entry_->claimId] = sideways->value();
    ResetForNewClaim();
    const bool loaded = entry_->LoadClaim(patientId, claimId, isNew);
    for (int id : {ids::Rendering, ids::Facility, ids::Ordering, ids::Supervising}) {
        try {
            // The lists are filled for the claim's stored providers before UpdateData(false),
            // which can select a provider only if the list holds its id.
            pickers_[id]->FillList(entry_->fields.provider[id]);
        } catch (const qv::DbError&) {
            // The picker stays as it was; the stored id is written back unchanged.
        }
    }
    // The picker needs the payer of this claim, secondary or primary, before UpdateLinkedFields
    // below looks up the IDs.
    pickers_[ids::Rendering]->m_lCurrentPayer =
        entry_->fields.isChecked(ids::BillSecondary) ? entry_->patient.secondaryPayer : entry_->patient.primaryPayer;
    UpdateData(false);
    ShowLines();
    // The hidden ID fields still hold the previous claim's provider.
    pickers_[ids::Rendering]->UpdateLinkedFields();
    showRenderingColumns();
    showMonthsAndMarks();
    EnableStatusControls();
    showDenialReason();
    fillTemplateList();
    OnTemplateChange();
    // With fewer than six lines the cursor goes to the entry row, ready for the next line. A
    // longer claim opens at its first line, so that it is read from the top.
    if (entry_->lines.lineCount() < 6) {
        FocusNewLineRow();
    } else {
        lineGrid_->Select(0, 0);
    }
    const auto kept = sidewaysPlaces_.find(entry_->claimId);
    // Set after a cell was selected, because selecting may scroll sideways. A claim not seen
    // before, or not saved, starts at the left edge.
    sideways->setValue(entry_->claimId > 0 && kept != sidewaysPlaces_.end() ? kept->second : sideways->minimum());
    // Comes last: the template, the linked IDs and the provider lists have all written to controls
    // by now, and a picture taken earlier would show a freshly opened claim as changed.
    rememberStoredState();
    return loaded;
}

void CClaimPage::showDenialReason() {
    std::string reason;
    try {
        // Read again from the database, so the label follows the stored claim. After an error the
        // reason is empty and the label hidden.
        reason = DenialReasonText(database_, entry_->claimId);
    } catch (const qv::DbError&) {
        // The claim shows without it: the 835 report still holds the reason.
    }
    labels_[ids::DenialReason]->setText(q(reason));
    labels_[ids::DenialReason]->setVisible(!reason.empty());
}

void CClaimPage::ReloadProviderPickers() {
    for (auto& [id, picker] : pickers_) {
        // The choice is noted before the list is filled again and handed to FillList to be chosen
        // anew; 0 stands for none.
        const long chosen = picker->currentIndex() >= 0 ? static_cast<long>(picker->currentData().toLongLong()) : 0;
        try {
            picker->FillList(chosen);
        } catch (const qv::DbError&) {
            // The picker keeps the list it had.
        }
    }
}

claims::SaveOutcome CClaimPage::SaveClaim() {
    // A refused cell ends the save before the engine is asked, and the caller gets an outcome with
    // nothing filled in.
    if (!CommitGridEdits()) return {};
    UpdateData(true);
    const claims::SaveOutcome outcome = entry_->Save();
    // Shown after a failed save too, as the engine may have changed lines or fields on the way.
    ShowLines();
    UpdateData(false);
    if (outcome.saved) {
        // The picture is renewed only after a successful save; otherwise the typed values still
        // count as unsaved.
        rememberStoredState();
        // A status the clerk saved other than "Denied" ends the denial's line.
        showDenialReason();
    }
    return outcome;
}

void CClaimPage::readControls(ClaimFields& fields) const {
    for (const auto& [id, edit] : edits_) fields.text[id] = s(edit->text());
    for (const auto& [id, box] : checks_) fields.checked[id] = box->isChecked();
    for (const auto& [id, combo] : combos_) {
        // The template and report choices are tools of the page and not part of the claim, so they
        // are neither saved nor counted as a change. UpdateData leaves them out for the same
        // reason.
        if (id == ids::Template || id == ids::ReportPicker) continue;
        const auto* columns = qobject_cast<const CMultiColumnComboBox*>(combo);
        fields.text[id] = s(columns ? columns->GetWindowText() : combo->currentText());
    }
    for (const auto& [id, picker] : pickers_) {
        // With nothing chosen, the provider's id in fields is left as it was, so a stored id whose
        // list could not be filled is not replaced by 0.
        if (picker->currentIndex() >= 0) fields.provider[id] = picker->currentData().toLongLong();
        fields.text[id] = shownProvider(picker);
    }
}

CClaimPage::EditableState CClaimPage::editableState() const {
    // The lines, the deleted lines and the note come from the engine, where accepted edits already
    // are; the controls are added to the copy, so taking a picture changes nothing in the engine.
    EditableState state{{}, entry_->lines, entry_->deletedLineIds, entry_->fields.claimNote};
    readControls(state.controls);
    return state;
}

void CClaimPage::rememberStoredState() {
    stored_ = std::make_unique<EditableState>(editableState());
}

bool CClaimPage::HasUnsavedChanges() const {
    // Without a stored picture the claim counts as changed. Text in a cell editor still open is
    // not seen here, as it has not reached the lines.
    return !stored_ || editableState() != *stored_;
}

// With true the controls are read into the engine's fields, with false the fields are shown in the
// controls. A command that works in the engine reads first and shows afterwards.
void CClaimPage::UpdateData(bool save) {
    ClaimFields& fields = entry_->fields;
    if (save) {
        readControls(fields);
        return;
    }
    for (auto& [id, edit] : edits_) {
        // An equal text is not set again: setText would move the cursor and drop the field's undo
        // steps.
        if (edit->text() != q(fields.get(id))) edit->setText(q(fields.get(id)));
    }
    for (auto& [id, box] : checks_) box->setChecked(fields.isChecked(id));
    for (auto& [id, combo] : combos_) {
        if (id == ids::Template || id == ids::ReportPicker) continue;
        if (auto* columns = qobject_cast<CMultiColumnComboBox*>(combo)) {
            columns->SetWindowText(q(fields.get(id)));
        } else {
            const int found = combo->findText(q(fields.get(id)), Qt::MatchFixedString);
            // A text that is not in the list leaves the box on its present entry.
            if (found >= 0) combo->setCurrentIndex(found);
        }
    }
    for (auto& [id, picker] : pickers_) {
        if (auto found = fields.provider.find(id); found != fields.provider.end()) {
            const int index = picker->findData(QVariant::fromValue<qlonglong>(found->second));
            // An id missing from the list leaves the picker's choice alone, so a failed fill does
            // not blank it.
            if (index >= 0) picker->setCurrentIndex(index);
        }
    }
    labels_[ids::ClaimIdLine]->setText(q(fields.get(ids::ClaimIdLine)));
    labels_[ids::StatusText]->setText(q(fields.get(ids::StatusText)));
    labels_[ids::InsuranceTotal]->setText(q(fields.get(ids::InsuranceTotal)));
    buttons_[ids::CmnButton]->setText(q(entry_->CertificateCaption()));
    buttons_[ids::NotesButton]->setText(fields.claimNote.empty() ? QStringLiteral("N&otes") : QStringLiteral("N&otes*"));
    // The primary and the secondary field of each pair are both made, and one of them is shown.
    // The hidden one keeps its value and is still read by readControls.
    const bool secondary = entry_->ShowsSecondaryBilling();
    edits_[ids::SecBillDate]->setVisible(secondary);
    edits_[ids::BillDate]->setVisible(!secondary);
    edits_[ids::SecPriorAuth]->setVisible(secondary);
    edits_[ids::PriorAuth]->setVisible(!secondary);
    labels_[1940]->setText(secondary ? QStringLiteral("Sec Bill Dt") : QStringLiteral("Bill Date"));
    labels_[2013]->setText(secondary ? QStringLiteral("Sec Authorization No.") : QStringLiteral("Prior Authorization No."));
}

void CClaimPage::ShowLines() {
    const ClaimLines& lines = entry_->lines;
    // The rows the engine gives for the grid, the blank entry row included.
    const long rows = lines.lineGridRows();
    lineGrid_->SetRows(rows);
    for (long row = 0; row < rows; ++row) {
        for (int col = 0; col < LineColumns; ++col) {
            const QString text = q(lines.shownCell(static_cast<int>(row), col));
            // Only cells whose text differs are written, which spares the grid a change signal and
            // a repaint for each cell of a long claim.
            if (lineGrid_->GetTextMatrix(row, col) != text) lineGrid_->SetTextMatrix(row, col, text);
        }
    }
    if (entry_->providerIdColumns && rows > 0) {
        // The grey marks the two columns the page fills from the rendering provider. One call
        // colours them from the first row to the last.
        lineGrid_->SetCell(CVSFlexGrid::kCellBackColor, 0, ColQualifier, rows - 1, ColProviderId, 0xE0E0E0);
    }
    otherGrid_->SetRows(lines.lineCount() + 1);
    for (int line = 0; line < lines.lineCount(); ++line) {
        for (int col = 0; col < OtherColumns; ++col) {
            const QString text = q(lines.other(line, col));
            if (otherGrid_->GetTextMatrix(line + 1, col) != text) otherGrid_->SetTextMatrix(line + 1, col, text);
        }
    }
    // The lines have just been replaced, so what may be edited is worked out again for them.
    EnableStatusControls();
}

void CClaimPage::ShowCalendarMonths() {
    const qv::DateValue& month = entry_->shownMonth;
    leftCalendar_->ClearSelectedDates();
    rightCalendar_->ClearSelectedDates();
    rightCalendar_->SetYear(month.year());
    rightCalendar_->SetMonth(month.month());
    // The right calendar shows the engine's month and the left one the month before: January 2025
    // on the right puts December 2024 on the left.
    leftCalendar_->SetYear(month.month() == 1 ? month.year() - 1 : month.year());
    leftCalendar_->SetMonth(month.month() == 1 ? 12 : month.month() - 1);
}

void CClaimPage::MarkCalendarDates() {
    leftCalendar_->ClearSelectedDates();
    rightCalendar_->ClearSelectedDates();
    // Each date is given to both calendars, without sorting out which of them shows its month.
    for (const std::string& date : entry_->serviceDates) {
        leftCalendar_->AddDate(q(date));
        rightCalendar_->AddDate(q(date));
    }
}

void CClaimPage::showMonthsAndMarks() {
    // The months go first, because changing them clears the marks.
    ShowCalendarMonths();
    MarkCalendarDates();
}

void CClaimPage::onCalendarDate(const QString& date, int calendarIndex, bool added) {
    // The keys are read when the date arrives and passed on as plain values, so CalendarDate
    // itself does not depend on the keyboard.
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    CalendarDate(date, calendarIndex, added, held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
                 held.testFlag(Qt::AltModifier));
}

void CClaimPage::CalendarDate(const QString& date, int calendarIndex, bool added, bool shift, bool ctrl, bool alt) {
    // ClickKeys takes Ctrl before Shift, while the parameters have Shift before Ctrl; filling it
    // in the parameters' order would swap the two.
    const ClickKeys keys{ctrl, shift, alt};
    // A cell still open is finished first, as a new or removed date can move the lines. If its
    // text is refused, the date is not handed on.
    if (!CommitGridEdits()) return;
    UpdateData(true);
    if (added) {
        entry_->CalendarDateAdded(s(date), calendarIndex, keys);
    } else {
        entry_->CalendarDateRemoved(s(date), calendarIndex, keys);
    }
    refreshAfterChange();
    FocusNewLineRow();
}

void CClaimPage::refreshAfterChange() {
    // The lines are shown first, then the fields. Callers have read the controls before this, or
    // the typed values would be overwritten here.
    ShowLines();
    UpdateData(false);
    // The calendars show exactly the list's dates: marks for removed or refused lines go.
    MarkCalendarDates();
}

bool CClaimPage::acceptLineEdit(int row, int column, QString& text) {
    // The engine may need values just typed elsewhere on the page, such as the defaults for a new
    // line.
    UpdateData(true);
    // A drop in this count tells a removed line from a plain refusal. With three lines there are
    // four rows; if a refused date removes its line, three are left, and true is returned below so
    // that the editor can close.
    const int rowsBefore = entry_->lines.lineGridRows();
    const CellEditResult result = entry_->AcceptLineEdit(row, column, s(text));
    // The engine's form of the text replaces the typed one, for an accepted text as well as a
    // refused one.
    text = q(result.text);
    if (!result.accepted && entry_->lines.lineGridRows() < rowsBefore) {
        // The refused date emptied its line and the line went: nothing is left to edit.
        text.clear();
        return true;
    }
    return result.accepted;
}

bool CClaimPage::acceptOtherEdit(int line, int column, QString& text) {
    // A negative line is the heading row, which has no line behind it; its text passes unchecked.
    if (line < 0) return true;
    UpdateData(true);
    const CellEditResult result = entry_->AcceptOtherEdit(line, column, s(text));
    text = q(result.text);
    return result.accepted;
}

void CClaimPage::onDeleteButton(int index) {
    if (!CommitGridEdits()) return;
    UpdateData(true);
    entry_->DeleteLine(static_cast<int>(lineGrid_->GetTopRow()) + index);
    refreshAfterChange();
    FocusNewLineRow();
}

void CClaimPage::EnableStatusControls() {
    // The engine decides from the claim and its lines, and the rest of this method only carries
    // its answer to the controls. A command that opens a window must also have that window
    // installed.
    entry_->EnableStatusControls();
    const EditStates& states = entry_->states;
    checks_[ids::Permanent]->setEnabled(states.permanentEnabled);
    for (QWidget* widget : {static_cast<QWidget*>(checks_[ids::Paid]), static_cast<QWidget*>(edits_[ids::PaidDate]),
                            static_cast<QWidget*>(edits_[ids::FollowUpDate])}) {
        widget->setEnabled(states.paidEnabled);
    }
    buttons_[ids::Reports]->setEnabled(states.reportsEnabled && dialogs_.reports);
    buttons_[ids::FollowUpReport]->setEnabled(qv::ReportsAvailable());
    buttons_[ids::QuickReport]->setEnabled(qv::ReportsAvailable());
    buttons_[ids::Print1500]->setEnabled(states.printEnabled && dialogs_.print1500);
    const bool editable = states.claimEditable;
    for (int id : {ids::DateOfCurrent, ids::Admitted, ids::Discharged, ids::LastSeen, ids::Diagnosis1, ids::Diagnosis2,
                   ids::Diagnosis3, ids::Diagnosis4, ids::DefaultPlace, ids::DefaultType, ids::DefaultCode,
                   ids::DefaultModifiers, ids::DefaultCharge, ids::DefaultApplied, ids::DefaultUnits,
                   ids::DefaultPointer, ids::DefaultEpsdt, ids::DefaultEmg, ids::PriorAuth, ids::SecPriorAuth,
                   ids::TotalCharge, ids::Balance, ids::BillDate, ids::OtherDate, ids::OtherDate2, ids::ClaimAdjustment,
                   ids::OriginalRef}) {
        edits_[id]->setEnabled(editable);
    }
    for (int id : {ids::DefaultCob, ids::DefaultReserved}) {
        // The two default fields make sense only while the columns take typed values; with the
        // provider's IDs shown there, a default could not be used.
        edits_[id]->setVisible(!entry_->providerIdColumns);
        edits_[id]->setEnabled(editable);
    }
    for (int id : {ids::TemplatePreview, ids::TemplateSave, ids::TemplateDelete, ids::PreviousMonth, ids::NextMonth}) {
        buttons_[id]->setEnabled(editable);
    }
    buttons_[ids::DeleteClaim]->setEnabled(editable && dialogs_.deleteClaim);
    for (int k = 0; k < 6; ++k) buttons_[ids::FirstDelete + k]->setEnabled(editable);
    for (int id : {ids::Ambulance, ids::Chiropractic, ids::CmnButton, ids::Ub92}) {
        const bool installed = id == ids::Ambulance ? bool(dialogs_.ambulance)
                             : id == ids::Chiropractic ? bool(dialogs_.chiropractic)
                             : id == ids::CmnButton ? bool(dialogs_.certificatePicker)
                                                    : bool(dialogs_.ub92);
        buttons_[id]->setEnabled(editable && installed);
    }
    for (int id : {ids::MultiplyUnits, ids::TotalsLastPage, ids::PrintZeroPaid}) checks_[id]->setEnabled(editable);
    for (auto& [id, picker] : pickers_) picker->setEnabled(editable);
    for (int id : {ids::OtherQualifier, ids::OtherQualifier2, ids::DelayCode, ids::ResubmissionCode}) {
        combos_[id]->setEnabled(editable);
    }
    // The calendars add and remove lines, so they go when the claim is closed to editing, and also
    // in the other-fields view.
    const bool calendars = editable && !IsOtherFieldsShown();
    leftCalendar_->setVisible(calendars);
    rightCalendar_->setVisible(calendars);
    checks_[ids::UseInsuranceBalance]->setEnabled(states.amountsEditable);
    edits_[ids::TotalApplied]->setEnabled(states.amountsEditable);
    // The line grid opens for editing even if just the amounts may change. Which cells then really
    // open is decided one by one by CanEditLineCell through the grid's allow.
    lineGrid_->SetEditable(states.amountsEditable || states.claimEditable ? 2 : 0);
    otherGrid_->SetEditable(states.claimEditable ? 2 : 0);
    if (editable) enableDefaultValuesRow();
}

bool CClaimPage::CommitGridEdits() {
    // If the line grid refuses its text, the other grid is not asked, and its open edit stays as
    // it is.
    return lineGrid_->FinishEdit() && otherGrid_->FinishEdit();
}

void CClaimPage::FocusNewLineRow() {
    // The last row is the entry row and column 0 its From date, where the next line begins.
    const long last = lineGrid_->GetRows() - 1;
    if (last >= 0) lineGrid_->Select(last, 0);
    lineGrid_->setFocus();
}

bool CClaimPage::IsOtherFieldsShown() const {
    // The button's caption is what remembers the view. This text has to stay equal to the one
    // OnToggleOtherFields sets; a caption that differs in one character would count as the normal
    // view.
    return buttons_.at(ids::OtherFieldsButton)->text() == QStringLiteral("<< Hide\nOther Fields");
}

void CClaimPage::OnToggleOtherFields() {
    // A refused cell keeps the present view, since its editor would be hidden with the grid.
    if (!CommitGridEdits()) return;
    // What was typed into the claim's fields is shown again below, not the values it replaced.
    UpdateData(true);
    const bool showOther = !IsOtherFieldsShown();
    lineGrid_->setVisible(!showOther);
    lineGrid_->setEnabled(!showOther);
    otherGrid_->setVisible(showOther);
    otherGrid_->setEnabled(showOther);
    // The caption changes before EnableStatusControls runs at the end, which asks
    // IsOtherFieldsShown whether the calendars may be seen.
    buttons_[ids::OtherFieldsButton]->setText(showOther ? QStringLiteral("<< Hide\nOther Fields")
                                                        : QStringLiteral(">> View\nOther Fields"));
    entry_->otherFieldsShown = showOther;
    const int normalView[] = {ids::PreviousMonth, ids::NextMonth, ids::NextPatient, ids::PreviousPatient,
                              ids::Ambulance, ids::Chiropractic, ids::CmnButton, ids::Ub92};
    for (int id : normalView) buttons_[id]->setVisible(!showOther);
    for (int k = 0; k < 6; ++k) buttons_[ids::FirstDelete + k]->setVisible(!showOther);
    for (int id : {ids::TotalCharge, ids::TotalApplied, ids::Balance}) edits_[id]->setVisible(!showOther);
    for (int id : {ids::PrintZeroPaid, ids::UseInsuranceBalance, ids::BillSecondary}) checks_[id]->setVisible(!showOther);
    for (int id : {ids::Rendering, ids::Facility}) pickers_[id]->setVisible(!showOther);
    for (int id : {1642, 1648}) labels_[id]->setVisible(!showOther);
    otherPanel_->setVisible(showOther);
    for (int id : {ids::Ordering, ids::Supervising}) pickers_[id]->setVisible(showOther);
    for (int id : {ids::MultiplyUnits, ids::TotalsLastPage, ids::Archived}) checks_[id]->setVisible(showOther);
    for (int id : {ids::SupervisingQualifier, ids::OriginalRef, ids::ClaimAdjustment, ids::Admitted, ids::Discharged,
                   ids::LastSeen, ids::OtherDate, ids::OtherDate2, ids::QbInvoice, ids::PaperControl, ids::MoaSegment,
                   ids::Reserved19}) {
        edits_[id]->setVisible(showOther);
    }
    for (int id : {ids::ResubmissionCode, ids::DelayCode, ids::OtherQualifier, ids::OtherQualifier2, ids::PaperReport,
                   ids::PaperTransmission}) {
        combos_[id]->setVisible(showOther);
    }
    // The view decides which billing the status names, as it does for the bill-date captions.
    entry_->ShowPrintExportStatus();
    // Runs after the visibility loops, because it picks the primary or the secondary date and
    // authorization fields for the view just set.
    UpdateData(false);
    EnableStatusControls();
}

void CClaimPage::OnLookup() {
    if (!dialogs_.codeLookup || !entry_->states.claimEditable) return;
    QWidget* focus = QApplication::focusWidget();
    // The field or cell with the focus decides what is looked up, so without one there is nothing
    // to do.
    if (focus == nullptr) return;
    const int id = qv::ui::controlId(focus);
    // An open cell editor has the focus itself and lies inside the grid, hence the test for an
    // ancestor as well.
    const bool inGrid = focus == lineGrid_ || lineGrid_->isAncestorOf(focus);
    const long row = lineGrid_->GetRow();
    const long col = lineGrid_->GetCol();
    auto kindOf = [](int column) -> QString {
        switch (column) {
        case ColPlace: return QStringLiteral("Place of Service");
        case ColEmg: return QStringLiteral("Type of Service");
        case ColCode: return QStringLiteral("CPT Procedure Code");
        case ColModifiers: return QStringLiteral("Modifier");
        default: return {};
        }
    };
    // The entry row has no line yet, so it is left out here. The search then falls through to the
    // fields below, where the grid is not listed, and ends.
    if (inGrid && row < lineGrid_->GetRows() - 1) {
        const QString kind = kindOf(static_cast<int>(col));
        if (kind.isEmpty()) return;
        // The code typed so far is what the lookup searches for.
        const QString search = col != ColCode ? QString()
                               : lineGrid_->GetEditWindow() ? lineGrid_->GetEditWindow()->text()
                                                            : lineGrid_->GetTextMatrix(row, col);
        // Comes after the search text is taken, because finishing the edit closes the editor, and
        // before the window opens, so that no cell is half edited behind it.
        if (!CommitGridEdits()) return;
        const auto chosen = dialogs_.codeLookup(kind, q(entry_->patient.codeLibrary), search);
        if (!chosen || chosen->code.empty()) return;
        UpdateData(true);
        // A procedure code is handed over with the whole library entry. For the other columns only
        // the code counts, and it goes through the same check as a typed text.
        if (col == ColCode) {
            entry_->ApplyCodeLookup(static_cast<int>(row), *chosen);
        } else {
            entry_->AcceptLineEdit(static_cast<int>(row), static_cast<int>(col), chosen->code);
        }
        refreshAfterChange();
        return;
    }
    const std::map<int, QString> fields = {
        {ids::DefaultPlace, QStringLiteral("Place of Service")}, {ids::DefaultType, QStringLiteral("Type of Service")},
        {ids::DefaultCode, QStringLiteral("CPT Procedure Code")}, {ids::DefaultModifiers, QStringLiteral("Modifier")},
        {ids::Diagnosis1, QStringLiteral("Diagnostic Code")}, {ids::Diagnosis2, QStringLiteral("Diagnostic Code")},
        {ids::Diagnosis3, QStringLiteral("Diagnostic Code")}, {ids::Diagnosis4, QStringLiteral("Diagnostic Code")}};
    const auto kind = fields.find(id);
    if (kind == fields.end()) return;
    // Only procedure and diagnosis fields start the search with their present text; for the others
    // the whole list opens.
    const bool searches = id == ids::DefaultCode || (id >= ids::Diagnosis1 && id <= ids::Diagnosis4);
    const auto chosen =
        dialogs_.codeLookup(kind->second, q(entry_->patient.codeLibrary), searches ? edits_[id]->text() : QString());
    if (!chosen || chosen->code.empty()) return;
    if (id != ids::DefaultCode) {
        // The code stays in the control for now and reaches the engine with the next
        // UpdateData(true).
        edits_[id]->setText(q(chosen->code));
        return;
    }
    // The default procedure code may bring other default values with it, so the engine applies the
    // entry and the fields are shown again.
    UpdateData(true);
    entry_->ApplyDefaultCodeLookup(*chosen);
    UpdateData(false);
}

namespace {

// Cell colours as the grid takes them (0x00BBGGRR); 0 gives the cell the grid's own colour back.
constexpr int CurrentCellColour = 0x00FFFF;
constexpr int GridColour = 0;
constexpr int OtherDescriptionColumn = 28;
constexpr int OtherDescriptionLimit = 80;

bool isLinePaymentsKey(const QKeyEvent* key) {
    // Ctrl has to be the only modifier, so Ctrl+Shift+P is not taken.
    return key->key() == Qt::Key_P && key->modifiers() == Qt::ControlModifier;
}

}  // namespace

bool CClaimPage::event(QEvent* event) {
    // The page's keys come before the main window's shortcuts (Ctrl+P prints there). An open cell
    // editor takes Esc itself and puts the cell's text back.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isReloadKey(key) || isLinePaymentsKey(key)) {
            // Accepting the override tells Qt to send the key as an ordinary key press instead of
            // running a shortcut bound to it. keyPressEvent then does the work.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void CClaimPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F7) {
        OnLookup();
        return;
    }
    if (isReloadKey(event)) {
        OnReloadClaim();
        return;
    }
    if (isLinePaymentsKey(event)) {
        OnLinePaymentsKey();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CClaimPage::OnReloadClaim() {
    // Payments entered for a line are already stored with the line's claim: a reload would part them.
    if (entry_->paymentsOpened) return;
    if (HasUnsavedChanges() && !ProgramConfirmDiscard("Discard the changes to this claim?")) return;
    // Loads the same claim again; the id -1 is also passed on as a new claim, since there is no
    // stored one to read.
    LoadClaim(entry_->patient.patientId, entry_->claimId, entry_->claimId == -1);
}

void CClaimPage::OnLinePaymentsKey() {
    long row = lineGrid_->GetRow();
    // From the entry row, which has no line to pay, the key goes to the first line. A claim
    // without lines ignores it.
    if (row >= lineGrid_->GetRows() - 1) {
        if (entry_->lines.lineCount() == 0) return;
        row = 0;
    }
    // Selected before opening, because OpenLinePayments takes its line and column from the grid's
    // current cell.
    lineGrid_->Select(row, ColApplied);
    OpenLinePayments();
}

void CClaimPage::onCurrentCellChanged(CVSFlexGrid* grid, long row, long col) {
    // Columns 12 and 13 keep their grey while they show the rendering provider's IDs.
    auto keepsColour = [this, grid](long column) {
        return grid == lineGrid_ && entry_->providerIdColumns && (column == ColQualifier || column == ColProviderId);
    };
    if (auto lit = litCells_.find(grid); lit != litCells_.end()) {
        const auto [oldRow, oldCol] = lit->second;
        // The cell lit before may be gone after a deletion, so it is checked against the grid's
        // size. Its entry is dropped in either case.
        if (oldRow < grid->GetRows() && oldCol < grid->GetCols() && !keepsColour(oldCol)) {
            grid->SetCell(CVSFlexGrid::kCellBackColor, oldRow, oldCol, oldRow, oldCol, GridColour);
        }
        litCells_.erase(lit);
    }
    // A grid that cannot be edited shows no lit cell. Each grid has its own entry in litCells_, so
    // the two do not clear each other's colour.
    if (grid->GetEditable() != 0 && !keepsColour(col)) {
        grid->SetCell(CVSFlexGrid::kCellBackColor, row, col, row, col, CurrentCellColour);
        litCells_[grid] = {row, col};
    }
}

void CClaimPage::onCellEditorOpened(CVSFlexGrid* grid, long, long col) {
    QLineEdit* editor = grid->GetEditWindow();
    if (grid == otherGrid_) {
        // The description column has its own limit; the others ask OtherCellLimit.
        const int limit = col == OtherDescriptionColumn ? OtherDescriptionLimit : static_cast<int>(OtherCellLimit(col));
        editor->setMaxLength(limit > 0 ? limit : 32767);
        return;
    }
    const int limit = LineCellLimit(col);
    // Where the engine gives no limit, the field gets 32767, the usual maximum of a QLineEdit.
    editor->setMaxLength(limit > 0 ? limit : 32767);
    // The menu is a child of the editor and goes with it, so the editor captured below is still
    // there when a command is chosen.
    auto* menu = new CContextMenuEdit(editor);
    // The code library is offered only from the place to the modifiers column.
    menu->m_bCodeLibraryMenu = col >= ColPlace && col <= ColModifiers;
    menu->Attach(editor);
    connect(menu, &CContextMenuEdit::commandChosen, this, [this, editor](int command) {
        switch (command) {
        case qv::controls::kCommandCodeLibrary: OnLookup(); break;
        case qv::controls::kCommandCut: editor->cut(); break;
        case qv::controls::kCommandCopy: editor->copy(); break;
        case qv::controls::kCommandPaste: editor->paste(); break;
        default: break;
        }
    });
}

QString CClaimPage::ToolTipText(int controlId) {
    const auto edit = edits_.find(controlId);
    if (edit == edits_.end()) return {};
    // The tip is worked out at each call from the text now in the field, typed or stored, with the
    // outer spaces taken off.
    return q(CodeToolTip(database_, controlId, s(edit->second->text().trimmed()), entry_->patient.contractId));
}

bool CClaimPage::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip: {
        const QString tip = ToolTipText(qv::ui::controlId(edit));
        const QPoint where = static_cast<QHelpEvent*>(event)->globalPos();
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(where, tip, edit);
        }
        // The event ends here, so that the field does not show a tip of its own over this one.
        return true;
    }
    case QEvent::FocusIn:
        // The field taking typing stands out in yellow with black text.
        if (!edit->isReadOnly()) {
            QPalette focused = edit->palette();
            focused.setColor(QPalette::Base, QColor(255, 255, 0));
            focused.setColor(QPalette::Text, Qt::black);
            edit->setPalette(focused);
        }
        break;
    // An empty palette makes the field take its parent's colours again, so the yellow needs no
    // remembered value to be undone. As for FocusIn, the event still goes on to the field.
    case QEvent::FocusOut: edit->setPalette(QPalette()); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void CClaimPage::installLinePayments() {
    // Works on the page's own engine by reference, so what it changes in the lines is there for
    // the next ShowLines.
    linePayments_ = std::make_unique<LinePaymentHandOff>(*entry_);
    linePayments_->enableLineGrid = [this](bool enabled) { lineGrid_->setEnabled(enabled); };
    connect(lineGrid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Only the applied amount of an existing line opens the payments. The line grid has no
        // fixed rows or columns, so the index can be compared directly.
        if (!index.isValid() || index.column() != ColApplied || index.row() >= entry_->lines.lineCount()) return;
        // With the option on, a plain click edits the cell and only Ctrl+click opens the payments.
        if (DataEntryOptions::Current().UseCtrlClickPayment &&
            !QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier)) {
            return;
        }
        OpenLinePayments();
    });
}

void CClaimPage::OpenLinePayments() {
    if (!dialogs_.lineItemPayments || !CommitGridEdits()) return;
    UpdateData(true);
    // Set anew at each opening, because SetDialogs may have replaced the window since.
    linePayments_->dialog = dialogs_.lineItemPayments;
    // Read after CommitGridEdits, as finishing a cell can add or remove a line. The test below
    // then turns away the entry row.
    linePayments_->row = static_cast<int>(lineGrid_->GetRow());
    linePayments_->column = static_cast<int>(lineGrid_->GetCol());
    if (linePayments_->row >= entry_->lines.lineCount()) return;
    linePayments_->OpenLinePayments();
    refreshAfterChange();
    // Row and column are taken back from the hand-off and held inside the grid. If it names row 4
    // and only four rows are left, row 3 is selected.
    lineGrid_->Select(std::min<long>(linePayments_->row, lineGrid_->GetRows() - 1),
                      std::min(linePayments_->column, LineColumns - 1));
}

bool CClaimPage::SelectPaymentLine(const QString& guid) {
    if (!dialogs_.lineItemPayments) return false;
    UpdateData(true);
    linePayments_->dialog = dialogs_.lineItemPayments;
    const bool found = linePayments_->SelectPaymentLine(s(guid));
    refreshAfterChange();
    // The current cell moves only when the line was found; the page is refreshed either way.
    if (found) {
        lineGrid_->Select(std::min<long>(linePayments_->row, lineGrid_->GetRows() - 1),
                          std::min(linePayments_->column, LineColumns - 1));
    }
    return found;
}

void CClaimPage::installClearTimeStamp() {
    QLabel* status = labels_[ids::StatusText];
    // The filter belongs to the label and goes with it. The window is looked up at the click, in
    // OnClearTimeStamp.
    status->installEventFilter(new ClickWatcher(status, [this] { OnClearTimeStamp(); }));
}

void CClaimPage::OnClearTimeStamp() {
    if (!dialogs_.clearTimeStamp) return;
    const int choice = dialogs_.clearTimeStamp();
    // An unsaved claim has no stored time stamp, so for -1 the database is not touched. The choice
    // is passed on as it came from the window.
    if (entry_->claimId != -1) claims::ClearTimeStamp(database_, entry_->claimId, choice);
    // Cancel included: the status is shown again.
    entry_->ShowPrintExportStatus();
    labels_[ids::StatusText]->setText(q(entry_->fields.get(ids::StatusText)));
}
