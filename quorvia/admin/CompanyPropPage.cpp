// "Provider Information": the patient group's name and the defaults every new patient of the group
// receives.
#include "quorvia/admin/CompanyPropPage.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/RadioRow.h"
#include "quorvia/app/ProviderIds.h"
#include "quorvia/base/PersonName.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/controls/MSMask.h"
#include "quorvia/controls/PhysicianCombo.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/PatientGroups.h"
#include "quorvia/db/ProviderLibraryEntries.h"
#include "quorvia/db/RecordsetBase.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <charconv>
#include <stdexcept>
#include <utility>

namespace {

using qv::ui::withId;

// Shows and saves one patient group's row, together with its default rendering and billing
// providers. The constructor reads the row so that the getters can answer; the controls are filled
// from it at the first show. Two hidden edits hold the library keys of the chosen providers, with
// 0 for a name that was typed, and much of the page turns on them. ValidateIds is for the caller
// to run before OnOK, which adds typed providers to the library first and then writes the row with
// their keys.
long numberIn(const QLineEdit* edit) {
    const std::string text = edit->text().trimmed().toStdString();
    long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int checked(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// The position of the checked button is the value stored in the row, so the order of the buttons
// must not change. With none checked the answer is 0, the same as "None".
template <std::size_t N>
int checkedIndex(const std::array<QRadioButton*, N>& group) {
    for (std::size_t i = 0; i < N; ++i) {
        if (group[i]->isChecked()) return static_cast<int>(i);
    }
    return 0;
}

// Checks the button for a stored value. One outside the group falls back to the first: with three
// buttons, 2 checks the last, while 3 or -1 checks button 0. The sign is tested before the cast,
// as a negative number would turn into a huge index.
template <std::size_t N>
void checkIndex(const std::array<QRadioButton*, N>& group, long index) {
    group[index >= 0 && static_cast<std::size_t>(index) < N ? index : 0]->setChecked(true);
}

// A stored telephone the mask cannot take is shown by its digits when they fit.
void showPhone(CMSMask* phone, const std::string& text) {
    try {
        phone->SetText(QString::fromStdString(text));
    } catch (const std::invalid_argument&) {
        QString digits;
        for (const char c : text) {
            if (c >= '0' && c <= '9') digits += QLatin1Char(c);
        }
        // Ten digits are the most that is shown: "555-123-4567 x89" has twelve, so the field is
        // left empty rather than showing a cut number.
        phone->SetText(digits.size() <= 10 ? digits : QString());
    }
}

}  // namespace

// The order matters: connectFields and layOutControls use the widgets that makeFields creates. The
// row is read here already, so the getters answer even if the page is never shown.
CCompanyPropPage::CCompanyPropPage(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Provider Information"));
    qv::ui::setControlId(this, IDD);
    makeFields();
    connectFields();
    layOutControls();
    LoadContractInfo();
}

void CCompanyPropPage::makeFields() {
    // The fields are made in the order of the form: Tab goes from one to the next in that order.
    m_companyName = withId(new QLineEdit(this), kCompanyName);
    // A name typed into either picker that the library does not hold is added on OK.
    m_rendering = withId(new CPhysicianCombo(SharedDatabase(), this), kRendering);
    m_rendering->setEditable(true);
    // Shows a library entry's NPI locked; a typed physician's is entered here and stored with it.
    m_renderingNpi = withId(new QLineEdit(this), kRenderingNPI);
    m_billingNameLabel = withId(new QLabel(QStringLiteral("Bi&lling Name:"), this), kBillingNameLabel);
    m_billing = withId(new CPhysicianCombo(SharedDatabase(), this), kBilling);
    m_billing->setEditable(true);
    // Only a billing provider added from this page takes the choice; a library entry keeps its own.
    auto* entityType = new QWidget(this);
    // Radio buttons with the same parent exclude one another, so this pair and the tax ID types
    // below each get a parent widget of their own; otherwise choosing "SSN" would uncheck
    // "Person".
    auto* entityRow = new QHBoxLayout(entityType);
    entityRow->setContentsMargins(0, 0, 0, 0);
    m_person = withId(new QRadioButton(QStringLiteral("Person"), entityType), kPerson);
    m_organization = withId(new QRadioButton(QStringLiteral("Organization (practice, group, facility)"), entityType),
                            kOrganization);
    entityRow->addWidget(m_person);
    entityRow->addWidget(m_organization);
    // A billing provider typed in here counts as a person unless the user says otherwise.
    m_person->setChecked(true);
    m_address = withId(new QLineEdit(this), kAddress);
    m_cityStateZip = withId(new QLineEdit(this), kCityStateZip);
    m_phone = withId(new CMSMask(this), kPhone);
    m_taxID = withId(new QLineEdit(this), kTaxID);
    auto* taxType = new QWidget(this);
    auto* taxTypeRow = new QHBoxLayout(taxType);
    taxTypeRow->setContentsMargins(0, 0, 0, 0);
    m_ssn = withId(new QRadioButton(QStringLiteral("SSN"), taxType), kSSN);
    taxTypeRow->addWidget(m_ssn);
    taxTypeRow->addWidget(withId(new QRadioButton(QStringLiteral("EIN"), taxType), kEIN));
    taxTypeRow->addWidget(withId(new QRadioButton(QStringLiteral("Neither"), taxType), kNeither));
    m_npi = withId(new QLineEdit(this), kNPI);
    m_qualifier = withId(new QLineEdit(this), kQualifier);
    m_qualifier->setMaxLength(2);
    m_otherID = withId(new QLineEdit(this), kOtherID);
    m_sigOnFile = withId(new QCheckBox(QStringLiteral("&Sig on File"), this), kSigOnFile);
    m_printDate = withId(new QCheckBox(QStringLiteral("&Print Date"), this), kPrintDate);
    m_insuredSigOnFile = withId(new QCheckBox(QStringLiteral("&Insured Sig on File"), this), kInsuredSigOnFile);
    m_patientSigOnFile = withId(new QCheckBox(QStringLiteral("P&atient Sig on File"), this), kPatientSigOnFile);
    m_printCurrentDate = withId(new QCheckBox(QStringLiteral("P&rint Current Date"), this), kPrintCurrentDate);
    m_patSigDate = withId(new QLineEdit(this), kPatSigDate);
    m_renderingRecID = withId(new QLineEdit(this), kRenderingRecID);
    m_billingRecID = withId(new QLineEdit(this), kBillingRecID);
    // These two are not for the user: they carry the library keys that the pickers, SaveLibEntries
    // and OnOK share. They start at "0", no library entry, and since connectFields has not run
    // yet, setting that triggers nothing.
    m_renderingRecID->setVisible(false);
    m_billingRecID->setVisible(false);
    m_renderingRecID->setText(QStringLiteral("0"));
    m_billingRecID->setText(QStringLiteral("0"));
}

void CCompanyPropPage::connectFields() {
    // A label has no signal for a mouse press, so the page watches its events; see eventFilter.
    m_billingNameLabel->installEventFilter(this);
    // Follows the billing key whoever writes it. Blank or "0" means a typed provider, and Person
    // or Organization may be chosen; a key such as "42" locks both buttons and shows the type that
    // the library entry has.
    connect(m_billingRecID, &QLineEdit::textChanged, this, [this](const QString& recId) {
        const bool typedProvider = recId.trimmed().isEmpty() || recId.trimmed() == QStringLiteral("0");
        m_person->setEnabled(typedProvider);
        m_organization->setEnabled(typedProvider);
        if (!typedProvider) showEntityType(recId.trimmed().toLong());
    });
}

// Places the fields in their groups; the plan and assignment groups make their own radio buttons.
// The page stands in the Options sheet and in the first run's wizard, so its Alt letters keep
// apart from the sheet's tabs (V, Y, G, F, B, T) and the wizard's buttons (B, F) as well as from
// each other: hence the NPIs' N and C, the group name's M and the ZIP's Z.
void CCompanyPropPage::layOutControls() {
    // The row widgets made in makeFields are not kept as members; a button's parent leads back to
    // them.
    QWidget* entityType = m_person->parentWidget();
    QWidget* taxType = m_ssn->parentWidget();
    auto* billing = new QGroupBox(QStringLiteral("Billing Provider (Box 33)"), this);
    auto* billingForm = new QGridLayout(billing);
    int row = 0;
    // Puts label and field into the next grid row. The label becomes the field's buddy, which
    // makes its Alt letter work, if the field can take the focus; the plain widgets holding radio
    // buttons cannot, so their labels get none.
    auto addRow = [&](QWidget* label, QWidget* field) {
        billingForm->addWidget(label, row, 0);
        billingForm->addWidget(field, row++, 1);
        if (auto* caption = qobject_cast<QLabel*>(label); caption && field->focusPolicy() != Qt::NoFocus) caption->setBuddy(field);
    };
    addRow(m_billingNameLabel, m_billing);
    addRow(new QLabel(QStringLiteral("Billed as:"), billing), entityType);
    addRow(new QLabel(QStringLiteral("A&ddress:"), billing), m_address);
    addRow(new QLabel(QStringLiteral("City, State, &Zip:"), billing), m_cityStateZip);
    addRow(new QLabel(QStringLiteral("P&hone:"), billing), m_phone);
    addRow(new QLabel(QStringLiteral("Ta&x ID:"), billing), m_taxID);
    addRow(new QLabel(QString(), billing), taxType);
    addRow(new QLabel(QStringLiteral("&NPI:"), billing), m_npi);
    addRow(new QLabel(QStringLiteral("&Qualifier:"), billing), m_qualifier);
    addRow(new QLabel(QStringLiteral("&Other ID:"), billing), m_otherID);

    auto* signatures = new QGroupBox(QStringLiteral("Signatures"), this);
    auto* signatureRows = new QGridLayout(signatures);
    signatureRows->addWidget(m_sigOnFile, 0, 0);
    signatureRows->addWidget(m_printDate, 0, 1);
    signatureRows->addWidget(m_insuredSigOnFile, 1, 0);
    signatureRows->addWidget(m_patientSigOnFile, 2, 0);
    signatureRows->addWidget(m_printCurrentDate, 2, 1);
    auto* signatureDate = new QLabel(QStringLiteral("Signat&ure Date:"), signatures);
    signatureDate->setBuddy(m_patSigDate);
    signatureRows->addWidget(signatureDate, 3, 0);
    signatureRows->addWidget(m_patSigDate, 3, 1);

    // Builds one group and fills the caller's array in the order of the texts. A button's index
    // serves as the stored value and as the offset of its control identifier: in "Accept
    // Assignment", "Yes" is value 1 and has the identifier kAcceptAssignment + 1. The list must
    // not be longer than the array.
    auto radioGroup = [&](const char* title, std::initializer_list<const char*> texts, int firstId, auto& buttons) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* column = new QVBoxLayout(box);
        int index = 0;
        for (const char* text : texts) {
            auto* button = withId(new QRadioButton(QString::fromUtf8(text), box), firstId + index);
            column->addWidget(button);
            buttons[index++] = button;
        }
        buttons[0]->setVisible(false);   // "None": chosen only by a stored value
        return box;
    };
    QGroupBox* plans = radioGroup("Is There Another Health Benefit Plan?", {"None", "Yes", "No", "Yes - Not on Claim"},
                                  kAnotherPlan, m_anotherPlan);
    QGroupBox* assignment = radioGroup("Accept Assignment", {"None", "Yes", "No"}, kAcceptAssignment, m_acceptAssignment);

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Group Na&me:"), m_companyName);
    top->addRow(QStringLiteral("R&endering Physician (Box 31):"), m_rendering);
    top->addRow(QStringLiteral("Rendering Physi&cian's NPI:"), m_renderingNpi);
    auto* defaults = new QHBoxLayout;
    defaults->addWidget(signatures);
    defaults->addWidget(plans);
    defaults->addWidget(assignment);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(billing);
    layout->addLayout(defaults);
    layout->addWidget(m_renderingRecID);
    layout->addWidget(m_billingRecID);
    layout->addStretch();

    for (const QWidget* row : {entityType, taxType, static_cast<QWidget*>(plans), static_cast<QWidget*>(assignment)})
        qv::ui::makeRadioRow(row);
}

// Reads the current group's row into m_contracts and notes in m_rowLoaded whether there is one.
// The flag is cleared first, so after an error the getters do not answer from an older row.
void CCompanyPropPage::LoadContractInfo() {
    m_rowLoaded = false;
    try {
        const std::int32_t number = CurrentGroupNumber();
        m_contracts.SetFilter("[ContractID] = ?1", {number});
        // The recordset stays open between calls; an open one is read again with the new filter.
        if (m_contracts.IsOpen()) m_contracts.Requery();
        else m_contracts.Open();
        // No row for the number is not an error: the group has simply not been saved yet, and OnOK
        // will add it.
        m_rowLoaded = !m_contracts.IsEOF();
    } catch (const qv::DbError& error) {
        ProgramWarning("LoadContractInfo 1: " + error.description());
    }
}

// This getter and those that follow answer from the row last read or written, not from what is
// typed in the controls. Without a row they give an empty text or 0.
std::string CCompanyPropPage::GetCompanyName() const { return m_rowLoaded ? m_contracts.m_CompanyName : std::string(); }
long CCompanyPropPage::GetDfltAcceptAssignment() const { return m_rowLoaded ? m_contracts.m_DfltAcceptAssignment : 0; }
long CCompanyPropPage::GetDfltAnotherPlan() const { return m_rowLoaded ? m_contracts.m_DfltAnotherPlan : 0; }
long CCompanyPropPage::GetDfltBillingPhyFID() const { return m_rowLoaded ? m_contracts.m_DfltBillingPhyFID : 0; }
long CCompanyPropPage::GetDfltRenderingPhyFID() const { return m_rowLoaded ? m_contracts.m_DfltRenderingPhyFID : 0; }
long CCompanyPropPage::GetDfltPatientSigOnFile() const { return m_rowLoaded ? m_contracts.m_DfltPatientSigOnFile : 0; }
long CCompanyPropPage::GetDfltPatSigCurrentDate() const {
    return m_rowLoaded ? m_contracts.m_DfltPatSigCurrentDate : 0;
}
std::string CCompanyPropPage::GetDfltPatSigDate() const {
    return m_rowLoaded ? m_contracts.m_DfltPatSigDate : std::string();
}
long CCompanyPropPage::GetDfltPhyPrintDate() const { return m_rowLoaded ? m_contracts.m_DfltPhyPrintDate : 0; }
long CCompanyPropPage::GetDfltInsuredSigOnFile() const { return m_rowLoaded ? m_contracts.m_DfltInsuredSigOnFile : 0; }
long CCompanyPropPage::GetDfltPhySigOnFile() const { return m_rowLoaded ? m_contracts.m_DfltPhySigOnFile : 0; }

// The controls are filled at the first show and not again, so what the user typed is still there
// when the page is hidden and shown once more.
void CCompanyPropPage::showEvent(QShowEvent* event) {
    if (!m_shown) {
        m_shown = true;
        showRow();
    }
    QWidget::showEvent(event);
}

// Fills the plain fields from the row first, then sets up the two pickers, which write to some of
// the same fields: telephone, NPI, qualifier and other ID are handed to the billing picker below.
void CCompanyPropPage::showRow() {
    try {
        LoadContractInfo();
        if (m_rowLoaded) {
            // Remembers the group in the profile once it is known to have a row.
            WriteProfileString("Defaults", "ContractID", Program().currentContract);
            m_companyName->setText(QString::fromStdString(m_contracts.m_CompanyName));
            m_otherID->setText(QString::fromStdString(m_contracts.m_Box33Grp));
            showPhone(m_phone, m_contracts.m_Box33Phone);
            m_npi->setText(QString::fromStdString(m_contracts.m_Box33Pin));
            m_qualifier->setText(QString::fromStdString(m_contracts.m_Box33PinQual));
            m_printDate->setChecked(m_contracts.m_DfltPhyPrintDate != 0);
            m_sigOnFile->setChecked(m_contracts.m_DfltPhySigOnFile != 0);
            m_insuredSigOnFile->setChecked(m_contracts.m_DfltInsuredSigOnFile != 0);
            m_patientSigOnFile->setChecked(m_contracts.m_DfltPatientSigOnFile != 0);
            m_patSigDate->setText(QString::fromStdString(m_contracts.m_DfltPatSigDate));
            m_printCurrentDate->setChecked(m_contracts.m_DfltPatSigCurrentDate != 0);
            checkIndex(m_acceptAssignment, m_contracts.m_DfltAcceptAssignment);
            checkIndex(m_anotherPlan, m_contracts.m_DfltAnotherPlan);
        } else {
            // A group without a row still needs a checked button in both sets; 0 checks the hidden
            // "None", so none of the visible ones looks chosen.
            checkIndex(m_acceptAssignment, 0);
            checkIndex(m_anotherPlan, 0);
        }
        m_phone->SetEnabled(true);

        m_rendering->SetTypeFilter(QStringLiteral("Rendering"), QString());
        // The linked fields are set before the list is filled and UpdateLinkedFields is called, so
        // that the picker has them when it passes on the chosen entry. The getter gives 0 for a
        // group without a row or a default physician.
        m_rendering->m_pRecordIDField = m_renderingRecID;
        m_rendering->m_pNPIField = m_renderingNpi;
        m_rendering->FillList(GetDfltRenderingPhyFID());
        m_rendering->UpdateLinkedFields();

        m_billing->SetTypeFilter(QStringLiteral("Billing"), QString());
        m_billing->m_bKeepAddresses = true;
        m_billing->m_pStreetField = m_address;
        m_billing->m_pCityField = m_cityStateZip;
        m_billing->m_pTelephoneField = m_phone;
        m_billing->m_pPrimaryIDField = m_taxID;
        // The picker gets the page and three control identifiers in place of button pointers, so
        // the identifiers given in makeFields must stay on the tax ID buttons.
        m_billing->m_pRadioOwner = this;
        m_billing->m_nRadio24 = kEIN;
        m_billing->m_nRadio34 = kSSN;
        m_billing->m_nRadioOther = kNeither;
        // Writing to this field sets off the handler in connectFields, which locks or frees Person
        // and Organization.
        m_billing->m_pRecordIDField = m_billingRecID;
        m_billing->m_pQualifierField = m_qualifier;
        m_billing->m_pNPIField = m_npi;
        m_billing->m_pSecondaryIDField = m_otherID;
        m_billing->m_lCurrentPayer = 0;
        m_billing->FillList(GetDfltBillingPhyFID());
        m_billing->UpdateLinkedFields();
        m_billing->ShowAddress();
        // Without a library entry's address the picker empties the telephone; the group's own
        // number stays, or the next OK would erase it.
        if (m_rowLoaded && m_phone->isEnabled() && m_phone->GetText().isEmpty()) showPhone(m_phone, m_contracts.m_Box33Phone);
    } catch (const qv::DbError& error) {
        ProgramWarning("LoadContractInfo 2: " + error.description());
    }
}

// Adds the typed providers to the library and puts their new keys into the hidden fields, from
// which OnOK stores them. The two are handled separately, so trouble with one does not stop the
// other. After a warning the key stays 0 and the group is saved without that default provider.
void CCompanyPropPage::SaveLibEntries() {
    qv::Database& db = SharedDatabase();
    // Text in the picker with key 0 is a name the user typed. numberIn also gives 0 for an empty
    // field or one that does not start with a number.
    if (!m_billing->currentText().isEmpty() && numberIn(m_billingRecID) == 0) {
        try {
            BillingLibraryEntry entry;
            entry.name = m_billing->currentText().toStdString();
            entry.npi = m_npi->text().toStdString();
            entry.otherId = m_otherID->text().toStdString();
            entry.qualifier = m_qualifier->text().toStdString();
            entry.address = m_address->text().toStdString();
            entry.cityStateZip = m_cityStateZip->text().toStdString();
            entry.taxId = m_taxID->text().toStdString();
            entry.ssn = m_ssn->isChecked();
            entry.telephone = m_phone->GetClipText().toStdString();
            entry.organization = m_organization->isChecked();
            // An empty result means that the name was not complete enough to be added; database
            // trouble comes as an exception instead.
            const std::optional<long> added = AddBillingLibraryEntry(db, entry);
            if (added) {
                // The new entry is chosen by its key: another entry may begin with the same name.
                m_billing->FillList(*added);
                // Sets the key that OnOK will store; the change also locks the entity type, since
                // the provider is now a library entry.
                m_billingRecID->setText(QString::number(*added));
            } else {
                ProgramWarning(IncompletePersonNameMessage("The billing provider", entry.name) +
                               "  It was not added to the Physician/Facility Library.");
            }
        } catch (const qv::DbError& error) {
            ProgramWarning("SaveLibEntries:CompanyPropPage:BillingPhy: " + error.description());
        }
    }
    if (!m_rendering->currentText().isEmpty() && numberIn(m_renderingRecID) == 0) {
        try {
            const std::string name = m_rendering->currentText().toStdString();
            // Unlike the billing provider, a rendering physician already in the library under this
            // name is used again instead of being added a second time.
            const std::optional<long> id =
                FindOrAddRenderingEntry(db, name, m_renderingNpi->text().trimmed().toStdString());
            if (id) {
                m_rendering->FillList(*id);
                m_renderingRecID->setText(QString::number(*id));
            } else {
                ProgramWarning(IncompletePersonNameMessage("The rendering physician", name) +
                               "  It was not added to the Physician/Facility Library.");
            }
        } catch (const qv::DbError& error) {
            ProgramWarning("SaveLibEntries:CompanyPropPage:RenderingPhy: " + error.description());
        }
    }
}

// Checks the typed numbers and names, and stops at the first that is wrong: it warns, puts the
// focus there and returns false. Empty fields pass, as none of these numbers is required here.
// OnOK does not repeat the checks, so a caller runs this one first.
bool CCompanyPropPage::ValidateIds() {
    for (auto [field, whose] :
         {std::pair{m_renderingNpi, "rendering physician's"}, std::pair{m_npi, "billing provider's"}}) {
        const QString npi = field->text().trimmed();
        if (npi.isEmpty() || IsValidNpi(npi.toStdString())) continue;
        ProgramWarning("The NPI '" + npi.toStdString() +
                       "' is not valid: an NPI is ten digits, the last one a check digit of the other nine.  Please "
                       "check the " + whose + " NPI.");
        field->setFocus();
        return false;
    }
    const QString taxId = m_taxID->text().trimmed();
    if (!taxId.isEmpty() && !IsValidTaxId(taxId.toStdString())) {
        ProgramWarning(
            "The tax ID '" + taxId.toStdString() +
            "' is not valid: a tax ID is nine digits, such as 12-3456789 for an EIN or 123-45-6789 for an SSN.");
        m_taxID->setFocus();
        return false;
    }
    // The names come last, when the numbers have passed.
    return NewPersonNamesAreWhole();
}

// Makes sure that a person about to be added to the library has a complete name, so that
// SaveLibEntries need not turn it down after the user has pressed OK.
bool CCompanyPropPage::NewPersonNamesAreWhole() {
    // One picker with its key field; person tells whether the name has to be that of a person,
    // which the billing provider's is not when "Organization" is checked.
    struct Typed {
        CPhysicianCombo* picker;
        QLineEdit* recId;
        bool person;
        const char* whose;
    };
    const Typed typed[] = {{m_billing, m_billingRecID, !m_organization->isChecked(), "The billing provider"},
                           {m_rendering, m_renderingRecID, true, "The rendering physician"}};
    for (const Typed& t : typed) {
        const std::string name = t.picker->currentText().toStdString();
        // Nothing to check if the picker is empty, the provider is an organization, the name comes
        // from the library (its key is not 0) or it is already complete.
        if (name.empty() || !t.person || numberIn(t.recId) != 0 || SplitPersonName(name).complete()) continue;
        // The lookup is made for the rendering physician alone, matching SaveLibEntries, which
        // searches for that name before adding it. If the library cannot be read, the answer is
        // false, as the name could not be judged.
        try {
            // A name the library already has is taken as it is.
            if (t.picker == m_rendering && FindLibraryEntryNamed(SharedDatabase(), name)) continue;
        } catch (const qv::DbError& error) {
            ProgramWarning("CompanyPropPage: " + error.description());
            return false;
        }
        ProgramWarning(IncompletePersonNameMessage(t.whose, name));
        t.picker->setFocus();
        return false;
    }
    return true;
}

// Writes the page into the group's row. The library entries are saved first, because the keys they
// receive are part of the row.
void CCompanyPropPage::OnOK() {
    SaveLibEntries();
    try {
        const std::int32_t number = CurrentGroupNumber();
        m_contracts.SetFilter("[ContractID] = ?1", {number});
        if (m_contracts.IsOpen()) m_contracts.Requery();
        else m_contracts.Open();
        // A group without a row gets a new one under its number; otherwise the existing row is
        // changed. Either call must come before the fields are set, and Update ends it.
        if (m_contracts.IsEOF()) {
            m_contracts.AddNew();
            m_contracts.m_ContractID = number;
        } else {
            m_contracts.Edit();
        }
        // The inner handler takes back the half-made change, so that the recordset, which stays
        // open, is not left in the middle of an edit; the outer one then tells the user.
        try {
            SetStringFieldValue(m_contracts, "CompanyName", m_companyName->text().toStdString());
            SetStringFieldValue(m_contracts, "Box33Grp", m_otherID->text().toStdString());
            SetStringFieldValue(m_contracts, "Box33Phone", m_phone->GetText().toStdString());
            SetStringFieldValue(m_contracts, "Box33Pin", m_npi->text().toStdString());
            SetStringFieldValue(m_contracts, "Box33PinQual", m_qualifier->text().toStdString());
            SetContractLongFieldValue(m_contracts, "DfltPhyPrintDate", checked(m_printDate));
            SetContractLongFieldValue(m_contracts, "DfltPhySigOnFile", checked(m_sigOnFile));
            SetContractLongFieldValue(m_contracts, "DfltInsuredSigOnFile", checked(m_insuredSigOnFile));
            SetContractLongFieldValue(m_contracts, "DfltPatientSigOnFile", checked(m_patientSigOnFile));
            SetStringFieldValue(m_contracts, "DfltPatSigDate", m_patSigDate->text().toStdString());
            SetContractLongFieldValue(m_contracts, "DfltPatSigCurrentDate", checked(m_printCurrentDate));
            // The index itself is stored: "No" is the third button and is written as 2, and
            // showRow checks the button again by the same number.
            SetContractLongFieldValue(m_contracts, "DfltAcceptAssignment", checkedIndex(m_acceptAssignment));
            SetContractLongFieldValue(m_contracts, "DfltAnotherPlan", checkedIndex(m_anotherPlan));
            // A provider left empty or not added has key 0, which is stored as no default.
            SetLongFieldValue(m_contracts, "DfltBillingPhyFID", numberIn(m_billingRecID));
            SetLongFieldValue(m_contracts, "DfltRenderingPhyFID", numberIn(m_renderingRecID));
            m_contracts.Update();
        } catch (const qv::DbError&) {
            m_contracts.CancelUpdate();
            throw;
        }
        // The getters answer from the row as written, also when it was just added.
        m_contracts.Requery();
        m_rowLoaded = !m_contracts.IsEOF();
    } catch (const qv::DbError& error) {
        ProgramWarning("CompanyInfo::OnOK: " + error.description());
    }
}

// Checks the button that fits the library entry. If no entry has this key, the choice stays as it
// was.
void CCompanyPropPage::showEntityType(long billingRecId) {
    try {
        if (const auto entry = ReadProviderEntryState(SharedDatabase(), billingRecId)) {
            (entry->organization ? m_organization : m_person)->setChecked(true);
        }
    } catch (const qv::DbError& error) {
        ProgramWarning("CompanyPropPage: entity type: " + error.description());
    }
}

// Builds a notice about the chosen providers whose library entries lack something electronic
// claims need; an empty text means there is nothing to tell. It goes by the keys in the hidden
// fields, so a provider typed but not yet saved is passed over.
std::string CCompanyPropPage::MissingForClaims() const {
    std::string lines;
    try {
        for (auto [recId, whose] : {std::pair{numberIn(m_renderingRecID), "the rendering physician"},
                                    std::pair{numberIn(m_billingRecID), "the billing provider"}}) {
            if (recId == 0) continue;
            const auto entry = ReadProviderEntryState(SharedDatabase(), recId);
            // An entry that is no longer in the library gets no line, just like one that is
            // complete.
            if (!entry || entry->missing.empty()) continue;
            lines += "\n    " + std::string(whose) + " '" + entry->name + "': ";
            // Joins the missing items with " and ": two items named A and B give "A and B", a
            // single one stands alone.
            for (std::size_t i = 0; i < entry->missing.size(); ++i)
                lines += (i == 0 ? "" : " and ") + entry->missing[i];
        }
    } catch (const qv::DbError& error) {
        // A failed read replaces the notice, including lines already gathered, so the caller shows
        // one text either way.
        return "The Physician/Facility Library could not be read: " + error.description();
    }
    if (lines.empty()) return {};
    return "Electronic claims will be refused until these Physician/Facility Library entries are complete:\n" +
           lines + "\n\nEnter what is missing in Libraries, Physician/Facility Library.";
}

// A press on the billing name label with Ctrl held starts the group-wide change. A press without
// Ctrl does nothing but is taken as handled as well; other events go on to the base class.
bool CCompanyPropPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_billingNameLabel && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier) OnDoubleclickedBox33label();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Gives the billing provider now on the page to patients of the current group, after two
// questions, since it cannot be undone. "No" to either ends it. The questions use the group name
// as typed, while the change goes by the current group's number.
void CCompanyPropPage::OnDoubleclickedBox33label() {
    const std::string name = m_companyName->text().toStdString();
    if (!qv::messages().askYesNo("Do you want to use this billing entry for all patients that do not have a billing "
                                 "provider set in the '" + name + "' group?",
                                 ProgramCaption)) {
        return;
    }
    if (!qv::messages().askYesNo("Are you sure?\n\nThis change can not be undone.", ProgramCaption)) return;
    try {
        // The key comes from the page's hidden field, so it may differ from the default stored in
        // the row until OnOK has run.
        SetGroupBillingProvider(SharedDatabase(), CurrentGroupNumber(), numberIn(m_billingRecID));
    } catch (const qv::DbError& error) {
        ProgramWarning("OnDoubleclickedBox33label::" + error.description());
    }
}
