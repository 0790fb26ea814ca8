// How the claim page turns stored values into cell texts and back: dates and money in the user's
// form, and the other-fields columns with their table columns.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace claims {

// A cell or edit whose text cannot be stored in its column (a hand-edited database, a pasted value).
class CellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string DateText(const std::optional<qv::DateValue>& date);       // "1/2/2003", "" for none
std::string DateTimeText(const std::optional<qv::DateValue>& value);  // with the time when it has one
std::string MoneyText(qv::Currency amount);                           // "$1,234.50"
long LeadingDecimal(std::string_view text);

// The text trimmed of trailing blanks.
std::string TrimRight(std::string_view text);
// The characters of a UTF-8 text, as a column's length counts them.
std::size_t CharacterCount(std::string_view text);

// An empty (trimmed) text is nullopt; the date as ReadTypedDate reads it (or the day of a date with
// its time) otherwise; CellError when it is no date.
std::optional<qv::DateValue> CellDate(std::string_view text, std::string_view what);
// Money in the user's form; an empty text is 0 (or nullopt with emptyIsNull); CellError otherwise.
std::optional<qv::Currency> CellMoney(std::string_view text, std::string_view what, bool emptyIsNull = false);
// A money text as the cleaning of typed amounts gives it ("(12.50)" -> "-12.50" -> "($12.50)"),
// or nullopt when the cleaned text is not a number.
std::optional<qv::Currency> CleanedMoney(std::string_view text);

enum class CellKind { Text, Date, Money, MoneyOrNull };

struct OtherFieldColumn {
    int column;
    const char* name;
    CellKind kind;
    const char* whenEmpty;   // the text stored for an empty cell, or nullptr for null/zero
    std::size_t limit;       // the characters a text cell holds; 0 for a date or an amount
};

// Other-fields columns 3 to 39 in column order.
std::span<const OtherFieldColumn> OtherFieldColumns();
// The characters a text cell of the other-fields column holds; 0 where its kind alone rules.
std::size_t OtherCellLimit(int column);

}  // namespace claims
