// The program-wide data-entry options: one holder that the edit controls, the pages, the claim
// entry and the export read while the program runs. Start-up and the Options sheet copy them from
// the profile (section "Defaults"); until then they hold the defaults.
#pragma once

struct DataEntryOptionValues {
    // Service lines.
    bool AddingDates = true;
    bool MovingDown = false;
    bool MultiplyUnits = true;
    bool EnterCharge = true;
    bool AutoPaid = false;
    bool AutoPaidDate = true;
    bool AutoEnterPaymentsToZeroBalance = true;
    bool AutoPerm = false;
    bool AutoReadyForExport = true;
    bool UseCtrlClickPayment = false;
    bool CopyPaymentValues = true;
    bool AutoEnterTransDate = true;
    bool SavePaymentsWithTemplates = false;
    bool ConfirmLineDeletes = true;
    bool ValidateAuths = false;
    int AuthReminderUnits = 2;
    bool ShowWarningIfAuthMissing = true;
    bool AutoUseInsuranceTotals = false;
    bool ConfirmCMNs = true;
    bool SetReadyForEDIOnSecondary = false;
    // General.
    bool AutoFill = true;
    bool UseSameCodesAllGroups = true;
    bool ShowTotalsOnTab = true;
    bool AutoPatAcct = false;
    bool HideChargesWord = false;
    bool WarnForFutureDates = true;
    bool CheckForDupPatients = false;
};

namespace DataEntryOptions {

// The values in force. Read and replaced on the user-interface thread.
const DataEntryOptionValues& Current();
void Set(const DataEntryOptionValues& values);
// Every value from its profile key, a missing key giving its default; AuthReminderUnits is kept
// within 0 to 999.
DataEntryOptionValues FromProfile();
// Set(FromProfile()).
void LoadFromProfile();

// "WarnForFutureDates": CDateEdit warns about a date later than now only while this is on.
bool WarnForFutureDates();
void SetWarnForFutureDates(bool on);

// "AutoFill": CAutoFillEdit completes typed text from its list only while this is on.
bool AutoFill();
void SetAutoFill(bool on);

}  // namespace DataEntryOptions
