// The analyzer's utilities: the X12 tokenizer over the input bytes, the X12 code lists, and
// the small value and text helpers the whole analyzer shares.
//
// Texts handled here are single-byte Windows-1252, as X12 files and the reports are: a byte is
// one character. Trimming removes blanks (code 32) only. Every index is checked: nothing here
// reads outside its data, and lengths and counts are not limited to 16 bits.
#pragma once

#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace modUtilities {

// The whole input file, byte 0 first.
using Bytes = std::string;

// ---------------------------------------------------------------------------------------------
// Tokenizer

// The next segment from the read position: bytes up to the segment terminator, with carriage
// returns and line feeds dropped (the terminator test comes first, so 10 or 13 may be the
// terminator), trimmed. The position moves past the terminator, or to two past the last byte
// when none follows. The empty text means the end of the data (also for a blank segment or
// two terminators in a row); a position already past the end stays where it is.
std::string GetSegmentFromArray(const Bytes& bytes, std::size_t& position, char terminator);

// Splits the text at the separator into its pieces: slots 0 to count-1 hold the pieces, slot
// count exists and is empty, and count (1 plus the separators) is returned. Blanks after a
// separator are dropped, blanks before one stay, and the last piece loses its trailing blanks.
std::size_t GetElementArray(const std::string& segment, char separator, std::vector<std::string>& elements);
std::size_t GetComponentArray(const std::string& element, char separator, std::vector<std::string>& components);

// The element at the index, or the default when the index is at or past the count or the
// element is empty.
std::optional<std::string> GetElement(const std::vector<std::string>& elements, std::size_t index,
                                      std::optional<std::string> defaultValue);

// The bytes start to start+length-1 as text; the empty text when the run does not lie wholly
// inside the data or the length is 0.
std::string GetStringFromBytes(const Bytes& bytes, std::size_t length, std::size_t start);
// The same run for display: a line feed becomes carriage return and line feed, and the
// end-of-file mark (26) is dropped.
std::string GetTextFromBytes(const Bytes& bytes, std::size_t length, std::size_t start);

// Removes every carriage return that is directly followed by a line feed, together with that
// line feed. A lone carriage return or line feed stays.
void RemoveCRLFFromChars(Bytes& bytes);

// 1 plus the number of times the delimiter occurs (found again from one past each hit);
// 1 for the empty text and for an empty delimiter.
std::int32_t CountDelimitedWords(std::string_view text, std::string_view delimiter);
// The trimmed text up to the first delimiter (blanks just before it stay); rest receives what
// follows the delimiter's first character, trimmed. Without a delimiter: the whole trimmed
// text, and an empty rest.
std::string GetFirstWord(std::string_view text, std::string& rest, std::string_view delimiter);

// The same splitting without copies, for the analysis: views into `text`, which must outlive
// them. Returns the count; `pieces` receives count+1 slots, the last empty.
std::size_t SplitPieces(std::string_view text, char separator, std::vector<std::string_view>& pieces);

// Advises the buffer a file is about to be read into whole, not yet touched, to be backed by huge
// pages where the system offers them (a fault for each 4 KiB page cost more than reading the file):
// a buffer of 32 MiB and more, from its first 2 MiB boundary to the last one a few megabytes before
// its end. A SegmentReader that gives the bytes back (ReleasePassed) gives those back whole.
void AdviseHugePages(const char* data, std::size_t size);

// Reads segments one after the other without copying them when no line break lies inside.
class SegmentReader {
public:
    SegmentReader(const Bytes& bytes, std::size_t position) : bytes_(&bytes), position_(position) {}
    // The next segment as GetSegmentFromArray reads it; valid until the next call.
    std::string_view Next(char terminator);
    std::size_t Position() const { return position_; }
    // From here on nothing reads again the bytes this reader passes (they are the reader's own):
    // their memory, more than a few hundred kilobytes behind the reader, goes back to the system
    // as it reads on, and those bytes read as zeros afterwards. A remittance is read whole into
    // memory first; this keeps a large one from being held twice, as text and as what was read
    // from it.
    void ReleasePassed(Bytes& bytes);

private:
    void releaseBehind(std::size_t segmentStart);

    const Bytes* bytes_;
    std::size_t position_;
    std::string scratch_;
    Bytes* released_ = nullptr;    // set by ReleasePassed
    std::size_t releasedUpTo_ = 0;  // the bytes before it are given back
    std::size_t nextRelease_ = 0;   // the position at which the reader next looks behind
};

// An element read by position past the end of its segment: the run-time error that ends an
// analysis through its handler.
class SubscriptError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The element array of one segment, over views into the segment's text.
class ElementArray {
public:
    // Splits the segment; the segment's text must outlive the array's use.
    void Split(std::string_view segment, char separator);

    // The upper bound: the number of pieces, the segment identifier included.
    std::size_t Count() const { return count_; }
    std::string_view Id() const { return slots_[0]; }
    // By position: the slot at the index, the empty slot at the count included; SubscriptError
    // past it.
    std::string_view At(std::size_t index) const;
    // Through GetElement with the empty text as default: never fails.
    std::string_view Get(std::size_t index) const { return index < count_ ? slots_[index] : std::string_view(); }
    // Present and not empty.
    bool Has(std::size_t index) const { return index < count_ && !slots_[index].empty(); }
    const std::vector<std::string_view>& Slots() const { return slots_; }

private:
    std::vector<std::string_view> slots_{std::string_view()};
    std::size_t count_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Code lists

// The text of an X12 code in the list of the data element ("1033", "1034", "1322", "355", "615",
// "673", "678", "679"). An unknown code gives "Unknown Code: " + code for "1033", the code and
// " -Unknown Code" for "1034", and no value at all for the other lists; an element without a
// list gives the code itself. Codes and element ids are compared exactly.
std::optional<std::string> LookupCode(std::string_view code, std::string_view elementId);
// The text of a claim adjustment group code (list "1033"); nullopt for a code the list lacks.
std::optional<std::string_view> AdjustmentGroupText(std::string_view code);

// The claim adjustment reason codes of list "1034" in list order, each with its description
// apart (the text LookupCode gives without its leading code and separator).
struct ReasonCode {
    std::string_view code;
    std::string_view description;
};
const std::vector<ReasonCode>& AdjustmentReasonCodes();
// The description of a claim adjustment reason code, as AdjustmentReasonCodes gives it; nullopt
// for a code the list lacks.
std::optional<std::string_view> AdjustmentReasonDescription(std::string_view code);

// The text of a provider adjustment reason code (X12 element 426), or nullopt.
std::optional<std::string_view> ProviderAdjustmentReasonText(std::string_view code);

// ---------------------------------------------------------------------------------------------
// Value formatting and text helpers

// Room for a date in its display form, for the report's many dates.
struct DateText {
    char bytes[10] = {};
    std::size_t size = 0;
    std::string_view view() const { return {bytes, size}; }
};

// CCYYMMDD -> MM/DD/CCYY, taken by position without validation; "" for "".
std::string FormatCCYYMMDDDate(std::string_view text);
// The same into `room`, allocating nothing; the view is into `room`.
std::string_view FormatCCYYMMDDDate(std::string_view text, DateText& room);
// CCYYMMDD-CCYYMMDD -> the first date for which = 1, else the second; "" for "".
std::string FormatCCYYMMDDDateRange(std::string_view text, std::int32_t which);
// YYMMDD -> MM/DD/YY; "" for "".
std::string FormatYYMMDDDate(std::string_view text);
// The amount in the fixed US currency form ("$1,234.50", "($5.00)"); "" for "". A text that
// is not a number is shown as "modUtilities: FormatCurrency: " and its description, and
// gives "".
std::string FormatCurrency(std::string_view amountText);
// The same into `room`, allocating nothing; the view is into `room`.
std::string_view FormatCurrency(std::string_view amountText, qv::locale::CurrencyText& room);
// The same without a word: nullopt for a text that is not a number, for a caller that names the
// fault itself (an unreadable amount sets its claim aside, named in the report).
std::optional<std::string_view> FormatCurrencyIfAmount(std::string_view amountText, qv::locale::CurrencyText& room);

// A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; "" when none could be made.
std::string NewGUIDString();
// True when an ordinary file of that path exists (a folder or a missing path gives false).
bool FileExists(const std::string& path);
// Word n (from 1; 1 or less gives the first) of a text split at the delimiter's first
// character, trimmed; "" past the last word.
std::string GetDelimitedWord(std::string_view text, std::int32_t wordNumber, std::string_view delimiter);
// The text without every occurrence of the one character `remove`; a longer or empty
// `remove` drops nothing.
std::string StripChars(std::string_view text, std::string_view remove);
// Every occurrence of `find` replaced, the replacement never searched again; letter case is
// ignored (ASCII) unless caseSensitive. An empty `find` leaves the text unchanged.
std::string ReplaceString(std::string_view text, std::string_view find, std::string_view replacement,
                          bool caseSensitive);

// The null value of the null-aware helpers.
struct Null {
    bool operator==(const Null&) const = default;
};
// A value that may be empty (never set), null, a number, a date or a text.
using Variant = std::variant<std::monostate, Null, double, qv::DateValue, std::string>;
// The value's text: "" for empty and null, a number without trailing zeros ("3", "2.5"),
// a date as the short US date.
std::string VariantText(const Variant& value);
// The smaller of two values (the second when equal), a null one ignored; null when both are.
// Numbers and dates compare by value, texts exactly; a number and a numeric text as numbers.
Variant MinOfTwo(const Variant& first, const Variant& second);
// Null when the value's text is empty, else the value unchanged.
Variant NullIfZLS(const Variant& value);
// The number 0 when the value's text is empty, else the value unchanged.
Variant ZeroIfZLS(const Variant& value);

// ---------------------------------------------------------------------------------------------
// Format detection

// What the chooser of file formats answers for a file that begins neither "ISA" nor "AA0":
// one of the format names, or "" when closed without a choice. The windowed program installs
// one; without it such a file has no format.
using FileFormatChooser = std::function<std::string(const std::string& path)>;
void SetFileFormatChooser(FileFormatChooser chooser);

// The format of the file: "ANSI" (first line begins "ISA"), "NSF" ("AA0"), "Notepad" for a
// missing file (after the message "The filename" ... "does not exist.  Please try again."), for
// a report of an earlier analysis (a path ending "analyzed.txt") and after an error; otherwise
// the chooser's answer, "" when there is no answer.
std::string GetFileFormat(const std::string& path);

}  // namespace modUtilities
