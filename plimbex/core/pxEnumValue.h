// One entry of an enumeration table: a code, its display text and, rarely, an explicit
// qbXML tag. Its key is the display text without blanks.
#pragma once

#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <string>
#include <utility>

class PLIMBEX_API pxEnumValue {
public:
    pxEnumValue() = default;
    pxEnumValue(std::int16_t code, std::string description, std::string xmlTag = {})
        : code_(code), description_(std::move(description)), xmlTag_(std::move(xmlTag)) {}
    virtual ~pxEnumValue() = default;

    const std::string& XMLTag() const { return xmlTag_; }
    std::int16_t Code() const { return code_; }
    const std::string& Description() const { return description_; }
    // The display text with every blank (U+0020) removed; worked out on each call.
    std::string CollectionKey() const;

    // Library-internal setters; entries are never changed once they are in a table.
    void SetCode(std::int16_t code) { code_ = code; }
    void SetDescription(std::string description) { description_ = std::move(description); }
    void SetXMLTag(std::string xmlTag) { xmlTag_ = std::move(xmlTag); }

private:
    std::int16_t code_ = 0;
    std::string description_;
    std::string xmlTag_;
};
