// Field values: binding them to statements and the texts made of them.
#include "quorvia/db/FieldValue.h"

#include "platform/types/UserLocale.h"
#include "quorvia/db/RecordsetDetail.h"

#include <cstdio>

namespace {

// "%e" always with at least three exponent digits ("1.500000e+001"), whatever the C library writes.
std::string exponentText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%e", value);
    std::string text = buffer;
    const auto mark = text.find_first_of("eE");
    // The + 2 steps over the "e" and the exponent's sign, to where its digits start.
    if (mark == std::string::npos || mark + 2 > text.size()) return text;   // inf, nan
    const std::size_t digits = text.size() - (mark + 2);
    // For 15.0, "1.500000e+01" has its mark at 8 and two digits from 10 on, so one zero goes in
    // there: "1.500000e+001". An exponent such as "e+100" is left alone.
    if (digits < 3) text.insert(mark + 2, 3 - digits, '0');
    return text;
}

std::string plainText(const FieldValue& value) {
    // The lambda is chosen by the value's exact type, so a byte takes the hex form and not a
    // number's.
    return std::visit(recordset_detail::Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](bool flag) { return BoolToText(flag); },
                          [](std::uint8_t byte) {
                              char buffer[8];
                              // Two digits at least: 10 gives "0x0A".
                              std::snprintf(buffer, sizeof buffer, "0x%02hX", static_cast<unsigned short>(byte));
                              return std::string(buffer);
                          },
                          [](std::int16_t number) { return std::to_string(number); },
                          [](std::int32_t number) { return std::to_string(number); },
                          [](float number) { return exponentText(number); },
                          [](double number) { return exponentText(number); },
                          [](const qv::Currency& money) { return money.toShortText(); },
                          [](const qv::DateValue& date) { return qv::locale::formatDateTime(date); },
                          [](const std::string& text) { return text; },
                      },
                      value);
}

}  // namespace

bool IsNullValue(const FieldValue& value) {
    // An empty string is not null here, although binding turns it into NULL.
    return std::holds_alternative<std::monostate>(value);
}

void BindFieldValue(qv::Statement& statement, int position, const FieldValue& value) {
    // For a null the monostate lambda wins over the generic one, which passes every other type to
    // the bind overload for it.
    std::visit(recordset_detail::Overloaded{
                   [&](std::monostate) { statement.bindNull(position); },
                   [&](const auto& plain) { statement.bind(position, plain); },
               },
               value);
}

void BindFieldValues(qv::Statement& statement, const SqlValues& values) {
    // Placeholders count from 1 and the vector from 0, so values[0] goes to ?1.
    for (std::size_t i = 0; i < values.size(); ++i) BindFieldValue(statement, static_cast<int>(i + 1), values[i]);
}

std::string BoolToText(bool flag) {
    return flag ? "TRUE" : "FALSE";
}

std::string VariantToText(const FieldValue& value) {
    // A text field that holds the word NULL gives the same result as a null one.
    return IsNullValue(value) ? "NULL" : plainText(value);
}

std::string VariantValueToText(const FieldValue& value) {
    // Null and empty text both come out empty; a caller that must tell them apart asks
    // IsNullValue.
    return plainText(value);
}
