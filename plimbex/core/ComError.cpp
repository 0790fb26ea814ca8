// The library's COM error, carried as a C++ exception.
#include "plimbex/core/ComError.h"

#include "platform/messages/MessageService.h"

#include <cstdio>
#include <utility>

namespace plimbex {

namespace {

// Number 5 with source "requestID" and description "Bad" gives "0x00000005 (requestID): Bad"; an
// empty part is dropped along with its punctuation.
std::string whatText(std::int32_t number, const std::string& source, const std::string& description) {
    char hex[16];
    // The cast makes a negative Long print as its unsigned bit pattern, always eight digits, which
    // fits the 16-byte buffer.
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<std::uint32_t>(number));
    std::string text = hex;
    if (!source.empty()) text += " (" + source + ")";
    if (!description.empty()) text += ": " + description;
    return text;
}

}  // namespace

// The base is built before the members, so whatText reads source and description before they are
// moved from.
ComError::ComError(std::int64_t number, std::string source, std::string description)
    : std::runtime_error(whatText(static_cast<std::int32_t>(number), source, description)),
      number_(static_cast<std::int32_t>(number)),
      source_(std::move(source)),
      description_(std::move(description)) {}

std::int32_t numberOf(const std::exception& e) {
    if (auto* com = dynamic_cast<const ComError*>(&e)) return com->number();
    return qv::errorNumber(e);
}

std::string descriptionOf(const std::exception& e) {
    // what() would repeat the number and source in front of the text.
    if (auto* com = dynamic_cast<const ComError*>(&e)) return com->description();
    return e.what();
}

}  // namespace plimbex
