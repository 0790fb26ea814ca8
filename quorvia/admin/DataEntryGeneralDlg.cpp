// The "Data Entry - General" page of the options: typing aids, patient entry and start-up and shut-down
// reminders.
#include "quorvia/admin/DataEntryGeneralDlg.h"

#include "platform/ui/ControlId.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

using V = DataEntryOptionValues;

// The page is built entirely from this table: the constructor reads a value and adds a check box
// for each row in the same order, and OnOK reads the boxes back by index, writes the profile and
// updates the program-wide options. Rows without a member pointer, such as 1804 and 1880, name no
// field in those options.
constexpr OptionRow GeneralRows[] = {
    {1188, "&Automatically complete the fields as you type (Only works on selected fields)", "AutoFill", 1, &V::AutoFill},
    // The accounting transfer program reads the same key.
    {1391, "&Use the same code libraries for all groups.", "UseSameCodesAllGroups", 1, &V::UseSameCodesAllGroups},
    {1446, "&Show the balance due on charges tab and the claim archive list.", "ShowTotalsOnTab", 1, &V::ShowTotalsOnTab},
    {1516, "Aut&omatically enter a patient account number.", "AutoPatAcct", 0, &V::AutoPatAcct},
    {1804, "&Check for claim followup dates that are due when opening program.", "ShowFollowupReport", 1},
    {CDataEntryGeneralDlg::kBackupReminder, "S&how backup reminder when closing program.", "LastBackupDontAsk", 0,
     nullptr, true},
    {1880, "Ch&eck for recurring claims that are due when opening program.", "CheckForRecurringOnStartup", 1},
    {1906, "H&ide the word 'Charges' on the charges tab.", "HideChargesWord", 0, &V::HideChargesWord},
    {1916, "Sho&w warning if entering a future date.", "WarnForFutureDates", 1, &V::WarnForFutureDates},
    {1917, "Chec&k for an existing patient record when entering a new patient (searches by first and last name).",
     "CheckForDupPatients", 0, &V::CheckForDupPatients},
};

}  // namespace

std::span<const OptionRow> CDataEntryGeneralDlg::Rows() { return GeneralRows; }

CDataEntryGeneralDlg::CDataEntryGeneralDlg(QWidget* parent) : QWidget(parent), m_values(ReadOptionRows(GeneralRows)) {
    setWindowTitle(QStringLiteral("Data Entry - General"));
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < std::size(GeneralRows); ++i) {
        // The box is pushed before its value is set, so back() is the box of row i.
        m_boxes.push_back(AddOptionBox(this, layout, GeneralRows[i]));
        m_boxes.back()->setChecked(m_values[i] != 0);
    }
    layout->addStretch();
}

// The boxes are read only here, so clicks do not change m_values before OK. Nothing is validated,
// as a check box can only give 0 or 1.
void CDataEntryGeneralDlg::OnOK() {
    for (std::size_t i = 0; i < m_boxes.size(); ++i) m_values[i] = m_boxes[i]->isChecked() ? 1 : 0;
    WriteOptionRows(GeneralRows, m_values);
    ApplyToGlobals();
}

void CDataEntryGeneralDlg::ApplyToGlobals() const {
    // Taking the current options first keeps the fields of the service-line page, for instance
    // AuthReminderUnits, when this page stores its own.
    DataEntryOptionValues values = DataEntryOptions::Current();
    CopyOptionRows(GeneralRows, m_values, values);
    DataEntryOptions::Set(values);
}
