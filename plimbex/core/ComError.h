// The one exception type of the accounting-link library. It stands for the COM errors the
// library raises: the same number, source and description reach the caller.
#pragma once

#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace plimbex {

// A COM error number as the 32-bit Long that holds it: comNumber(0x800403EB) is negative.
constexpr std::int32_t comNumber(std::uint32_t hex) { return static_cast<std::int32_t>(hex); }

// The numbers a keyed collection raises, as the callers of the library expect them.
inline constexpr std::int32_t kInvalidProcedureCall = 5;
inline constexpr std::int32_t kDuplicateKey = 457;
// The runtime's numbers the library raises as they stand: "Overflow", "Path/File access error",
// "Object variable not set".
inline constexpr std::int32_t kOverflow = 6;
inline constexpr std::int32_t kPathFileAccessError = 75;
inline constexpr std::int32_t kObjectNotSet = 91;
// What a list or transaction collection says when one of its objects failed.
inline constexpr const char* kValidateFailed = "Indicated object failed validation.  Check object's errors for details.";
inline constexpr const char* kCommitFailed = "Indicated object failed commit.  Check object's errors for details.";

class PLIMBEX_API ComError : public std::runtime_error {
public:
    // number is taken modulo 2^32, so both 0x800403EB and its negative Long give the same error.
    ComError(std::int64_t number, std::string source, std::string description);

    std::int32_t number() const { return number_; }
    std::uint32_t hresult() const { return static_cast<std::uint32_t>(number_); }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }

private:
    std::int32_t number_;
    std::string source_;
    std::string description_;
};

// The number and the description a caught failure stands for: the library's own, or the
// runtime's for a C++ error.
std::int32_t numberOf(const std::exception& e);
std::string descriptionOf(const std::exception& e);

}  // namespace plimbex
