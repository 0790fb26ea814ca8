// One value of a database field, typed the way the recordsets and the field helpers pass it
// around, and the two texts the screens and logs make of it.
#pragma once

#include "platform/db/Statement.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// std::monostate is a null field. The integer widths are those of the column types: 16 bits
// for Integer (and the 0/1 flag columns), 32 bits for Long and AutoNumber; the schema has no
// wider integer, so a count read from a query is passed on as 32 bits too.
using FieldValue = std::variant<std::monostate, bool, std::uint8_t, std::int16_t, std::int32_t, float, double,
                                qv::Currency, qv::DateValue, std::string>;

// The values of a statement's placeholders, in order (?1, ?2, ...).
using SqlValues = std::vector<FieldValue>;

bool IsNullValue(const FieldValue& value);

// Binds value to the placeholder at position (from 1); a null value and an empty text bind NULL.
void BindFieldValue(qv::Statement& statement, int position, const FieldValue& value);
// Binds values to ?1, ?2, ... in order.
void BindFieldValues(qv::Statement& statement, const SqlValues& values);

// "TRUE" when the flag is non-zero, else "FALSE".
std::string BoolToText(bool flag);
// The display text of a field value: "NULL" for a null one; numbers in C's "%hd", "%d" and
// "%e" forms (the exponent written with three digits, "1.000000e+000", as every workstation
// wrote it), money as the engine's plain text ("-12.5"), dates in the user's form, a flag as
// BoolToText, a byte as "0x%02hX".
std::string VariantToText(const FieldValue& value);
// The value's text: as VariantToText, but empty for a null value.
std::string VariantValueToText(const FieldValue& value);
