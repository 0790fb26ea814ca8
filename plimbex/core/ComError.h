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

}  // namespace plimbex
