// The workstation's default print options (profile section "Defaults"), read afresh at each call:
// new patient records copy them into their own print-option columns. The options page (dialog
// 170) shows and stores them; these getters need no window.
#pragma once

#include <string>

namespace PrintOptions {

std::string GetDateOfServiceFormat();   // "DateOfServiceFormat", default "MMDDYYYY"
std::string GetDateFormat();            // "DateFormat", default "MMDDYYYY"
std::string GetCurrencyFormat();        // "CurrencyFormat", default "DD CC"
int GetBlankAllZeroAmounts();           // "BlankAllZeroAmounts", default 0
int GetBlankBox30();                    // "BlankBox30", default 0
int GetBlankZeroAmounts();              // "BlankZeroAmounts", default 0
int GetBottomPhone();                   // "BottomPhone", default 0
int GetPrintHCFAForm();                 // "PrintHCFAForm", default 0

}  // namespace PrintOptions
