// Small text pieces the 837 builders share: printf-style cuts and pads counted in bytes, "%g"
// without the locale, and the money and date forms of claim files.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <optional>
#include <string>
#include <string_view>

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
bool contains(std::string_view text, std::string_view part);

}  // namespace x837
