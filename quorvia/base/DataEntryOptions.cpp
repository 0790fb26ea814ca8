// The program-wide data-entry options, read from the profile and held while the program runs.
#include "quorvia/base/DataEntryOptions.h"

#include "quorvia/base/Profile.h"

#include <algorithm>

namespace DataEntryOptions {

namespace {

// Keeps one set of option values in memory and answers readers from it without going back to the
// profile. LoadFromProfile fills it through FromProfile, which walks the Keys table for the yes/no
// options and reads the one integer option separately. Set replaces the whole set, while the two
// single setters change one member. None of them writes to the profile, so a later LoadFromProfile
// overwrites such a change with what is stored.
DataEntryOptionValues current;

// The pointer to member lets one loop fill every bool option; an int such as AuthReminderUnits
// does not fit this type.
struct Key {
    const char* name;
    bool DataEntryOptionValues::*member;
};
// A yes/no option needs its row here to be loaded: without one, FromProfile leaves the member at
// its initializer.
constexpr Key Keys[] = {
    {"AddingDates", &DataEntryOptionValues::AddingDates},
    {"MovingDown", &DataEntryOptionValues::MovingDown},
    {"MultiplyUnits", &DataEntryOptionValues::MultiplyUnits},
    {"EnterCharge", &DataEntryOptionValues::EnterCharge},
    {"AutoPaid", &DataEntryOptionValues::AutoPaid},
    {"AutoPaidDate", &DataEntryOptionValues::AutoPaidDate},
    {"AutoEnterPaymentsToZeroBalance", &DataEntryOptionValues::AutoEnterPaymentsToZeroBalance},
    {"AutoPerm", &DataEntryOptionValues::AutoPerm},
    {"AutoReadyForExport", &DataEntryOptionValues::AutoReadyForExport},
    {"UseCtrlClickPayment", &DataEntryOptionValues::UseCtrlClickPayment},
    {"CopyPaymentValues", &DataEntryOptionValues::CopyPaymentValues},
    {"AutoEnterTransDate", &DataEntryOptionValues::AutoEnterTransDate},
    {"SavePaymentsWithTemplates", &DataEntryOptionValues::SavePaymentsWithTemplates},
    {"ConfirmLineDeletes", &DataEntryOptionValues::ConfirmLineDeletes},
    {"ValidateAuths", &DataEntryOptionValues::ValidateAuths},
    {"ShowWarningIfAuthMissing", &DataEntryOptionValues::ShowWarningIfAuthMissing},
    {"AutoUseInsuranceTotals", &DataEntryOptionValues::AutoUseInsuranceTotals},
    {"ConfirmCMNs", &DataEntryOptionValues::ConfirmCMNs},
    {"SetReadyForEDIOnSecondary", &DataEntryOptionValues::SetReadyForEDIOnSecondary},
    {"AutoFill", &DataEntryOptionValues::AutoFill},
    {"UseSameCodesAllGroups", &DataEntryOptionValues::UseSameCodesAllGroups},
    {"ShowTotalsOnTab", &DataEntryOptionValues::ShowTotalsOnTab},
    {"AutoPatAcct", &DataEntryOptionValues::AutoPatAcct},
    {"HideChargesWord", &DataEntryOptionValues::HideChargesWord},
    {"WarnForFutureDates", &DataEntryOptionValues::WarnForFutureDates},
    {"CheckForDupPatients", &DataEntryOptionValues::CheckForDupPatients},
};

}  // namespace

// Refers to the live holder, so a caller that keeps the reference sees later changes; copy it for
// a snapshot.
const DataEntryOptionValues& Current() { return current; }
void Set(const DataEntryOptionValues& values) { current = values; }

DataEntryOptionValues FromProfile() {
    const DataEntryOptionValues defaults;
    DataEntryOptionValues values;
    for (const Key& key : Keys) {
        // Any nonzero stored number turns the option on, so 2 reads as true.
        values.*key.member = GetProfileInt("Defaults", key.name, defaults.*key.member ? 1 : 0) != 0;
    }
    values.AuthReminderUnits = std::clamp(GetProfileInt("Defaults", "AuthReminderUnits", defaults.AuthReminderUnits), 0, 999);
    return values;
}

void LoadFromProfile() { Set(FromProfile()); }

bool WarnForFutureDates() { return current.WarnForFutureDates; }
void SetWarnForFutureDates(bool on) { current.WarnForFutureDates = on; }

bool AutoFill() { return current.AutoFill; }
void SetAutoFill(bool on) { current.AutoFill = on; }

}  // namespace DataEntryOptions
