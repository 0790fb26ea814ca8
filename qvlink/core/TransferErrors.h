// The errors a commit leaves on the accounting library's collections point at the refused
// member by its Field: the member's position in the collection, from 1. One look-up serves every
// report built from them (invoices, their item lines, items, received payments).
#pragma once

#include "plimbex/core/pxError.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qvlink {

// The refusal that points at a member, whose own errors hold the details.
inline constexpr std::int32_t FailedValidation = static_cast<std::int32_t>(0x800403F3u);

// The position an error's Field names: a whole number (blanks around it allowed) of at least 1;
// nullopt for any other text.
std::optional<std::int32_t> ErrorFieldPosition(const std::string& field);

// The member of the collection at the position the error's Field names; nullptr when the Field
// names no position or the collection holds no member there. Works for any collection with
// Count() and Item(position) counted from 1.
template <class Collection>
auto MemberOfError(Collection& collection, const pxError& error) -> decltype(collection.Item(std::int32_t{1})) {
    const std::optional<std::int32_t> position = ErrorFieldPosition(error.Field());
    if (!position || *position > collection.Count()) return nullptr;
    return collection.Item(*position);
}

}  // namespace qvlink
