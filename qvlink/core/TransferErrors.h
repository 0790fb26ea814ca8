// The errors a commit leaves on the accounting library's collections point at the refused
// member by its Field: the member's position in the collection, from 1. One look-up serves every
// report built from them (invoices, their item lines, items, received payments).
#pragma once

#include "platform/messages/MessageService.h"
#include "plimbex/core/pxError.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <exception>

namespace qvlink {

// The refusals that point at a member, whose own errors hold the details: the library's checks
// before sending, and the accounting program's answer to the member.
inline constexpr std::int32_t FailedValidation = static_cast<std::int32_t>(0x800403F3u);
inline constexpr std::int32_t FailedCommit = static_cast<std::int32_t>(0x800403FAu);

// The position an error's Field names: a whole number (blanks around it allowed) of at least 1;
// nullopt for any other text.
std::optional<std::int32_t> ErrorFieldPosition(const std::string& field);

// The member of the collection the error's Field names: by its position (the library's checks),
// else by its key (a refusal of the accounting program names the member so); nullptr when the
// collection holds no such member. Works for any collection with Count(), Item(position) counted
// from 1 and Item(key).
template <class Collection>
auto MemberOfError(Collection& collection, const pxError& error) -> decltype(collection.Item(std::int32_t{1})) {
    if (const std::optional<std::int32_t> position = ErrorFieldPosition(error.Field())) {
        if (*position <= collection.Count()) return collection.Item(*position);
    }
    if (error.Field().empty()) return nullptr;
    try {
        return collection.Item(std::string_view(error.Field()));
    } catch (const std::exception&) {
        return nullptr;   // no member holds that key
    }
}

// True for the errors whose member's own errors say what was wrong.
inline bool PointsAtMember(const pxError& error) {
    return error.Number() == FailedValidation || error.Number() == FailedCommit;
}

// The text of an exception: the library's own description for its errors, else what().
std::string DescribeError(const std::exception& error);

// The end of a claim-list procedure (the transfer run, the marks by hand) that met an unexpected
// error: a quiet log line, then the box naming the procedure and the step it was at.
void ReportProcedureFailure(const std::string& procedure, const std::exception& error, const std::string& step,
                            qv::MessageIcon logIcon, const std::string& logTitle);

}  // namespace qvlink
