// Conversions between the text of qbXML elements and the library's typed values (money, Single,
// dates, Booleans), locale-free: the point is always "." and dates are always year-month-day.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ModConvertDtypes {

// The empty date (day 0 of the date serial numbers, 30 December 1899 at midnight); qbXML writes it "None".
// Shown to hosts: the request builder's date arguments default to it.
PLIMBEX_API qv::DateValue NullDate();
bool IsNullDate(const qv::DateValue& d);

// Text to value. A text that is not a number raises ComError 13 (type mismatch), a number
// beyond the result's range ComError 6 (overflow).
float StrToSng(std::string_view text);
qv::Currency StrToCur(std::string_view text);
float PctToSng(std::string_view text);
// "None" and the empty text give NullDate(); "yyyy-mm-dd" and "yyyy-mm-ddThh:mm:ss..." (anything
// after the seconds, such as a zone offset, ignored); otherwise the user's date form; else error 13.
qv::DateValue StrToDate(std::string_view text);

// Value to text.
std::string DateToStr(const qv::DateValue& d);
// With the time of day ("2005-03-07T14:05:09") from qbXML 2.0 on, the date alone below.
std::string DateTimeToStr(const qv::DateValue& d);
std::string CurToStr4(qv::Currency value);        // "0000012.5000"
std::string SngToStr5(float value);               // "0000002.00000"
std::string SngToQuantity(float value);           // as SngToStr5
std::string CurToDisplay(qv::Currency value);     // "1,234.50"
std::string CurToAmount(qv::Currency value);      // amount + 0.001, to the even cent: "2.13"
std::string BoolToStr(bool value);                // "1" / "0"

// The text-to-Boolean and text-to-Integer rules the readers use: "true"/"false" in any case,
// or a number (non-zero is true); Integer rounds half to even and must fit 16 bits.
// Errors 13 and 6 as above.
bool StrToBool(std::string_view text);
std::int16_t StrToInt16(std::string_view text);

}  // namespace ModConvertDtypes
