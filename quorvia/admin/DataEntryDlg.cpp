// The "Data Entry - Service Lines" page of the options: how the line grid, its payments and the claim's
// boxes behave.
#include "quorvia/admin/DataEntryDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

namespace {

using V = DataEntryOptionValues;

// One table drives the page: the constructor reads a value for each row from the profile and
// builds a check box for each, so row i, m_values[i] and m_boxes[i] belong together. The units
// limit sits beside the table in its own member, since it is a number and not a 0 or 1. Clicks and
// typing stay in the page until OnKillActive checks and stores the units and OnOK then writes the
// profile and hands the values to the program-wide options through ApplyToGlobals.
constexpr OptionRow ServiceLineRows[] = {
    {1185, "&Additional clicks on a date adds additional dates of service instead of removing them.", "AddingDates", 1,
     &V::AddingDates},
    {1189, "&Pressing the Enter key moves the cursor down on the line item grid instead of across.", "MovingDown", 0,
     &V::MovingDown},
    {1202, "&When changing the number of units, update the charge.", "MultiplyUnits", 1, &V::MultiplyUnits},
    {1287, "A&utomatically enter the charge stored in the code library after entering the CPT Procedure Code",
     "EnterCharge", 1, &V::EnterCharge},
    {1534, "Aut&omatically check the 'Paid' check box if the claim has a zero balance.", "AutoPaid", 0, &V::AutoPaid},
    {1900, "Enter Pai&d Date", "AutoPaidDate", 1, &V::AutoPaidDate},
    {1973, "Enter payments to zero claim if manually checking the 'Paid' check bo&x.", "AutoEnterPaymentsToZeroBalance",
     1, &V::AutoEnterPaymentsToZeroBalance},
    {1535, "Auto&matically check the 'Permanent' check box when the claim is printed or exported.", "AutoPerm", 0,
     &V::AutoPerm},
    {1762, "Automat&ically check the 'Ready for EDI' check box.", "AutoReadyForExport", 1, &V::AutoReadyForExport},
    {1539, "U&se Ctrl-Click to open the Payments box when clicking the Applied Amt cell.", "UseCtrlClickPayment", 0,
     &V::UseCtrlClickPayment},
    {1583, "&Copy previous payment date and reference when moving to next line.", "CopyPaymentValues", 1,
     &V::CopyPaymentValues},
    {1954, "Automatically enter current date", "AutoEnterTransDate", 1, &V::AutoEnterTransDate},
    {1689, "Sav&e payment data with claim templates.", "SavePaymentsWithTemplates", 0, &V::SavePaymentsWithTemplates},
    {1758, "Co&nfirm when deleting line items.", "ConfirmLineDeletes", 1, &V::ConfirmLineDeletes},
    {CDataEntryDlg::kValidateAuths, "Va&lidate authorizations when saving a new claim.  Show notice when",
     "ValidateAuths", 0, &V::ValidateAuths},
    {CDataEntryDlg::kShowWarningIfAuthMissing, "Show warning if the authori&zation entered is not in the library.",
     "ShowWarningIfAuthMissing", 1, &V::ShowWarningIfAuthMissing},
    {1795, "Automatically c&heck the 'Use Insurance Charge Balance on Printed Form' check box for new claims.",
     "AutoUseInsuranceTotals", 0, &V::AutoUseInsuranceTotals},
    {1796, "Confi&rm CMNs when saving the claim.", "ConfirmCMNs", 1, &V::ConfirmCMNs},
    {1971, "Chec&k the 'Ready for EDI Box' when checking the 'Bill Secondary' box.", "SetReadyForEDIOnSecondary", 0,
     &V::SetReadyForEDIOnSecondary},
};

const char* const UnitsKey = "AuthReminderUnits";
constexpr int DefaultUnits = 2;

std::size_t rowIndex(int control) { return OptionIndex(ServiceLineRows, control); }

}  // namespace

// The span points at a table with static storage, so it stays valid without any page.
std::span<const OptionRow> CDataEntryDlg::Rows() { return ServiceLineRows; }

CDataEntryDlg::CDataEntryDlg(QWidget* parent) : QWidget(parent), m_values(ReadOptionRows(ServiceLineRows)) {
    setWindowTitle(QStringLiteral("Data Entry - Service Lines"));
    qv::ui::setControlId(this, IDD);
    m_AuthReminderUnits = GetProfileInt("Defaults", UnitsKey, DefaultUnits);

    auto* layout = new QVBoxLayout(this);
    // Boxes are appended in table order, which the index loops in readBoxes and showValues rely
    // on. The kValidateAuths row must stay in the table, because only its branch creates
    // m_unitsEdit, which showValues and OnKillActive use unchecked.
    for (const OptionRow& row : ServiceLineRows) {
        if (row.control != kValidateAuths) {
            m_boxes.push_back(AddOptionBox(this, layout, row));
            continue;
        }
        // The units edit stands inside the sentence that the box begins.
        auto* line = new QHBoxLayout;
        m_boxes.push_back(AddOptionBox(this, line, row));
        m_unitsEdit = new QLineEdit(this);
        qv::ui::setControlId(m_unitsEdit, kAuthReminderUnits);
        m_unitsEdit->setMaximumWidth(48);
        line->addWidget(m_unitsEdit);
        line->addWidget(new QLabel(QStringLiteral("units are remaining."), this));
        line->addStretch();
        layout->addLayout(line);
        // The signal arrives with the box already in its new state, so the values are read back
        // first and enableAuthWarning then decides from the fresh one. By the time a user can
        // click, the loop has finished and every row has its box.
        connect(m_boxes.back(), &QCheckBox::clicked, this, [this] {
            readBoxes();
            enableAuthWarning();
        });
    }
    layout->addStretch();
    // Runs last because it needs the whole set of boxes and the units edit.
    showValues();
}

// Answers from m_values, not from the box, so a click counts only after readBoxes. An index past
// the end of the values gives 0.
int CDataEntryDlg::Value(int control) const {
    const std::size_t index = rowIndex(control);
    return index < m_values.size() ? m_values[index] : 0;
}

void CDataEntryDlg::readBoxes() {
    for (std::size_t i = 0; i < m_boxes.size(); ++i) m_values[i] = m_boxes[i]->isChecked() ? 1 : 0;
}

// setChecked does not emit clicked, so the handler connected in the constructor stays silent here
// and the warning box has to be enabled or disabled explicitly.
void CDataEntryDlg::showValues() {
    for (std::size_t i = 0; i < m_boxes.size(); ++i) m_boxes[i]->setChecked(m_values[i] != 0);
    m_unitsEdit->setText(QString::number(m_AuthReminderUnits));
    enableAuthWarning();
}

void CDataEntryDlg::enableAuthWarning() {
    // The warning only matters while authorizations are validated; its value is kept either way.
    m_boxes[rowIndex(kShowWarningIfAuthMissing)]->setEnabled(Value(kValidateAuths) != 0);
}

bool CDataEntryDlg::OnKillActive() {
    const std::string typed = m_unitsEdit->text().trimmed().toStdString();
    int units = -1;
    // from_chars takes no plus sign and stops at the first character that does not fit, so the end
    // pointer must reach the end of the text: "12a" parses as 12 but is refused. "1000" and "-1"
    // parse and fail the range test below, while a number too large for int sets the error and
    // gets the first message.
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), units);
    const char* problem = nullptr;
    if (typed.empty() || error != std::errc() || end != typed.data() + typed.size()) {
        problem = "Please enter an integer.";
    } else if (units < 0 || units > kMaxUnits) {
        problem = "Please enter an integer between 0 and 999.";
    }
    if (problem) {
        qv::messages().inform(problem, "Quorvia", qv::MessageIcon::Warning);
        m_unitsEdit->setFocus();
        m_unitsEdit->selectAll();
        return false;
    }
    // Stored only once the text has passed, so a refused entry leaves the earlier number in place.
    m_AuthReminderUnits = units;
    return true;
}

// The units come from the member and not from the edit, so text that OnKillActive has not accepted
// is not saved.
void CDataEntryDlg::OnOK() {
    readBoxes();
    WriteOptionRows(ServiceLineRows, m_values);
    WriteProfileInt("Defaults", UnitsKey, m_AuthReminderUnits);
    ApplyToGlobals();
}

void CDataEntryDlg::ApplyToGlobals() const {
    // Starts from the current options because the struct also holds values that belong to other
    // pages, such as AutoFill; starting from an empty one would reset them.
    DataEntryOptionValues values = DataEntryOptions::Current();
    CopyOptionRows(ServiceLineRows, m_values, values);
    // A value written into the profile by hand is kept within what the page accepts.
    values.AuthReminderUnits = std::clamp(m_AuthReminderUnits, 0, kMaxUnits);
    // Only this copy is clamped: a profile value of 5000 reaches the program as 999, while the
    // member and the edit still hold 5000 until the user corrects it.
    DataEntryOptions::Set(values);
}

// Read from the profile on each call and kept apart from the page's rows, so OnOK does not write
// it.
std::string GetMedicaidMark() { return GetProfileString("Defaults", "MedicaidMark", "X"); }
