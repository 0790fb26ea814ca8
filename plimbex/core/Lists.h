// The company's list collections, each held under the key of its list type ("Customer",
// "SalesTaxCode", ...). List references find their list here.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class PLIMBEX_API Lists {
public:
    // Appends a collection under Key; a key already held raises 457.
    void AddObject(std::shared_ptr<pxList> NewObject, const std::string& Key);
    // By 1-based position or by key; error 5 when there is none.
    std::shared_ptr<pxList> Item(std::int32_t position) const;
    std::shared_ptr<pxList> Item(std::string_view key) const;
    std::int32_t Count() const { return lists_.Count(); }

    auto begin() const { return lists_.begin(); }
    auto end() const { return lists_.end(); }

private:
    plimbex::KeyedCollection<std::shared_ptr<pxList>> lists_;
};
