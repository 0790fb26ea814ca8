// Cell texts of the claim page and their column types.
#include "quorvia/claims/engine/ClaimText.h"

#include "platform/types/UserLocale.h"
#include "quorvia/base/TextHelpers.h"

#include <cctype>

namespace claims {

namespace {

// A text column's limit is what the column holds, as the schema makes it.
constexpr OtherFieldColumn Columns[] = {
    {3, "AllowedAmount", CellKind::MoneyOrNull, nullptr, 0},
    {4, "PayorAmountPaid", CellKind::MoneyOrNull, nullptr, 0},
    {5, "PurSvcCharge", CellKind::MoneyOrNull, nullptr, 0},
    {6, "PurSvcProvNPI", CellKind::Text, nullptr, 15},
    {7, "TextCol1", CellKind::Text, nullptr, 20},
    {8, "TextCol2", CellKind::Text, nullptr, 20},
    {9, "TextCol3", CellKind::Text, nullptr, 20},
    {10, "TextCol4", CellKind::Text, nullptr, 20},
    {11, "TextCol5", CellKind::Text, nullptr, 20},
    {12, "TextCol6", CellKind::Text, nullptr, 20},
    {13, "CurrencyCol1", CellKind::Money, nullptr, 0},
    {14, "CurrencyCol2", CellKind::Money, nullptr, 0},
    {15, "CurrencyCol3", CellKind::Money, nullptr, 0},
    {16, "CurrencyCol4", CellKind::Money, nullptr, 0},
    {17, "CurrencyCol5", CellKind::Money, nullptr, 0},
    {18, "CurrencyCol6", CellKind::Money, nullptr, 0},
    {19, "CurrencyCol7", CellKind::Money, nullptr, 0},
    {20, "CurrencyCol8", CellKind::Money, nullptr, 0},
    {21, "TextCol7", CellKind::Text, nullptr, 20},
    {22, "TextCol8", CellKind::Text, nullptr, 20},
    {23, "TextCol9", CellKind::Text, nullptr, 20},
    {24, "CoPayRef2", CellKind::Text, nullptr, 20},
    {25, "InsPayRef2", CellKind::Text, nullptr, 20},
    {26, "SecInsPayRef2", CellKind::Text, nullptr, 20},
    {27, "ResponsibleParty", CellKind::Text, "1", 5},
    {28, "LineItemDesc", CellKind::Text, nullptr, 255},
    {29, "RespChangeDate", CellKind::Date, nullptr, 0},
    {30, "OtherAdjDate", CellKind::Date, nullptr, 0},
    {31, "CoPayAmountDue", CellKind::Money, nullptr, 0},
    {32, "PatPayQBTransDate", CellKind::Date, nullptr, 0},
    {33, "InsPayQBTransDate", CellKind::Date, nullptr, 0},
    {34, "SecPayQBTransDate", CellKind::Date, nullptr, 0},
    {35, "OtherAdjPayQBTransDate", CellKind::Date, nullptr, 0},
    {36, "ServiceQBInvoiceNumber", CellKind::Text, nullptr, 50},
    {37, "ServiceQBTransferred", CellKind::Text, nullptr, 50},
    {38, "ContractAdjPayQBTransDate", CellKind::Date, nullptr, 0},
    {39, "ApprovedAmt", CellKind::Money, nullptr, 0},
};

}  // namespace

std::string DateText(const std::optional<qv::DateValue>& date) {
    return date ? qv::locale::formatShortDate(*date) : std::string();
}

std::string DateTimeText(const std::optional<qv::DateValue>& value) {
    return value ? qv::locale::formatDateTime(*value) : std::string();
}

std::string MoneyText(qv::Currency amount) {
    return qv::locale::formatCurrency(amount);
}

// Reads a whole number from the front of the text: leading spaces are skipped, one minus sign is
// accepted, and reading ends at the first character that is not a digit. "12 units" gives 12 and
// "-3.5" gives -3. An empty text, or one with no digit at that place, gives 0, so a caller cannot
// tell a missing number from a real zero.
long LeadingDecimal(std::string_view text) {
    long value = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    // The cast is needed because isdigit is undefined for negative values, which the bytes of a
    // UTF-8 character can be where char is signed.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Stops before the value can overflow a 32-bit long: at most 100000000 goes into the next
        // step, which gives no more than 1000000009. Further digits are dropped without an error,
        // so "1234567890" reads as 123456789.
        if (value > 100000000) break;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// Only spaces and tabs at the end go; leading blanks and line breaks stay. The result is a copy,
// so it does not depend on the buffer behind the view.
std::string TrimRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx, so counting the other bytes counts each character
    // once: a two-byte letter such as "é" adds 1.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::optional<qv::DateValue> CellDate(std::string_view text, std::string_view what) {
    const std::string trimmed = TrimRight(text);
    // A cell holding only blanks counts as empty, not as a bad date.
    if (trimmed.empty()) return std::nullopt;
    // Read as the field reads it when left, so that digits typed and saved straight away count;
    // a text with a time of day counts as its day.
    std::optional<qv::DateValue> date = ReadTypedDate(trimmed);
    // Tried only after the typed form has failed, so a text that both could read takes its typed
    // meaning.
    if (!date) date = qv::locale::parseDateTime(trimmed);
    if (!date) throw CellError(std::string(what) + " '" + trimmed + "' is not a date.");
    return date->dateOnly();
}

std::optional<qv::Currency> CellMoney(std::string_view text, std::string_view what, bool emptyIsNull) {
    const std::string trimmed = TrimRight(text);
    // This choice keeps "no amount" apart from "zero": a blank cell becomes nullopt with
    // emptyIsNull and a zero amount without it.
    if (trimmed.empty()) return emptyIsNull ? std::nullopt : std::optional<qv::Currency>(qv::Currency());
    std::optional<qv::Currency> amount = qv::locale::parseMoney(trimmed);
    if (!amount) throw CellError(std::string(what) + " '" + trimmed + "' is not an amount of money.");
    return amount;
}

// Unlike CellMoney this never throws for an unreadable amount; an empty text and one that is not a
// number both give nullopt, and the caller picks the substitute.
std::optional<qv::Currency> CleanedMoney(std::string_view text) {
    const std::string number = KeepNumericText(text);
    if (number.empty()) return std::nullopt;
    try {
        return qv::parsePlainNumber(number);
    } catch (const qv::InvalidMoney&) {
        return std::nullopt;
    }
}

std::span<const OtherFieldColumn> OtherFieldColumns() {
    return Columns;
}

// Returns 0 for a date or money column and also for a column number that is not in the table, so 0
// means "no length to check", not "holds nothing".
std::size_t OtherCellLimit(int column) {
    for (const OtherFieldColumn& each : Columns) {
        if (each.column == column) return each.limit;
    }
    return 0;
}

}  // namespace claims
