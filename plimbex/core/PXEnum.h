// One enumeration table: entries in the order they were added, each held under its key
// (display text without blanks, compared without regard to case).
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxEnumValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class PLIMBEX_API PXEnum {
public:
    // Appends an entry (a pxEnumValue or a report descriptor) under its CollectionKey;
    // a key already held raises error 457 and the table keeps its earlier entry.
    void AddObject(std::shared_ptr<pxEnumValue> o);
    std::shared_ptr<const pxEnumValue> Add(std::int16_t iCode, const std::string& sDesc,
                                           const std::string& XMLTag = {});
    // Whether Item with the same argument finds an entry; never raises.
    bool ItemExists(std::int32_t position) const;
    bool ItemExists(std::string_view vColKey) const;
    // By 1-based position, or by text with its blanks removed; error 5 when there is none.
    std::shared_ptr<const pxEnumValue> Item(std::int32_t position) const;
    std::shared_ptr<const pxEnumValue> Item(std::string_view vntIndexKey) const;
    // The first entry in table order with that code; 0x800403EB "Unknown Code" when none has it.
    std::shared_ptr<const pxEnumValue> ItemByCode(std::int32_t iCode) const;
    std::int32_t Count() const { return entries_.Count(); }

    // The entries in table order.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    plimbex::KeyedCollection<std::shared_ptr<pxEnumValue>> entries_;
};
