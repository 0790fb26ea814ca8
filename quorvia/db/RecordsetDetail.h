// Shared by the files of RecordsetBase: the engine's error numbers for a misused recordset, and the
// page size the reading and the read-ahead agree on.
#pragma once

#include "platform/db/DbError.h"
#include "quorvia/db/FieldValue.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace recordset_detail {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The engine's numbers for the misuses of a recordset.
inline constexpr int NoCurrentIndex = 3019;
inline constexpr int UpdateWithoutEdit = 3020;
inline constexpr int InvalidBookmark = 3159;
inline constexpr int RecordIsDeleted = 3167;
inline constexpr int InvalidOperation = 3219;
inline constexpr int NotSupported = 3251;
inline constexpr int NotUpdatable = 3027;
inline constexpr int NumericOverflow = 3349;
inline constexpr int ConversionError = 3421;
inline constexpr int SyntaxError = 3075;

// Rows read in one statement. Large enough that a scan costs little more than the engine's own
// reading, small enough that a page is never far out of date.
inline constexpr std::size_t PageRows = 256;

qv::DbError recordsetError(int code, std::string description);
// "[Name]" -> "Name"; other names unchanged.
std::string_view withoutBrackets(std::string_view name);

// A value as a whole number, for the integer fields; money and reals are rounded as the engine
// rounds them (half away from zero). A value that is no number is DbError 3421.
long long asWholeNumber(std::string_view column, const FieldValue& value);

}  // namespace recordset_detail
