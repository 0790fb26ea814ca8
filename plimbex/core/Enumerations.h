// The enumeration registry: the library's tables at fixed positions (the values of
// pwEnumerationType). Built once per process and read-only afterwards.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PXEnum.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <string>

class PLIMBEX_API Enumerations {
public:
    // Appends a table under Key; only the start-up routine fills the registry.
    void AddObject(std::shared_ptr<PXEnum> NewObject, const std::string& Key);
    // The table at a 1-based position; error 5 outside 1..Count.
    std::shared_ptr<const PXEnum> Item(std::int32_t EnumCode) const;
    std::int32_t Count() const { return tables_.Count(); }

    auto begin() const { return tables_.begin(); }
    auto end() const { return tables_.end(); }

private:
    plimbex::KeyedCollection<std::shared_ptr<PXEnum>> tables_;
};
