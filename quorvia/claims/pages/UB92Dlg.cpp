// "UB-92 Information": a claim's institutional data, loaded on opening, saved by OK and deleted on
// request.
#include "quorvia/claims/pages/UB92Dlg.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/BoundColumn.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/claims/engine/UB92Record.h"
#include "quorvia/controls/CurrencyEdit.h"
#include "quorvia/controls/DateEdit.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/controls/PhysicianCombo.h"
#include "quorvia/edi/x837/GuideCodes.h"
#include "quorvia/edi/x837/X837Text.h"
#include "quorvia/mainview/PageFields.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string Caption = "Quorvia";
const std::string NoClaim = "There is no Claim ID set for this UB92 record, data will not be saved.";
// Every bound column in createFields takes this table name. The column names in Fields double as
// the keys under which UB92Values holds its texts.
constexpr std::string_view Table = "UB92 Table";

// The kind only picks the edit control in createFields. Loading and saving treat each field of the
// table as plain text whatever its kind.
enum class Field { Text, Date, Amount };
// One row drives a field's whole round trip: createFields builds the control, showValues fills it
// and takeValues reads it back.
struct FieldSpec {
    int id;
    const char* column;
    Field kind;
    // 0 means no limit is set here, as for the date and amount rows, whose controls are classes of
    // their own.
    int maxLength;
};
// A new row is created, loaded and saved without further code, but it appears in the layout only
// once a FormGroup below names its id. Admission source, quantity and the attending physician are
// not in the table, since they need lists or numbers and are handled by name. The rows for type of
// bill, admission hour and patient status must stay, because other methods use their controls
// without a null check.
constexpr FieldSpec Fields[] = {
    {1826, "UB92TypeOfBill", Field::Text, 3},
    {1817, "UB92PatientStatus", Field::Text, 2},
    {1827, "UB92AdmissionDate", Field::Date, 0},
    {1828, "UB92AdmissionHour", Field::Text, 4},
    {1829, "UB92AdmissionType", Field::Text, 1},
    {1819, "UB92ValueCode1", Field::Text, 30},
    {1820, "UB92ValueCodeAmount1", Field::Amount, 0},
    {1821, "UB92ValueCode2", Field::Text, 30},
    {1822, "UB92ValueCodeAmount2", Field::Amount, 0},
    {1824, "UB92ValueCode3", Field::Text, 30},
    {1825, "UB92ValueCodeAmount3", Field::Amount, 0},
    {1811, "UB92OccurrenceCode1", Field::Text, 30},
    {1812, "UB92OccurrenceDate1", Field::Date, 0},
    {1813, "UB92OccurrenceCode2", Field::Text, 30},
    {1814, "UB92OccurrenceDate2", Field::Date, 0},
    {1832, "UB92OccurrenceCode3", Field::Text, 30},
    {1834, "UB92OccurrenceDate3", Field::Date, 0},
    {1835, "UB92OccurrenceCode4", Field::Text, 30},
    {1836, "UB92OccurrenceDate4", Field::Date, 0},
    {1815, "UB92OccurrenceSpanCode1", Field::Text, 30},
    {1816, "UB92OccurrenceSpanFrom1", Field::Date, 0},
    {1823, "UB92OccurrenceSpanTo1", Field::Date, 0},
    {1972, "UB92ConditionCode1", Field::Text, 2},
    {1973, "UB92ConditionCode2", Field::Text, 2},
    {1974, "UB92ConditionCode3", Field::Text, 2},
    {1975, "UB92ConditionCode4", Field::Text, 2},
};

// The dialog in the groups of the UB-92 form, each field with its caption; codes get the room of a
// few characters, dates and amounts of their usual text.
// The letters go in reading order; a repeated caption takes the next of its letters still free,
// and goes without once none is.
using pagefields::FormGroup;
// Each row has a caption and then its fields as id, own caption and width in characters. Where the
// row's caption already labels the first field, that field's own caption is null.
const FormGroup ClaimGroup = {"Claim",
                              {{"&Type of Bill:", {{1826, nullptr, 4}, {1817, "&Patient Status:", 3}}},
                               {"&Attending Physician:", {{CUB92Dlg::IDC_ATTENDING}}}}};
const FormGroup AdmissionGroup = {
    "Admission",
    {{"Dat&e:", {{1827, nullptr, 10}, {1828, "&Hour:", 4}, {1829, "T&ype:", 2}}}, {"&Source:", {{CUB92Dlg::IDC_ADMISSION_SOURCE}}}}};
const FormGroup QuantityGroup = {"Claim quantity",
                                 {{"C&ode:", {{CUB92Dlg::IDC_QUANTITY_CODE}, {CUB92Dlg::IDC_QUANTITY, "&Qty:", 6}}}}};
// Here the row itself has no caption, and the four numbers label the fields instead.
const FormGroup ConditionGroup = {"Condition codes",
                                  {{nullptr, {{1972, "&1.", 3}, {1973, "&2.", 3}, {1974, "&3.", 3}, {1975, "&4.", 3}}}}};
const FormGroup OccurrenceGroup = {"Occurrence codes",
                                   {{"1.", {{1811, "Code:", 6}, {1812, "Date:", 10}}},
                                    {"2.", {{1813, "Code:", 6}, {1814, "Date:", 10}}},
                                    {"3.", {{1832, "Code:", 6}, {1834, "Date:", 10}}},
                                    {"4.", {{1835, "Code:", 6}, {1836, "Date:", 10}}}}};
const FormGroup SpanGroup = {"Occurrence span",
                             {{"Code:", {{1815, nullptr, 6}}}, {"&From:", {{1816, nullptr, 10}, {1823, "Th&rough:", 10}}}}};
// The third pair is 1824 and 1825, because 1823 belongs to the span's end date.
const FormGroup ValueGroup = {"Value codes",
                              {{"1.", {{1819, "Code:", 6}, {1820, "A&mount:", 10}}},
                               {"2.", {{1821, "Code:", 6}, {1822, "Amo&unt:", 10}}},
                               {"3.", {{1824, "Code:", 6}, {1825, "Amou&nt:", 10}}}}};

// The sources of admission the list offers.
constexpr GuideCode AdmissionSources[] = {
    {"1", "Physician Referral"},
    {"2", "Clinic Referral"},
    {"3", "HMO Referral"},
    {"4", "Transfer from Hospital"},
    {"5", "Transfer from an SNF"},
    {"6", "Transfer from Another Health Care Facility"},
    {"7", "Emergency"},
    {"8", "Court/Law Enforcement"},
    {"A", "Transfer from Rural Primary Care"},
    {"B", "Transfer from Another HHA"},
    {"C", "Discharged and Re-Admitted to the same HHA"},
    {"9", "Unknown"},
};

// Codes with their descriptions, after an empty row for none.
void fillList(CMultiColumnComboBox* list, std::span<const GuideCode> codes, int droppedWidth) {
    list->FormatList(2, 0, 0);
    // The code column takes 40 and the description the rest: a width of 260 gives 40 and 220, a
    // width of 200 gives 40 and 160.
    list->SetColumnWidths({40, droppedWidth - 40});
    // Besides letting the clerk go back to no code, this row is what selectCode finds for an empty
    // stored code.
    list->AddRow({QString(), QString()});
    for (const GuideCode& code : codes) list->AddRow({QString::fromUtf8(code.code), QString::fromUtf8(code.description)});
}

// The entry whose code is the text, letter case ignored; none selected when there is none.
void selectCode(CMultiColumnComboBox* list, const std::string& code) {
    // The first match wins, so "a" selects the entry "A", and an empty text selects the empty
    // first row. Only a code missing from the list reaches the -1 at the end.
    const QString wanted = QString::fromStdString(code);
    for (int i = 0; i < list->count(); ++i) {
        if (list->ColumnText(i, 0).compare(wanted, Qt::CaseInsensitive) == 0) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->setCurrentIndex(-1);
}

void tell(const std::string& text, qv::MessageIcon icon = qv::MessageIcon::Warning) {
    qv::messages().inform(text, Caption, icon);
}

// What the institutional claim file would turn away, as its writer checks it, so that OK refuses it
// while the clerk still has the form open.
std::optional<std::string> typeOfBillRefusal(const std::string& bill) {
    if (bill.empty()) return std::nullopt;   // the question on OK covers a type of bill not entered yet
    // The field's validator restricts typing, but setText does not apply it, so a loaded, copied
    // or default value can still have another length. "13" is refused here as having 2 digits.
    if (bill.size() != 3)
        return "Type of Bill takes three digits, such as 131; \"" + bill + "\" has " + std::to_string(bill.size()) + ".";
    // Reading the third character relies on the length check above; for "131" the frequency is
    // "1".
    const std::string frequency = bill.substr(2, 1);
    if (!guidecodes::BillFrequency.allows(frequency))
        return "The third digit of Type of Bill, \"" + frequency + "\", is no claim frequency the claim file can send (" +
               guidecodes::BillFrequency.listed() + ").";
    return std::nullopt;
}

// An empty hour passes. The validator limits typing to four digits, which still admits 2575, so
// x837::admissionTime has to decide whether the digits name a time.
std::optional<std::string> admissionHourRefusal(const std::string& hour) {
    if (hour.empty() || x837::admissionTime(hour)) return std::nullopt;
    return "The admission Hour takes the hour (0 to 23), or hour and minutes as HHMM such as 0830; \"" + hour +
           "\" is no time of day.";
}

}  // namespace

// Only builds the window; the lists are filled and the record is read in OnInitDialog.
// createFields has to come first, because the groups look up their controls by id. tabOrder grows
// as the parts are built: left column, right column, then buttons.
CUB92Dlg::CUB92Dlg(qv::Database& database, QWidget* parent) : QDialog(parent), database_(database) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("UB-92 Information"));
    createFields();
    std::vector<QWidget*> tabOrder;
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    const auto find = [this](int id) { return qv::ui::findControl(this, id); };
    // Each inner vector is one column, left then right, with its groups from top to bottom. Their
    // order is also the order of the Tab key.
    for (const std::vector<const FormGroup*>& groups :
         {std::vector{&ClaimGroup, &AdmissionGroup, &QuantityGroup, &ConditionGroup},
          std::vector{&OccurrenceGroup, &SpanGroup, &ValueGroup}}) {
        QWidget* column = pagefields::NewColumn(this);
        auto* stack = static_cast<QVBoxLayout*>(column->layout());
        for (const FormGroup* group : groups) stack->addWidget(pagefields::BuildGroup(column, *group, find, tabOrder));
        // Takes up the spare height, so the shorter column keeps its groups together at the top.
        stack->addStretch(1);
        columns->addWidget(column, 1);
    }
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    const std::pair<int, const char*> buttons[] = {
        {1, "OK"}, {2, "Cancel"}, {IDC_DELETE, "&Delete"}, {IDC_COPY_PREVIOUS, "&Copy Previous Values"}};
    for (const auto& [id, text] : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        qv::ui::setControlId(button, id);
        row->addWidget(button);
        tabOrder.push_back(button);
        // The id is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        connect(button, &QPushButton::clicked, this, [this, id = id] {
            switch (id) {
            case 1: OnOK(); break;
            case 2: reject(); break;
            case IDC_DELETE: DeleteRecord(); break;
            default: OnUB92copyprev(); break;
            }
        });
    }
    // Has to wait until the groups and the buttons have all added their widgets.
    pagefields::ChainTabOrder(tabOrder);
}

// The controls by id; the groups place them.
void CUB92Dlg::createFields() {
    // The dialog is the parent and owner of each control; edits_ only holds pointers to them by
    // id.
    for (const FieldSpec& spec : Fields) {
        QLineEdit* edit = spec.kind == Field::Date     ? new CDateEdit(this)
                          : spec.kind == Field::Amount ? static_cast<QLineEdit*>(new CCurrencyEdit(this))
                                                       : new QLineEdit(this);
        qv::ui::setControlId(edit, spec.id);
        qv::ui::setBoundColumn(edit, Table, spec.column);
        // A limit of 0 is not passed on, since setMaxLength(0) would leave a field that accepts no
        // characters.
        if (spec.maxLength > 0) edit->setMaxLength(spec.maxLength);
        edits_[spec.id] = edit;
    }
    // Digits only, as the claim file and the form want them: a type of bill is three.
    edits_[IDC_TYPE_OF_BILL]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
    edits_[IDC_ADMISSION_HOUR]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this));
    source_ = new CMultiColumnComboBox(this);
    qv::ui::setControlId(source_, IDC_ADMISSION_SOURCE);
    qv::ui::setBoundColumn(source_, Table, "UB92AdmissionSource");
    quantityCode_ = new CMultiColumnComboBox(this);
    qv::ui::setControlId(quantityCode_, IDC_QUANTITY_CODE);
    qv::ui::setBoundColumn(quantityCode_, Table, "UB92QtyQualifier");
    auto* quantity = new QLineEdit(this);
    qv::ui::setControlId(quantity, IDC_QUANTITY);
    qv::ui::setBoundColumn(quantity, Table, "UB92QtyQuantity");
    // Allows digits with at most one decimal point and no sign. An empty field or a lone point
    // also passes, and takeValues turns either into 0.
    quantity->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), this));
    // Quantity shares the edits_ map but has no row in Fields, so the loops over the table pass it
    // by; showValues and takeValues convert it as a number.
    edits_[IDC_QUANTITY] = quantity;
    attending_ = new CPhysicianCombo(database_, this);
    qv::ui::setControlId(attending_, IDC_ATTENDING);
    attending_->setMinimumContentsLength(20);
    attending_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // This hidden field holds the attending physician's record id, with 0 for none. takeValues
    // reads the id from here and not from the combo, so code that changes the selection must keep
    // this text in step.
    attendingId_ = new QLineEdit(QStringLiteral("0"), this);
    qv::ui::setControlId(attendingId_, IDC_ATTENDING_ID);
    qv::ui::setBoundColumn(attendingId_, Table, "UB92AttendingPhyFID");
    attendingId_->hide();
    attending_->m_pRecordIDField = attendingId_;
}

// m_lClaimID has to be set before this runs, because LoadFields reads it.
void CUB92Dlg::OnInitDialog() {
    // The lists must have their rows before LoadFields, as selectCode can only select a code that
    // is already listed.
    fillList(source_, AdmissionSources, 260);
    fillList(quantityCode_, guidecodes::InstitutionalQuantity.codes, 200);
    source_->setCurrentIndex(-1);
    quantityCode_->setCurrentIndex(-1);
    // A claim without a row starts with the type of bill saved last.
    edits_[IDC_TYPE_OF_BILL]->setText(QString::fromStdString(GetProfileString("Defaults", "DefaultTypeOfBill", "")));
    // Comes last so that a stored row replaces the default type of bill, even when the stored one
    // is empty.
    LoadFields();
}

void CUB92Dlg::LoadFields() {
    // Without a claim the dialog keeps its starting values, and the attending list is not filled
    // either.
    if (m_lClaimID == 0) return;
    long attending = 0;
    try {
        // No row for the claim is no error: the fields stay as OnInitDialog left them and the
        // attending id stays 0.
        if (const auto values = claims::LoadUB92(database_, m_lClaimID)) {
            showValues(*values);
            attending = values->attendingId;
        }
    } catch (const qv::DbError& error) {
        tell("CUB92Dlg::LoadFields: " + error.description());
    }
    // The filter is set before FillList so that it is in place when the list is read.
    attending_->SetTypeFilter(QStringLiteral("Attending"), {});
    try {
        attending_->FillList(attending);
        // Written after the fill, so the hidden field ends up with the stored id whatever filling
        // the list did to it.
        attendingId_->setText(QString::number(attending));
    } catch (const qv::DbError& error) {
        tell("CUB92Dlg::LoadFields: " + error.description());
    }
}

// Shared by loading and by copying the previous record. It leaves the attending physician alone,
// so each caller has to set the combo and the hidden id itself.
void CUB92Dlg::showValues(const claims::UB92Values& values) {
    for (const FieldSpec& spec : Fields) edits_[spec.id]->setText(QString::fromStdString(values.get(spec.column)));
    selectCode(source_, values.get("UB92AdmissionSource"));
    selectCode(quantityCode_, values.get("UB92QtyQualifier"));
    // A whole quantity shows without decimals: 30.0 becomes "30", while 12.5 stays "12.5".
    edits_[IDC_QUANTITY]->setText(QString::number(values.quantity));
}

// The counterpart of showValues, except that it also takes the attending id. Texts from the table
// are trimmed, so a field of blanks is saved as empty.
claims::UB92Values CUB92Dlg::takeValues() const {
    claims::UB92Values values;
    for (const FieldSpec& spec : Fields) values.text[spec.column] = edits_.at(spec.id)->text().trimmed().toStdString();
    values.text["UB92AdmissionSource"] = source_->GetWindowText().toStdString();
    values.text["UB92QtyQualifier"] = quantityCode_->GetWindowText().toStdString();
    values.attendingId = attendingId_->text().toLong();
    // An empty quantity converts to 0, so it shows as "0" when the record is next opened.
    values.quantity = edits_.at(IDC_QUANTITY)->text().toDouble();
    return values;
}

// Returns true when OK must stop. The rules run in order and end at the first refusal: with a type
// of bill of "13" and a bad hour, only the type of bill is reported.
bool CUB92Dlg::refuseWhatTheClaimFileWouldNot() {
    const std::pair<int, std::optional<std::string> (*)(const std::string&)> rules[] = {
        {IDC_TYPE_OF_BILL, typeOfBillRefusal}, {IDC_ADMISSION_HOUR, admissionHourRefusal}};
    for (const auto& [id, refusal] : rules) {
        QLineEdit* field = edits_[id];
        // Trimmed in the same way as in takeValues, so the text checked is the text that would be
        // saved.
        if (const std::optional<std::string> text = refusal(field->text().trimmed().toStdString())) {
            tell(*text);
            // Focus and selection go to the refused field, so the clerk can type over it at once.
            field->setFocus();
            field->selectAll();
            return true;
        }
    }
    return false;
}

void CUB92Dlg::OnOK() {
    if (refuseWhatTheClaimFileWouldNot()) return;
    if (edits_[IDC_TYPE_OF_BILL]->text().isEmpty() && edits_[IDC_PATIENT_STATUS]->text().isEmpty()) {
        const qv::MessageAnswer answer = qv::messages().show(
            {"The type of bill and/or patient status is not populated.  Do you still want to save the data and close "
             "the window?",
             Caption, qv::MessageButtons::YesNoCancel, qv::MessageIcon::Question});
        // No and Cancel have the same effect: the dialog stays open and nothing is written.
        if (answer != qv::MessageAnswer::Yes) return;
    }
    // Stored ahead of the save, so the new default remains even if the save then fails. An empty
    // type of bill clears the default.
    WriteProfileString("Defaults", "DefaultTypeOfBill", edits_[IDC_TYPE_OF_BILL]->text().toStdString());
    // Saved before closing, so a refused save keeps the values on screen.
    if (SaveFields()) accept();
}

// True only once the record is written; on false OnOK leaves the dialog open.
bool CUB92Dlg::SaveFields() {
    if (m_lClaimID == 0) {
        tell(NoClaim);
        return false;
    }
    try {
        claims::SaveUB92(database_, m_lClaimID, takeValues());
    } catch (const qv::DbError& error) {
        tell("CUB92Dlg::SaveFields: " + error.description());
        return false;
    }
    return true;
}

void CUB92Dlg::DeleteRecord() {
    if (m_lClaimID == 0) {
        tell(NoClaim);
        return;
    }
    if (!qv::messages().askYesNo("Are you sure you want to delete this record?", Caption, false)) return;
    try {
        claims::DeleteUB92(database_, m_lClaimID);
    } catch (const qv::DbError& error) {
        tell("CUB92Dlg::DeleteRecord: " + error.description());
    }
    // Closes by reject and not through OnOK, so the values still on screen are not written back as
    // a new record.
    reject();
}

// Only fills the screen from an earlier record of the patient; nothing reaches the database until
// OK.
void CUB92Dlg::OnUB92copyprev() {
    if (m_lPatientID == 0) return;
    std::optional<claims::UB92Values> previous;
    try {
        previous = claims::PreviousUB92(database_, m_lPatientID);
    } catch (const qv::DbError& error) {
        tell("CUB92Dlg::OnUB92copyprev: " + error.description());
        return;
    }
    if (!previous) {
        tell("No previous UB-92 data was found.", qv::MessageIcon::Information);
        return;
    }
    // Drops any fraction before showing, so 12.75 is copied as 12. Loading the claim's own record
    // keeps the fraction.
    previous->quantity = std::trunc(previous->quantity);
    // Replaces every field, so one that is empty in the previous record also clears what was typed
    // here.
    showValues(*previous);
    // Selects within the list that LoadFields filled, without reading it again. The hidden id is
    // set afterwards because that is what gets saved.
    attending_->SelectRecord(previous->attendingId);
    attendingId_->setText(QString::number(previous->attendingId));
}
