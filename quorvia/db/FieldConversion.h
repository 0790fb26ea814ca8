// A value converted for a field of a given type as the recordsets convert it, for writers that
// address columns by name rather than through bound members.
#pragma once

#include "quorvia/db/FieldValue.h"
#include "quorvia/db/RecordsetBase.h"

#include <string_view>

// A text "12.50" into money, "1/2/2003" into a date, a null stays null: DbError 3421 for a
// value the type cannot take, 3349 for one too large for it.
FieldValue ConvertFieldValue(std::string_view column, FieldType type, const FieldValue& value);
