// One error collected on a business object or collection: a number, the field it belongs
// to and its message. Only the library creates errors; callers read them.
#pragma once

#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <string>
#include <utility>

class PLIMBEX_API pxError {
public:
    const std::string& Key() const { return key_; }
    std::int32_t Number() const { return number_; }
    const std::string& Field() const { return field_; }
    const std::string& Description() const { return description_; }
    // The key pxErrors::AddObject files the error under.
    const std::string& CollectionKey() const { return key_; }

    // Library-internal setters.
    void SetKey(std::string key) { key_ = std::move(key); }
    void SetNumber(std::int64_t number) { number_ = static_cast<std::int32_t>(number); }
    void SetField(std::string field) { field_ = std::move(field); }
    void SetDescription(std::string description) { description_ = std::move(description); }

private:
    std::string key_;
    std::int32_t number_ = 0;
    std::string field_;
    std::string description_;
};
