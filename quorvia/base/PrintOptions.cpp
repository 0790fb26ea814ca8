// The workstation's default print options, read from the profile at each call.
#include "quorvia/base/PrintOptions.h"

#include "quorvia/base/Profile.h"

namespace PrintOptions {

// Each getter makes its own profile read and keeps nothing, so a changed setting shows at the next
// call. The default stands in when the value is missing or stored as the other type; otherwise the
// caller gets the stored text or number unchanged.
std::string GetDateOfServiceFormat() { return GetProfileString("Defaults", "DateOfServiceFormat", "MMDDYYYY"); }
std::string GetDateFormat() { return GetProfileString("Defaults", "DateFormat", "MMDDYYYY"); }
std::string GetCurrencyFormat() { return GetProfileString("Defaults", "CurrencyFormat", "DD CC"); }
int GetBlankAllZeroAmounts() { return GetProfileInt("Defaults", "BlankAllZeroAmounts", 0); }
int GetBlankBox30() { return GetProfileInt("Defaults", "BlankBox30", 0); }
int GetBlankZeroAmounts() { return GetProfileInt("Defaults", "BlankZeroAmounts", 0); }
int GetBottomPhone() { return GetProfileInt("Defaults", "BottomPhone", 0); }
int GetPrintHCFAForm() { return GetProfileInt("Defaults", "PrintHCFAForm", 0); }

}  // namespace PrintOptions
