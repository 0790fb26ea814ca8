// Small text pieces the 837 builders share: printf-style cuts and pads counted in bytes, "%g"
// without the locale, and the money and date forms of claim files.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "quorvia/edi/x837/X837Data.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace x837 {

// "%.Ns": at most n bytes.
std::string cut(std::string_view text, std::size_t n);
// "%-N.Ns": exactly n bytes, padded on the right with spaces.
std::string pad(std::string_view text, std::size_t n);
// "%0Nd"
std::string zeroPad(long value, int width);
// "%g" (six significant digits), always with a '.' whatever the process locale.
std::string general(double value);
// The short amount text ("75", "75.5", ".25"; a null amount "0").
std::string money(const std::optional<qv::Currency>& amount);
// CCYYMMDD, empty for no date.
std::string ccyymmdd(const std::optional<qv::DateValue>& date);
// A date typed in the user's form as CCYYMMDD; a text that is no date comes back unchanged.
std::string dateTextToD8(const std::string& text);
std::string trimRight(std::string_view text);
std::string trim(std::string_view text);
// The index-th (from 0) field between '*'s; empty when there is none.
std::string starField(std::string_view text, int index);
int starFieldCount(std::string_view text);
// The text between the first occurrence of start and the next end after it; empty when either
// is missing.
std::string delimitedField(std::string_view text, std::string_view start, std::string_view end);
bool startsWith(std::string_view text, std::string_view prefix);
// A national drug code in the guide's 11-digit 5-4-2 form: the three parts of a code typed with
// separators ("4928-421-5") are zero-padded to 5, 4 and 2 digits; a code of digits alone keeps
// them. A code holding letters, or parts too long for the form, comes back as typed.
std::string ndc11(std::string_view code);
// The codes of a text that lists several ("01*04", "01, 04", "01 04").
std::vector<std::string> splitCodes(std::string_view text);
// The HHMM of a time typed as the hour alone ("8", "08": eight o'clock), as hours and minutes
// ("0830", "830", "8:30"); nullopt for a text that is no time of day.
std::optional<std::string> admissionTime(std::string_view typed);
// Runs of blanks made one, none at either end.
std::string squeezeBlanks(std::string_view text);

// The X12 basic and extended character set. A Windows-1252 byte is appended as itself when it is
// in the set, as its plain letter(s) when it is a letter with an accent or other mark ("\xC9" E,
// "\xDF" ss), as its plain form when it is a typographic quote, dash or no-break space, and not at
// all otherwise: a claim file never carries a byte a payer's translator cannot read.
inline void appendX12Character(std::string& out, char byte);
// The whole text through appendX12Character.
std::string x12Characters(std::string_view text);
bool contains(std::string_view text, std::string_view part);

namespace detail {
// Per byte: up to two replacement characters, '\0' for none.
struct X12Replacement {
    char first = 0;
    char second = 0;
};
extern const std::array<X12Replacement, 256> X12Table;
}  // namespace detail

inline void appendX12Character(std::string& out, char byte) {
    const detail::X12Replacement& r = detail::X12Table[static_cast<unsigned char>(byte)];
    if (r.first == 0) return;
    out += r.first;
    if (r.second != 0) out += r.second;
}

// A line billing a drug: its procedure code carries the "N4:" qualifier of a national drug code.
inline bool isDrugLine(const X837Row& line) { return startsWith(line.text("CPT"), "N4:"); }

// The amounts the claim and line builders compare with.
inline const qv::Currency Zero;
inline const qv::Currency MinusOne = qv::Currency::fromRaw(-10000);

}  // namespace x837
