// The claim defaults page: a plain exchange with the patient row, plus the page's own rules (the
// default line's charge, code lookup, primary payer, providers typed here entering the library,
// read-only mode, tips), whose database work is in the claim engine.
#include "quorvia/claims/pages/PhysicianInfoPropPage.h"

#include "platform/db/DbError.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/BoundColumn.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/RadioRow.h"
#include "platform/ui/QtText.h"
#include "quorvia/admin/AdvPrintOptionsDlg.h"
#include "quorvia/admin/ClaimTemplateList.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/claims/engine/ClaimDefaults.h"
#include "quorvia/claims/engine/ClaimToolTip.h"
#include "quorvia/controls/CodeLibraryEdit.h"
#include "quorvia/controls/ColorComboBox.h"
#include "quorvia/controls/CurrencyEdit.h"
#include "quorvia/controls/DateEdit.h"
#include "quorvia/controls/EditMenus.h"
#include "quorvia/controls/LibraryFieldEdit.h"
#include "quorvia/controls/MSMask.h"
#include "quorvia/controls/PhysicianCombo.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/PayerSet.h"
#include "quorvia/mainview/PageFields.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds the claim defaults page from static tables of control ids and moves its values to and
// from the current patient row. The constructor creates the controls, then lays them out;
// afterwards the methods find them again by id, so a table entry is what ties a control, its
// column and its place together. UpdateData carries values in both directions and, when loading,
// also refreshes the provider pickers and the payer. Hidden line edits hold the record keys that
// the picker and payer code read and write. User edits raise modified_ through changed(), while
// code that fills a control has to raise it itself.
enum class Kind { Text, Code, Date, Money, Hidden };

// A field that is not shown still gets a control, because other methods read and write its text by
// id. With a limit of 0 the line edit keeps Qt's own maximum length.
struct PhysicianField {
    int id;
    bool shown;
    const char* column;   // nullptr: not bound to a column
    Kind kind;
    int limit;            // characters accepted; 0 for no limit of the page's own
};

// UpdateData walks this table in order and stops at the first column that fails, so the order
// decides which fields have been copied by then.
constexpr PhysicianField PhysicianFields[] = {
    {1038, true, "DateOfInjury", Kind::Date, 0},
    {1039, true, "FirstDateOfInjury", Kind::Date, 0},
    {1042, true, "DateTotalFrom", Kind::Date, 0},
    {1043, true, "DateTotalThrough", Kind::Date, 0},
    {1040, true, "AdmittedDate", Kind::Date, 0},
    {1041, true, "DischargedDate", Kind::Date, 0},
    {1060, true, "Reserved19", Kind::Text, 75},
    {1218, true, "LabCharges", Kind::Text, 20},
    {1053, true, "Diagnosis1", Kind::Code, 20},
    {1054, true, "Diagnosis2", Kind::Code, 75},
    {1055, true, "Diagnosis3", Kind::Code, 20},
    {1056, true, "Diagnosis4", Kind::Code, 20},
    {1059, true, "PriorAuthorizationNo", Kind::Text, 50},
    {1061, true, "DefaultPlace", Kind::Code, 5},
    {1062, false, "DefaultType", Kind::Code, 5},
    {1073, true, "DefaultEMG", Kind::Text, 5},
    {1063, true, "DefaultProcedure", Kind::Code, 48},
    {1066, true, "DefaultModifier", Kind::Code, 15},
    {1071, true, "DefaultDiagnosisCode", Kind::Text, 15},
    {1065, true, "DefaultCharge", Kind::Money, 0},
    {1067, true, "DefaultAmountPaid", Kind::Money, 0},
    {1068, true, "DefaultfDays", Kind::Text, 0},
    {1069, true, "DefaultEPSDT", Kind::Text, 5},
    {1070, false, "DefaultCOB", Kind::Hidden, 5},
    {1072, false, "DefaultReserved", Kind::Hidden, 100},
    {1223, false, "ServiceDateFormat", Kind::Hidden, 20},
    {1374, false, "DisabilityType", Kind::Hidden, 1},
    {1050, true, "PatientAccountNo", Kind::Text, 50},
    {1668, false, "ReferringProviderFID", Kind::Hidden, 0},
    {1768, false, "FacilityFID", Kind::Hidden, 0},
    {1669, false, "BillingProviderFID", Kind::Hidden, 0},
    {1670, false, "RenderingProviderFID", Kind::Hidden, 0},
    {1907, false, "PrimaryPayerFKey", Kind::Hidden, 0},
    {1392, false, nullptr, Kind::Hidden, 0},
    {1046, false, nullptr, Kind::Hidden, 0},
};

struct Check {
    int id;
    const char* label;   // nullptr: hidden, set through Advanced Print Options
    const char* column;
};

constexpr Check Checks[] = {
    {1166, "Summarize Claim Line Items:", "Summarize"},
    {1125, "Sig on File", "PhysicianSigOnFile"},
    {1208, "Print Date", "bPhysicianPrintDate"},
    {1222, nullptr, "bBlankAllZeroAmounts"},
    {1219, nullptr, "bBlankZeroAmounts2930"},
    {1224, nullptr, "bBlankBox30"},
    {1225, nullptr, "bPhysicianPhoneOnBottom"},
};

// The three controls take the ids firstId, firstId + 1 and firstId + 2, while the value stored is
// the offset. For OutsideLab, Yes is control 9032 and is stored as 1.
struct Radios {
    const char* column;
    int firstId;   // None (hidden), Yes, No
};

constexpr Radios RadioGroups[] = {{"OutsideLab", 9031}, {"AcceptAssignment", 9025}};

struct List {
    int id;
    const char* column;
};

// These columns hold the text of the chosen entry and not its position, so changing an entry's
// wording stops rows saved earlier from matching it.
constexpr List Lists[] = {{1198, "DateFormat"}, {1199, "CurrencyFormat"}, {1978, "DefaultClaimTemplate"}};

// A picker with its hidden record id and linked fields (0: none).
struct Picker {
    int id;
    const char* firstType;
    const char* secondType;
    int recordId, npi, qualifier, otherId, street, city;
};

// The rendering provider has a record id only; its zeros make makeProviderPickers hand the picker
// null pointers for the linked fields.
constexpr Picker Pickers[] = {
    {1667, "Referring", "Ordering", 1668, 1935, 1957, 1963, 0, 0},
    {1641, "Rendering", nullptr, 1670, 0, 0, 0, 0, 0},
    {1767, "Facility", nullptr, 1768, 1933, 1961, 1955, 1017, 1009},
    {1752, "Billing", nullptr, 1669, 1934, 1960, 1964, 1049, 1048},
};

constexpr int IdTelephone = 1965, IdTaxId = 1005, IdTaxNone = 1006, IdTaxSsn = 1007, IdTaxEin = 1008;
constexpr int IdDiagnosisFirst = 1053, IdDiagnosisLast = 1056;

// Where each control stands: one group per provider role with its own address and IDs, the
// claim's diagnoses and dates, and the defaults every new claim starts from.
using pagefields::FormGroup;
// A group names a row of radio buttons by the id of its first button, as with IdTaxNone here;
// layOutPage turns that into the widget holding the whole row.
const FormGroup ProviderGroups[] = {
    {"Referring/Ordering Physician",
     {{"Name", {{1667}}}, {"NPI", {{1935, nullptr, 10}, {1957, "Qualifier", 3}, {1963, "Other ID"}}}}},
    {"Rendering Provider", {{"Name", {{1641}}}}},
    {"Service Facility",
     {{"Name", {{1767}}}, {"Street", {{1017}}}, {"City, State Zip", {{1009}}},
      {"NPI", {{1933, nullptr, 10}, {1961, "Qualifier", 3}, {1955, "Other ID"}}}}},
    {"Billing Provider (Physician/Supplier)",
     {{"Name", {{1752}}}, {"Street", {{1049}}}, {"City, State Zip", {{1048}}},
      {"NPI", {{1934, nullptr, 10}, {1960, "Qualifier", 3}, {1964, "Other ID"}}},
      {"Telephone", {{IdTelephone, nullptr, 14}}},
      {"Federal Tax ID Number", {{IdTaxId}, {IdTaxNone}}}}},
};
const FormGroup ClaimGroups[] = {
    {"Diagnosis Or Nature Of Illness Or Injury",
     {{nullptr, {{1053, "1."}, {1054, "2."}, {1055, "3."}, {1056, "4."}}}}},
    {"Dates",
     {{"Default Date Of Current", {{1038, nullptr, 10}}},
      {"First Date Of Similar Illness", {{1039, nullptr, 10}}},
      {"Dates Patient Unable To Work", {{1042, "From", 10}, {1043, "To", 10}}},
      {"Hospitalization Dates", {{1040, "From", 10}, {1041, "To", 10}}}}},
    {"Default Service Line",
     {{nullptr, {{1061, "Place", 4}, {1073, "EMG", 3}, {1063, "CPT/HCPCS"}, {1066, "Modifier", 8}}},
      {nullptr, {{1071, "Diag. Line #", 5}, {1065, "Charge", 8}, {1067, "Amount Paid", 8}, {1068, "Units", 4}, {1069, "EPSDT", 3}}}}},
    {"Claim Defaults",
     {{"Prior Authorization No.", {{1059}, {CPhysicianInfoPropPage::IDC_PICK_AUTHORIZATION}}},
      {"Reserved For Local Use", {{1060}}},
      {"Outside Lab", {{9031}, {1218, "Charges", 8}}},
      {"Accept Assignment", {{9025}}},
      {"Patient Account No.", {{1050}}},
      {"Physician Signature", {{1125}, {1208}}},
      {nullptr, {{1166}}},
      {"General Date Format:", {{1198}, {1199, "Currency Format:"}}},
      {"Default Claim Template", {{1978}}}}},
    {"Primary Payer", {{nullptr, {{CPhysicianInfoPropPage::IDC_CARRIER_AREA}}},
                      {nullptr, {{CPhysicianInfoPropPage::IDC_SELECT_PAYER}, {CPhysicianInfoPropPage::IDC_CLEAR_PAYER}, {CPhysicianInfoPropPage::IDC_ADV_PRINT}}}}},
};

// The id must be one from Pickers, since the search result is dereferenced without a check for the
// end.
const Picker& pickerSpec(int id) {
    return *std::find_if(std::begin(Pickers), std::end(Pickers), [id](const Picker& each) { return each.id == id; });
}

using qv::ui::q;
using qv::ui::s;
}  // namespace

// The patient and payer sets are kept as plain pointers and are not deleted here, so they must
// outlive the page. The order of the steps matters: the billing identifiers attach to a picker
// made just before, the layout looks up controls by id, and the pickers are filled from hidden id
// fields that must exist by then.
CPhysicianInfoPropPage::CPhysicianInfoPropPage(qv::Database& database, CPatientSet* patients, CPayerSet* payers,
                                               QWidget* parent)
    : CClaimDefaultsView(parent), database_(database), patients_(patients), payers_(payers) {
    qv::ui::setControlId(this, IDD);

    makeProviderPickers();
    makeBillingIdentifiers();
    makeFields();
    makeChecksAndChoices();
    makeCarrierAndButtons();
    layOutPage();
    connectButtons();
    pagefields::InstallFocusLook(this);
    LoadProviderCombos();
}

// One provider picker a role, with the hidden record ID and the fields the library fills beside it.
void CPhysicianInfoPropPage::makeProviderPickers() {
    for (const Picker& spec : Pickers) {
        auto* picker = new CPhysicianCombo(database_, this);
        qv::ui::setControlId(picker, spec.id);
        picker->SetTypeFilter(QString::fromUtf8(spec.firstType), spec.secondType ? QString::fromUtf8(spec.secondType) : QString());
        // Only the rendering picker gets m_bAddNew, and it is also the one role that
        // SaveLibEntries leaves out.
        picker->m_bAddNew = spec.id == IDC_RENDERING;
        // An editable picker accepts a name that is not in the library. Such a name has no record
        // id, which is how SaveLibEntries recognises it.
        picker->setEditable(true);
        pickers_[spec.id] = picker;
        auto* recordId = new QLineEdit(this);
        qv::ui::setControlId(recordId, spec.recordId);
        recordId->hide();
        picker->m_pRecordIDField = recordId;
        // Gives null for id 0, so a role without a given field passes a null pointer on to its
        // picker.
        auto linked = [&](int id) -> QLineEdit* {
            if (id == 0) return nullptr;
            auto* edit = new CLibraryFieldEdit(this);
            qv::ui::setControlId(edit, id);
            return edit;
        };
        picker->m_pStreetField = linked(spec.street);
        picker->m_pCityField = linked(spec.city);
        picker->m_pNPIField = linked(spec.npi);
        picker->m_pQualifierField = linked(spec.qualifier);
        picker->m_pSecondaryIDField = linked(spec.otherId);
        picker->m_bKeepAddresses = spec.street != 0;
        connect(picker, &QComboBox::activated, this, &CPhysicianInfoPropPage::changed);
        // Qt emits editTextChanged for changes made by code too, not just for typing. That is why
        // changed() has to check loading_.
        connect(picker, &QComboBox::editTextChanged, this, &CPhysicianInfoPropPage::changed);
    }
}

// The billing provider's telephone, tax ID and the kind of that ID.
void CPhysicianInfoPropPage::makeBillingIdentifiers() {
    // Needs the billing picker, so makeProviderPickers must have run before this.
    CPhysicianCombo* billing = pickers_[IDC_BILLING];
    auto* telephone = new CMSMask(this);
    qv::ui::setControlId(telephone, IdTelephone);
    connect(telephone, &QLineEdit::textEdited, this, &CPhysicianInfoPropPage::changed);
    billing->m_pTelephoneField = telephone;
    auto* taxId = new CLibraryFieldEdit(this);
    qv::ui::setControlId(taxId, IdTaxId);
    billing->m_pPrimaryIDField = taxId;
    auto* taxTypes = new QWidget(this);
    auto* taxLine = new QHBoxLayout(taxTypes);
    taxLine->setContentsMargins(0, 0, 0, 0);
    auto* taxGroup = new QButtonGroup(taxTypes);
    for (const auto& [id, caption] : {std::pair{IdTaxNone, "None"}, std::pair{IdTaxSsn, "SSN"}, std::pair{IdTaxEin, "EIN"}}) {
        auto* radio = new QRadioButton(QString::fromUtf8(caption), taxTypes);
        qv::ui::setControlId(radio, id);
        taxGroup->addButton(radio, id);
        // The None button is never shown but must exist: in an exclusive group, checking it is
        // what leaves both SSN and EIN unchecked.
        if (id == IdTaxNone) radio->hide(); else taxLine->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, &CPhysicianInfoPropPage::changed);
    }
    taxLine->addStretch(1);
    qv::ui::makeRadioRow(taxGroup);
    billing->m_pRadioOwner = taxTypes;
    // The numbers in the member names agree with the codes SaveLibEntries writes: 24 for EIN, 34
    // for SSN and XX when neither is checked.
    billing->m_nRadio24 = IdTaxEin;
    billing->m_nRadio34 = IdTaxSsn;
    billing->m_nRadioOther = IdTaxNone;
}

// The page's text fields, each of its kind, bound to its column of the Patient Table.
void CPhysicianInfoPropPage::makeFields() {
    for (const PhysicianField& field : PhysicianFields) {
        // Text and Hidden both end in the plain line edit; they differ in visibility and in how
        // UpdateData shows a null key.
        QLineEdit* edit = field.kind == Kind::Code    ? new CCodeLibraryEdit(this)
                          : field.kind == Kind::Date  ? static_cast<QLineEdit*>(new CDateEdit(this))
                          : field.kind == Kind::Money ? static_cast<QLineEdit*>(new CCurrencyEdit(this))
                                                      : new QLineEdit(this);
        qv::ui::setControlId(edit, field.id);
        if (field.column) qv::ui::setBoundColumn(edit, "Patient Table", field.column);
        if (field.limit > 0) edit->setMaxLength(field.limit);
        // Qt emits textEdited for typing and not for setText, so filling the page does not mark it
        // as modified. Methods that put a value in with setText therefore set modified_ on their
        // own where it counts as a change.
        connect(edit, &QLineEdit::textEdited, this, &CPhysicianInfoPropPage::changed);
        if (!field.shown) edit->hide();
        if (auto* code = qobject_cast<CCodeLibraryEdit*>(edit)) {
            connect(code, &CCodeLibraryEdit::commandChosen, this, [this, code](int command) {
                switch (command) {
                case qv::controls::kCommandCodeLibrary:
                    // OnCodeLookup finds its field through the focused widget, so the focus must
                    // be on this field before the call, or the code would go to another field or
                    // nowhere.
                    code->setFocus();
                    OnCodeLookup();
                    break;
                case qv::controls::kCommandCut: code->cut(); break;
                case qv::controls::kCommandCopy: code->copy(); break;
                case qv::controls::kCommandPaste: code->paste(); break;
                default: break;
                }
            });
        }
        // Lets eventFilter see the field lose focus and ask for a tip. The filter casts what it
        // watches to QLineEdit, so install it on line edits only.
        edit->installEventFilter(this);
    }
    // A charge typed by hand is the unit charge the next units rule starts from.
    connect(qv::ui::findControl<QLineEdit>(this, IDC_CHARGE), &QLineEdit::textEdited, this,
            [this] { charges().ForgetUnitCharge(); });
}

// The check boxes, the None/Yes/No choices and the lists.
void CPhysicianInfoPropPage::makeChecksAndChoices() {
    // The boxes without a label stay hidden but are saved and loaded like the rest;
    // OnAdvancedPrintOptions is where the user changes them.
    for (const Check& check : Checks) {
        auto* box = new QCheckBox(check.label ? QString::fromUtf8(check.label) : QString(), this);
        qv::ui::setControlId(box, check.id);
        connect(box, &QCheckBox::clicked, this, &CPhysicianInfoPropPage::changed);
        if (!check.label) box->hide();
    }
    for (const Radios& radios : RadioGroups) {
        auto* holder = new QWidget(this);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        auto* group = new QButtonGroup(holder);
        // UpdateData finds the group by this object name, so it must stay equal to the column
        // name.
        group->setObjectName(QString::fromUtf8(radios.column));
        const char* captions[] = {"None", "Yes", "No"};
        for (int i = 0; i < 3; ++i) {
            auto* radio = new QRadioButton(QString::fromUtf8(captions[i]), holder);
            qv::ui::setControlId(radio, radios.firstId + i);
            // Within the group the button id is 0, 1 or 2, the value stored in the column; the
            // control id set above serves only for finding the widget.
            group->addButton(radio, i);
            if (i == 0) radio->hide(); else line->addWidget(radio);
            connect(radio, &QRadioButton::clicked, this, &CPhysicianInfoPropPage::changed);
        }
        line->addStretch(1);
        pagefields::MakeToggleable(group);
    }
    for (const List& spec : Lists) {
        QComboBox* list = spec.id == IDC_TEMPLATE ? new CColorComboBox(this) : new QComboBox(this);
        qv::ui::setControlId(list, spec.id);
        // The entries must keep the spellings SetDefaultFormats looks for, "MMDDYYYY" and "DD CC".
        // The template list gets no entries here, as UpdateData fills it on each load.
        if (spec.id == IDC_DATE_FORMAT) list->addItems({"MM DD YY", "MM DD YYYY", "MMDDYY", "MMDDYYYY"});
        if (spec.id == IDC_CURRENCY_FORMAT) list->addItems({"DD CC", "DDCC"});
        // Adding entries to an empty combo box selects the first one. Going back to -1 keeps the
        // list blank, so a format nobody chose is saved as empty text and not as "MM DD YY".
        list->setCurrentIndex(-1);
        connect(list, &QComboBox::activated, this, &CPhysicianInfoPropPage::changed);
    }
}

void CPhysicianInfoPropPage::makeCarrierAndButtons() {
    carrier_ = new QPlainTextEdit(this);
    qv::ui::setControlId(carrier_, IDC_CARRIER_AREA);
    carrier_->setReadOnly(true);
    carrier_->setMaximumHeight(80);
    const std::pair<int, const char*> buttonSpecs[] = {{IDC_SELECT_PAYER, "Click to select Payer"},
                                                       {IDC_CLEAR_PAYER, "Clear"},
                                                       {IDC_PICK_AUTHORIZATION, "..."},
                                                       {IDC_ADV_PRINT, "Adv Print &Options"},
                                                       {IDC_LOOKUP, "&Lookup"}};
    for (const auto& [id, caption] : buttonSpecs) {
        auto* button = new QPushButton(QString::fromUtf8(caption), this);
        qv::ui::setControlId(button, id);
    }
}

void CPhysicianInfoPropPage::connectButtons() {
    auto button = [this](int id) { return qv::ui::findControl<QPushButton>(this, id); };
    // This button is in none of the layout tables, so it is hidden rather than left lying over the
    // page. The lookup is reached with F7 or from a code field's menu.
    button(IDC_LOOKUP)->hide();
    connect(button(IDC_SELECT_PAYER), &QPushButton::clicked, this, &CPhysicianInfoPropPage::OnSelectPayer);
    connect(button(IDC_CLEAR_PAYER), &QPushButton::clicked, this, &CPhysicianInfoPropPage::OnClearPayer);
    connect(button(IDC_PICK_AUTHORIZATION), &QPushButton::clicked, this, &CPhysicianInfoPropPage::OnPickAuthorization);
    connect(button(IDC_ADV_PRINT), &QPushButton::clicked, this, &CPhysicianInfoPropPage::OnAdvancedPrintOptions);
    connect(button(IDC_LOOKUP), &QPushButton::clicked, this, &CPhysicianInfoPropPage::OnCodeLookup);
}

CPhysicianInfoPropPage::~CPhysicianInfoPropPage() = default;

void CPhysicianInfoPropPage::layOutPage() {
    const auto find = [this](int id) -> QWidget* {
        QWidget* control = qv::ui::findControl(this, id);
        // A radio button stands for its whole row, so its holder is placed instead. Looking up
        // 9031, the hidden None button, gives the widget that also contains Yes and No.
        return qobject_cast<QRadioButton*>(control) ? control->parentWidget() : control;
    };
    std::vector<QWidget*> tabOrder;
    auto* columns = new QHBoxLayout(this);
    for (const auto& groups : {std::vector<FormGroup>(std::begin(ProviderGroups), std::end(ProviderGroups)),
                               std::vector<FormGroup>(std::begin(ClaimGroups), std::end(ClaimGroups))}) {
        QWidget* column = pagefields::NewColumn(this);
        // One tabOrder list is passed through both columns, the providers first and then the claim
        // groups, so a single chain can be made from it at the end.
        for (const FormGroup& group : groups) column->layout()->addWidget(pagefields::BuildGroup(column, group, find, tabOrder));
        // The stretch takes up the spare height, so the groups keep to the top in the shorter
        // column. The cast relies on NewColumn giving its widget a QVBoxLayout.
        static_cast<QVBoxLayout*>(column->layout())->addStretch(1);
        columns->addWidget(column, 1);
    }
    pagefields::ChainTabOrder(tabOrder);
}

// The id must belong to a line edit on this page: the pointer is used without a null check. The
// same holds for setText.
QString CPhysicianInfoPropPage::text(int id) const { return qv::ui::findControl<QLineEdit>(this, id)->text(); }

void CPhysicianInfoPropPage::setText(int id, const QString& value) {
    qv::ui::findControl<QLineEdit>(this, id)->setText(value);
}

// A patient without a library name uses the one called "Default".
std::string CPhysicianInfoPropPage::library() const {
    return patients_->m_CodeLibraryName.empty() ? std::string("Default") : patients_->m_CodeLibraryName;
}

// Group text that is empty or does not start with a number gives 0.
long CPhysicianInfoPropPage::contractId() const { return std::atol(Program().currentContract.c_str()); }

// The object is made at first use and then kept, because the unit charge found on leaving the code
// field has to be there later when the units change.
claims::DefaultLineCharge& CPhysicianInfoPropPage::charges() {
    // The patient's library and the current group can change between two uses.
    if (!charges_) charges_ = std::make_unique<claims::DefaultLineCharge>(database_, library(), contractId());
    charges_->SetLibrary(library(), contractId());
    return *charges_;
}

// A value that is not a Currency, such as a null column, is formatted as no amount at all, which
// keeps it apart from a stored zero.
QString CPhysicianInfoPropPage::moneyText(const char* column) const {
    const FieldValue value = patients_->GetFieldValue(column);
    const auto* amount = std::get_if<qv::Currency>(&value);
    return q(FormatCurrencyValue(amount ? std::optional<qv::Currency>(*amount) : std::nullopt));
}

// While UpdateData runs, loading_ is true, so signals set off by filling the pickers do not count
// as edits.
void CPhysicianInfoPropPage::changed() {
    if (!loading_) modified_ = true;
}

// With save true, the controls are copied into the patient set's fields; with false, the fields
// are copied into the controls. Saving calls no update on the set here, so writing the row is left
// to the caller. A database error ends the run with false, and the columns handled before it keep
// their new values.
bool CPhysicianInfoPropPage::UpdateData(bool save) {
    CPatientSet& set = *patients_;
    // Puts the earlier value back on every way out, including the early return after an error.
    const QScopedValueRollback<bool> loading(loading_, true);
    // Declared outside the try block so that the handler can name the column being handled when
    // the error came.
    const char* failedColumn = "";
    try {
        for (const PhysicianField& field : PhysicianFields) {
            if (!field.column) continue;
            failedColumn = field.column;
            auto* edit = qv::ui::findControl<QLineEdit>(this, field.id);
            if (save) {
                QString typed = edit->text().trimmed();
                // Amounts are shown formatted, so the text goes through KeepNumericText before it
                // is stored; other kinds are stored as typed, only trimmed.
                if (field.kind == Kind::Money) typed = q(KeepNumericText(s(typed)));
                pagefields::StoreText(set, field.column, typed);
            } else if (field.kind == Kind::Money) {
                edit->setText(moneyText(field.column));
            } else {
                QString shown = pagefields::FieldText(set, field.column);
                // A null key is the blank entry.
                if (shown.isEmpty() && field.kind == Kind::Hidden && std::string_view(field.column).ends_with("ID")) {
                    // ReferringProviderFID ends in "ID", so a null there shows as 0, the value the
                    // pickers take as no record. DefaultCOB is hidden as well but is no key, so it
                    // stays empty.
                    shown = QStringLiteral("0");
                }
                edit->setText(shown);
            }
        }
        failedColumn = "PrimaryPayerFKey";
        // PrimaryPayerFKey ends in "Key" and misses the rule for names ending in "ID", so its
        // blank is turned into 0 separately.
        if (!save && text(IDC_PAYER_KEY).isEmpty()) setText(IDC_PAYER_KEY, QStringLiteral("0"));
        for (const Check& check : Checks) {
            failedColumn = check.column;
            auto* box = qv::ui::findControl<QCheckBox>(this, check.id);
            if (save) {
                set.SetFieldValue(check.column, static_cast<std::int16_t>(box->isChecked() ? 1 : 0));
            } else {
                box->setChecked(pagefields::FieldText(set, check.column).toInt() != 0);
            }
        }
        for (const Radios& radios : RadioGroups) {
            failedColumn = radios.column;
            auto* group = findChild<QButtonGroup*>(QString::fromUtf8(radios.column));
            if (save) {
                // checkedId() is -1 when no button is checked; max() turns that into 0, the value
                // for None.
                set.SetFieldValue(radios.column, static_cast<std::int16_t>(std::max(0, group->checkedId())));
            } else {
                // A null column reads as 0. A number without a button, such as 7, gives a null
                // pointer and falls back to None.
                QAbstractButton* chosen = group->button(pagefields::FieldText(set, radios.column).toInt());
                (chosen ? chosen : group->button(0))->setChecked(true);
            }
        }
        for (const List& spec : Lists) {
            failedColumn = spec.column;
            auto* list = qv::ui::findControl<QComboBox>(this, spec.id);
            if (save) {
                pagefields::StoreText(set, spec.column, list->currentIndex() < 0 ? QString() : list->currentText().left(20));
            } else if (spec.id == IDC_TEMPLATE) {
                FillClaimTemplateList(nullptr, list, set.m_DefaultClaimTemplate, &database_);
            } else {
                // A stored format that is not in the list gives -1 and leaves the list blank.
                list->setCurrentIndex(list->findText(pagefields::FieldText(set, spec.column)));
            }
        }
    } catch (const qv::DbError& error) {
        ProgramBox(std::string(failedColumn) + ": " + error.description());
        return false;
    }
    if (!save) {
        // The remembered unit charge belongs to the row shown before and must not price the new
        // one.
        charges().ForgetUnitCharge();
        // Has to come before the pickers are filled. Otherwise an address or NPI typed for the
        // previous patient, which no record would overwrite, could stay on the page.
        clearTypedProviderFields();
        LoadProviderCombos();
        // Cleared before ShowPrimaryPayer, which sets it again when the payer is missing. That
        // call may raise modified_ too, but the line after it lowers modified_, so payerReset_ is
        // what still tells of the reset.
        payerReset_ = false;
        ShowPrimaryPayer(text(IDC_PAYER_KEY).toLong());
        modified_ = false;
    }
    return true;
}

void CPhysicianInfoPropPage::clearTypedProviderFields() {
    for (const Picker& spec : Pickers) {
        for (int id : {spec.npi, spec.qualifier, spec.otherId, spec.street, spec.city}) {
            auto* field = id != 0 ? qv::ui::findControl<QLineEdit>(this, id) : nullptr;
            // Read-only fields show the chosen provider's library data and are skipped; only
            // fields open for typing are emptied.
            if (field != nullptr && !field->isReadOnly()) field->clear();
        }
    }
}

void CPhysicianInfoPropPage::LoadProviderCombos() {
    for (const Picker& spec : Pickers) {
        CPhysicianCombo* picker = pickers_[spec.id];
        const long id = text(spec.recordId).toLong();
        try {
            picker->FillList(id);
        } catch (const qv::DbError& error) {
            ProgramBox("LoadProviderCombos: " + error.description());
            // One role's failure is reported and the loop goes on, so the other pickers are still
            // filled.
            continue;
        }
        if (spec.street != 0) picker->ShowAddress();
    }
}

void CPhysicianInfoPropPage::RefreshProviderCombos() {
    for (const Picker& spec : Pickers) {
        // The rendering provider has no linked fields to refresh.
        if (spec.id == IDC_RENDERING) continue;
        CPhysicianCombo* picker = pickers_[spec.id];
        if (spec.street != 0) picker->ShowAddress();
        picker->UpdateLinkedFields();
    }
}

// Sets the pickers back to the hidden record ids without reading the lists again, then brings the
// linked fields in line with that choice.
void CPhysicianInfoPropPage::selectProviders() {
    for (const Picker& spec : Pickers) pickers_[spec.id]->SelectRecord(text(spec.recordId).toLong());
    RefreshProviderCombos();
}

void CPhysicianInfoPropPage::SetReadOnly(bool readOnly) {
    for (QWidget* child : findChildren<QWidget*>()) {
        // The mask is a line edit too, so it must be tested first; in the branch below it would
        // get setReadOnly instead of its own SetEnabled.
        if (auto* mask = qobject_cast<CMSMask*>(child)) {
            mask->SetEnabled(!readOnly);
        } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            // The pickers' own edit parts follow their picker.
            if (!qobject_cast<QComboBox*>(edit->parentWidget())) edit->setReadOnly(readOnly);
        } else if (qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractButton*>(child)) {
            child->setEnabled(!readOnly);
        }
    }
    carrier_->setReadOnly(true);
    // Library fields of a chosen provider stay locked: they are changed in the library only.
    if (!readOnly) RefreshProviderCombos();
}

// Fills in a format only where the list is blank, so a patient's own choice is kept. Setting the
// index in code does not emit activated, so these defaults alone do not mark the page as modified.
void CPhysicianInfoPropPage::SetDefaultFormats() {
    if (!isVisible()) return;
    qv::ui::findControl(this, 1039)->setFocus();
    auto* dates = qv::ui::findControl<QComboBox>(this, IDC_DATE_FORMAT);
    if (dates->currentText().isEmpty()) dates->setCurrentIndex(dates->findText(QStringLiteral("MMDDYYYY")));
    auto* money = qv::ui::findControl<QComboBox>(this, IDC_CURRENCY_FORMAT);
    if (money->currentText().isEmpty()) money->setCurrentIndex(money->findText(QStringLiteral("DD CC")));
}

// No charge means leave the field as it is. Because setText does not emit textEdited, a charge put
// in here does not make the page forget the unit charge it was worked out from.
void CPhysicianInfoPropPage::setCharge(const std::optional<qv::Currency>& charge) {
    if (!charge) return;
    setText(IDC_CHARGE, q(qv::locale::formatCurrency(*charge)));
    modified_ = true;
}

// Despite its name, this runs when the procedure code field loses focus, called from eventFilter.
void CPhysicianInfoPropPage::OnEnterCharge() {
    QString code = text(IDC_CPT);
    if (code.size() > 48) {
        code = code.left(48);
        setText(IDC_CPT, code);
        modified_ = true;
    }
    setCharge(charges().LeaveCode(s(code), s(text(IDC_UNITS))));
}

// The typed charge goes along with the code and units, so the rule can start from it when no unit
// charge is remembered.
void CPhysicianInfoPropPage::OnLeaveUnits() {
    setCharge(charges().LeaveUnits(s(text(IDC_CPT)), s(text(IDC_UNITS)), s(text(IDC_CHARGE))));
}

void CPhysicianInfoPropPage::OnCodeLookup() {
    if (!dialogs_.codeLookup) return;
    // The field is fixed before the dialog opens, since the dialog takes the focus; the chosen
    // code is later put back by the id taken here.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) return;
    const int id = qv::ui::controlId(focus);
    QString kind;
    if (id >= IdDiagnosisFirst && id <= IdDiagnosisLast) kind = QStringLiteral("Diagnostic Code");
    if (id == IDC_PLACE) kind = QStringLiteral("Place of Service");
    if (id == 1062) kind = QStringLiteral("Type of Service");
    if (id == IDC_MODIFIER) kind = QStringLiteral("Modifier");
    if (id == IDC_CPT) kind = QStringLiteral("CPT Procedure Code");
    // A field without a code library leaves kind empty, so F7 does nothing there.
    if (kind.isEmpty()) return;
    // Diagnosis and procedure lookups start from what is already typed; the other kinds are opened
    // with an empty search text.
    const bool searched = id == IDC_CPT || (id >= IdDiagnosisFirst && id <= IdDiagnosisLast);
    const std::optional<CodeLookupChoice> chosen =
        dialogs_.codeLookup(kind, q(library()), searched ? text(id) : QString());
    if (!chosen || chosen->code.isEmpty()) return;
    setText(id, chosen->code);
    if (id == IDC_CPT) {
        // A chosen procedure without a modifier keeps the one already on the page.
        if (!chosen->modifier.isEmpty()) setText(IDC_MODIFIER, chosen->modifier);
        setCharge(charges().ChosenCharge(s(chosen->charge), s(text(IDC_UNITS))));
    }
    modified_ = true;
}

// Copies the chosen authorization into the default line. Cancelling changes nothing, and a place
// or procedure that the authorization lacks leaves that field as it was.
void CPhysicianInfoPropPage::OnPickAuthorization() {
    if (!dialogs_.pickAuthorization) return;
    const std::optional<claims::AuthorizationChoice> chosen =
        dialogs_.pickAuthorization(patients_->m_PatientID, patients_->m_InsuredIDNo);
    if (!chosen) return;
    setText(IDC_PRIOR_AUTH, q(chosen->number));
    if (!chosen->place.empty()) setText(IDC_PLACE, q(chosen->place));
    std::string code = chosen->procedure;
    // Procedure and product share the code field: 99213 with product B becomes "99213/B". A
    // product without a procedure is not shown, since the next line tests the procedure.
    if (!chosen->product.empty()) code += "/" + chosen->product;
    if (!chosen->procedure.empty()) setText(IDC_CPT, q(code));
    claims::DefaultLineCharge& line = charges();
    // Looks up what the code field holds now, so it also runs when the authorization named no
    // procedure and the earlier code is still there.
    if (std::optional<claims::ProcedureLookup> found = line.Lookup(s(text(IDC_CPT)))) {
        line.SetUnitCharge(found->charge);
        setText(IDC_CHARGE, q(qv::locale::formatCurrency(found->charge)));
        setText(IDC_MODIFIER, q(found->modifier));
    }
    modified_ = true;
}

void CPhysicianInfoPropPage::OnAdvancedPrintOptions() {
    auto box = [this](int id) { return qv::ui::findControl<QCheckBox>(this, id); };
    CAdvPrintOptionsDlg dialog(this);
    // The dialog works on copies of the hidden boxes, so cancelling needs no undo.
    dialog.m_nBlankZeroAmounts = box(1222)->isChecked() ? 1 : 0;
    dialog.m_nBlankBox29And30 = box(1219)->isChecked() ? 1 : 0;
    dialog.m_nLeaveBox30Blank = box(1224)->isChecked() ? 1 : 0;
    dialog.m_nPhoneUnderBox33 = box(1225)->isChecked() ? 1 : 0;
    dialog.m_strDateOfServiceFormat = text(1223);
    // A handler in dialogs_ takes the place of showing the dialog and answers for it; without one
    // the dialog runs as usual.
    const bool ok = dialogs_.advancedPrintOptions ? dialogs_.advancedPrintOptions(dialog)
                                                  : dialog.exec() == QDialog::Accepted;
    if (!ok) return;
    box(1222)->setChecked(dialog.m_nBlankZeroAmounts != 0);
    box(1219)->setChecked(dialog.m_nBlankBox29And30 != 0);
    box(1224)->setChecked(dialog.m_nLeaveBox30Blank != 0);
    box(1225)->setChecked(dialog.m_nPhoneUnderBox33 != 0);
    setText(1223, dialog.m_strDateOfServiceFormat);
    // Needed because setChecked and setText do not send the signals that lead to changed().
    modified_ = true;
}

void CPhysicianInfoPropPage::setPickerPayer(long payerKey) {
    for (int id : {IDC_REFERRING, IDC_FACILITY, IDC_BILLING}) pickers_[id]->m_lCurrentPayer = payerKey;
}

// Gives false only when a key other than 0 leads to no payer. Key 0 means no payer and succeeds
// with an empty carrier area. In both cases a blank claim template is first set to the default
// entry.
bool CPhysicianInfoPropPage::ShowPrimaryPayer(long payerKey) {
    auto* templates = qv::ui::findControl<QComboBox>(this, IDC_TEMPLATE);
    if (templates->currentText().isEmpty()) {
        templates->setCurrentIndex(templates->findText(QString::fromUtf8(UseDefaultValues)));
    }
    setPickerPayer(payerKey);
    if (payerKey == 0) {
        carrier_->clear();
        return true;
    }
    bool found = false;
    try {
        if (!payers_->IsOpen()) payers_->Open();
        found = payers_->FindFirst("[PayerKey] = ?1", {static_cast<std::int32_t>(payerKey)});
    } catch (const qv::DbError& error) {
        ProgramBox("ShowPrimaryPayer: " + error.description());
    }
    if (!found) {
        ProgramBox("Could not find the primary payer information.  The payer may have been deleted from the payer "
                   "library.\n\nThe payer information for this patient will be reset.");
        // The key, the pickers and the carrier area are reset together, so that none of them still
        // points to the missing payer and the next UpdateData(true) stores 0.
        setText(IDC_PAYER_KEY, QStringLiteral("0"));
        setPickerPayer(0);
        modified_ = true;
        payerReset_ = true;
        carrier_->clear();
        return false;
    }
    // Reads the payer set's current record, so it must follow the search that moved the set there.
    carrier_->setPlainText(q(claims::CarrierAreaText(*payers_)));
    return true;
}

void CPhysicianInfoPropPage::OnSelectPayer() {
    if (!dialogs_.selectPayer) return;
    const std::optional<long> chosen = dialogs_.selectPayer();
    if (!chosen) return;
    // Must come before ShowPrimaryPayer, which puts the key back to 0 if the payer is not found;
    // written afterwards, the key would undo that reset.
    setText(IDC_PAYER_KEY, QString::number(*chosen));
    try {
        // The dialog may have changed the library.
        if (payers_->IsOpen()) payers_->Requery();
    } catch (const qv::DbError& error) {
        ProgramBox("ShowPrimaryPayer: " + error.description());
    }
    ShowPrimaryPayer(*chosen);
    modified_ = true;
    // The pickers hold a new current payer now, so their linked fields are shown afresh.
    RefreshProviderCombos();
}

void CPhysicianInfoPropPage::OnClearPayer() {
    setText(IDC_PAYER_KEY, QStringLiteral("0"));
    setPickerPayer(0);
    modified_ = true;
    ShowPrimaryPayer(0);
    RefreshProviderCombos();
}

// Adds a provider to the library when a name was typed but no record chosen, then selects the new
// record. The new id goes into the hidden field only, so an UpdateData(true) has to follow before
// the patient set has it.
void CPhysicianInfoPropPage::SaveLibEntries() {
    const std::pair<int, claims::ProviderKind> kinds[] = {{IDC_FACILITY, claims::ProviderKind::Facility},
                                                         {IDC_REFERRING, claims::ProviderKind::Referring},
                                                         {IDC_BILLING, claims::ProviderKind::Billing}};
    for (const auto& [id, kind] : kinds) {
        const Picker& spec = pickerSpec(id);
        CPhysicianCombo* picker = pickers_[id];
        const QString name = picker->currentText().trimmed();
        // An id other than 0 means the name came from the library, so adding it would make a
        // second entry.
        if (name.isEmpty() || text(spec.recordId).toLong() != 0) continue;
        claims::TypedProvider typed;
        typed.name = s(name);
        typed.otherId = s(text(spec.otherId));
        typed.qualifier = s(text(spec.qualifier));
        typed.npi = s(text(spec.npi));
        if (spec.street != 0) {
            typed.street = s(text(spec.street));
            typed.cityLine = s(text(spec.city));
        }
        if (kind == claims::ProviderKind::Billing) {
            typed.telephone = s(qv::ui::findControl<CMSMask>(this, IdTelephone)->GetText());
            typed.taxId = s(text(IdTaxId));
            typed.taxIdType = qv::ui::findControl<QRadioButton>(this, IdTaxSsn)->isChecked()   ? "34"
                              : qv::ui::findControl<QRadioButton>(this, IdTaxEin)->isChecked() ? "24"
                                                                                               : "XX";
        }
        const std::optional<long> added = claims::SaveLibraryEntry(database_, kind, typed);
        if (!added) continue;
        // Set before the list is filled again, so the link to the new record stays even if that
        // refill fails.
        setText(spec.recordId, QString::number(*added));
        try {
            picker->FillList(*added);
        } catch (const qv::DbError& error) {
            ProgramBox("LoadProviderCombos: " + error.description());
            continue;
        }
        if (spec.street != 0) picker->ShowAddress();
        picker->UpdateLinkedFields();
    }
}

// The id must be that of a line edit, as its text is read first. Fields other than the diagnoses
// and the procedure code give an empty tip.
QString CPhysicianInfoPropPage::ToolTipText(int controlId) {
    const std::string code = s(text(controlId).trimmed());
    if (controlId >= IdDiagnosisFirst && controlId <= IdDiagnosisLast) {
        return q(claims::DiagnosisCodeTip(database_, code, contractId()));
    }
    if (controlId == IDC_CPT) return q(claims::ProcedureCodeTip(database_, code, contractId()));
    return {};
}

bool CPhysicianInfoPropPage::event(QEvent* event) {
    // Esc reloads the page, before a main window's shortcut could take it.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // Accepting the override makes Qt send Esc on as an ordinary key press, which
            // keyPressEvent then handles. Esc with a modifier is not claimed.
            event->accept();
            return true;
        }
    }
    return CClaimDefaultsView::event(event);
}

bool CPhysicianInfoPropPage::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const int id = widget ? qv::ui::controlId(widget) : 0;
    // Read-only fields are skipped, so moving through a locked page cannot change the charge.
    // Focus is also lost when another window opens, so the charge rules run then too. The event is
    // passed on afterwards, because the field still needs it.
    if (event->type() == QEvent::FocusOut && widget && !static_cast<QLineEdit*>(widget)->isReadOnly()) {
        if (id == IDC_CPT) OnEnterCharge();
        if (id == IDC_UNITS) OnLeaveUnits();
    }
    if (event->type() == QEvent::ToolTip && (id == IDC_CPT || (id >= IdDiagnosisFirst && id <= IdDiagnosisLast))) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ToolTipText(id), widget);
        // Stops Qt from handling the tip itself. For an empty text, showText hides any tip still
        // on the screen.
        return true;
    }
    return CClaimDefaultsView::eventFilter(watched, event);
}

void CPhysicianInfoPropPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F7) {
        OnCodeLookup();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // When the user keeps the typing, Esc ends here and the page stays as it is.
        if (!pagefields::MayDiscardTyping(modified_)) return;
        // Reloads from the patient set's current fields; the row is not read from the database
        // again here.
        UpdateData(false);
        modified_ = false;
        return;
    }
    CClaimDefaultsView::keyPressEvent(event);
}

// Shows the two amounts as the patient set holds them, so an amount typed but not stored
// disappears.
void CPhysicianInfoPropPage::showAmounts() {
    setText(IDC_CHARGE, moneyText("DefaultCharge"));
    setText(IDC_AMOUNT_PAID, moneyText("DefaultAmountPaid"));
}

void CPhysicianInfoPropPage::showEvent(QShowEvent* event) {
    CClaimDefaultsView::showEvent(event);
    selectProviders();
    showAmounts();
    // Selecting providers above runs outside UpdateData, so its editTextChanged signals can reach
    // changed(); the flag is lowered last to drop them.
    modified_ = false;
}

void CPhysicianInfoPropPage::hideEvent(QHideEvent* event) {
    CClaimDefaultsView::hideEvent(event);
    showAmounts();
    modified_ = false;
}
