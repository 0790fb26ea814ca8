// Program-wide helpers that clean, reformat and split the texts of dates, money, names,
// addresses and identifiers for the screens, the claim export, the printed forms and the upgrade.
// Texts are single-byte; "letters" are A-Z and "digits" 0-9. None of these functions throws
// for bad input: it gives empty text or the input unchanged, as each one says.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The strip-characters switch, initially on (1). The claim export sets it to the receiver's
// StripChars value before it writes a file; StripCharacters and SplitFullName read it.
void SetStripCharsSwitch(int value);
int GetStripCharsSwitch();

// 6 or 8 bare digits get slashes: "010203" -> "01/02/03", "01022003" -> "01/02/2003".
// Anything else (other lengths, any non-digit) comes back unchanged. No date validation.
std::string FormatDateDigits(std::string_view text);
// "1/2/2003" -> "20030102" (a slashed text that is not a date gives eight spaces);
// an 8-character text CCYYMMDD -> "MM/DD/CCYY" unvalidated; anything else -> "".
std::string ConvertDateD8(std::string_view text);
// The one reader of a date a user types, in every date field: bare 6 or 8 digits (MMDDYY,
// MMDDYYYY) or the user's form (M/D/YY, MM/DD/YYYY, also with '-' or '.', and YYYY-MM-DD).
// nullopt when it is not a date.
std::optional<qv::DateValue> ReadTypedDate(std::string_view text);
// What a date field says when ReadTypedDate cannot read its text: the field's name ("Until
// date") and the forms it takes.
std::string TypedDateRefusal(std::string_view field);
// A typed date as ReadTypedDate reads it, as the user's short date; "" when it is not a date.
std::string NormalizeDateText(std::string_view text);

// The text without the characters of set when the switch is on or force is true;
// otherwise the text unchanged.
std::string StripCharacters(std::string_view text, std::string_view set, bool force);
// Digits, '.' and '-' in order, with "-" in front when the text began with '(':
// "($1,234.50)" -> "-1234.50". The result may be malformed ("1-2").
std::string KeepNumericText(std::string_view text);
std::string KeepDigits(std::string_view text);
// Trimmed, upper-cased, letters only.
std::string KeepLetters(std::string_view text);

// The cleaned number (KeepNumericText) in the user's currency format; "" when it is not a number.
std::string FormatMoneyText(std::string_view text);
// The amount in the user's currency format; "" for a null value.
std::string FormatCurrencyValue(std::optional<qv::Currency> value);
// The value printed with six decimals, then in the user's currency format; "" for a value
// too large for the format (more than 28 characters) and for NaN or infinity.
std::string FormatDoubleAsCurrency(double value);

// Splits an amount for the dollar and cent boxes of printed forms. The amount is first
// rounded half away from zero to whole cents, so the rounding can carry into the whole
// units (12.9960 gives 13 and 0). whole is truncated toward zero and carries the sign;
// cents are always 0 to 99. Returns true when the rounded amount is negative: the only
// sign an amount between -1.00 and 0 has (-0.50 gives whole 0, cents 50 and true).
bool SplitAmount(qv::Currency value, std::int64_t& whole, int& cents);

// Upper-cased; A-Z, space, '-' and '_' kept, every other character becomes one space; trimmed.
std::string CleanNameText(std::string_view text);
// As CleanNameText, also keeping the apostrophe.
std::string CleanLastNameText(std::string_view text);
// Upper-cased; A-Z and 0-9 kept, every other character becomes one space; trimmed.
std::string CleanAlphaNumText(std::string_view text);
// Upper-cased; A-Z, 0-9, space, '-' and '_' kept, every other character becomes one space; trimmed.
std::string CleanAddressText(std::string_view text);

// Two entry names of a library (a payer's, a receiver's) are one entry when a clerk reads them as
// one in a list: letter case and the blanks around them aside.
bool SameLibraryName(std::string_view a, std::string_view b);

// A double-quoted text literal (inner '"' turned into '\'') or the keyword Null for "".
// For messages and logs only: SQL in this code base is always built with bound
// parameters, and this text must never be put into a statement.
std::string SqlTextLiteral(std::string_view text);

// Takes a name-and-address block apart at its line breaks: with 3 lines or more the first
// two are line1 and line2, a third of 4 or more is line3, and the last gives city, state
// and ZIP; with fewer lines line1 is the whole trimmed text. Line breaks are "\r\n", "\n"
// or "\r" (or '~'); double quotes become single quotes. False only when the text is made
// of nothing but '~' and line breaks between them (line1 then keeps the trimmed text).
bool SplitAddressBlock(std::string_view text, std::string& line1, std::string& line2, std::string& line3,
                       std::string& city, std::string& state, std::string& zip);
// "Springfield, IL 62704-1234" or "Springfield IL 62704" -> city, state, ZIP; a one-word text
// or a rest after the comma shorter than 7 characters leaves the parts it cannot find empty.
// The state is upper-cased; the city keeps its case. Always true.
bool SplitCityStateZip(std::string_view text, std::string& city, std::string& state, std::string& zip);
// A person as SplitPersonName splits a typed name, each part cleaned with CleanNameText and the
// middle name cut to its initial: "John A. Smith" and "Smith, John A" -> first JOHN, middle A,
// last SMITH, entity type "1" (person); a single word is the last name;
// "2*Acme Lab" -> last "ACME LAB" (cleaned only with the strip switch on), entity type "2"
// (organisation). An empty text leaves all four empty. Always true.
bool SplitFullName(std::string_view text, std::string& first, std::string& last, std::string& middle,
                   std::string& entityType);
