// An ordered collection of list references, each held under its full name; every list
// object keeps the references to its children in one.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class pxListObject;

class PLIMBEX_API pxListObjectRefs {
public:
    // Creates a reference and appends it under FullName; a name already held raises 457.
    std::shared_ptr<pxListObjectRef> Add(const std::string& FullName, pwEnumListType ListType,
                                         const std::string& ListID = {});
    bool ItemExists(std::int32_t position) const;
    bool ItemExists(std::string_view key) const;
    // By 1-based position or by full name; error 5 when there is none.
    std::shared_ptr<pxListObjectRef> Item(std::int32_t position) const;
    std::shared_ptr<pxListObjectRef> Item(std::string_view key) const;
    void Clear() { refs_.Clear(); }
    // The object a member refers to, resolved without keeping it.
    std::shared_ptr<pxListObject> Object(std::int32_t position) const;
    std::shared_ptr<pxListObject> Object(std::string_view key) const;
    std::int32_t Count() const { return refs_.Count(); }
    void Remove(std::int32_t position) { refs_.Remove(position); }
    void Remove(std::string_view key) { refs_.Remove(key); }

    auto begin() const { return refs_.begin(); }
    auto end() const { return refs_.end(); }

private:
    plimbex::KeyedCollection<std::shared_ptr<pxListObjectRef>> refs_;
};
