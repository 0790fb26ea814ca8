// The program-wide data-entry options that the shared edit controls read while the user types.
// Start-up and the Options sheet copy them from the profile (section "Defaults"); both start on.
#pragma once

namespace DataEntryOptions {

// "WarnForFutureDates": CDateEdit warns about a date later than now only while this is on.
bool WarnForFutureDates();
void SetWarnForFutureDates(bool on);

// "AutoFill": CAutoFillEdit completes typed text from its list only while this is on.
bool AutoFill();
void SetAutoFill(bool on);

}  // namespace DataEntryOptions
