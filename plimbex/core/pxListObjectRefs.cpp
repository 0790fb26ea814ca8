// Collections of list references (a list object's children).
#include "plimbex/core/pxListObjectRefs.h"

#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxListObject.h"

// Files references under their full names and passes lookups by position or name on to the keyed
// collection. Object first fetches the reference through Item and then hands it to modQBObjLib, so
// a position or name that is not held fails in Item before anything is resolved.
std::shared_ptr<pxListObjectRef> pxListObjectRefs::Add(const std::string& FullName, pwEnumListType ListType,
                                                       const std::string& ListID) {
    auto ref = std::make_shared<pxListObjectRef>(ListType, FullName, ListID);
    refs_.Add(ref, FullName);
    return ref;
}

// With two members, positions 1 and 2 pass while 0 and 3 do not; an empty collection answers false
// for any position.
bool pxListObjectRefs::ItemExists(std::int32_t position) const { return position >= 1 && position <= Count(); }

bool pxListObjectRefs::ItemExists(std::string_view key) const { return refs_.Exists(key); }

std::shared_ptr<pxListObjectRef> pxListObjectRefs::Item(std::int32_t position) const { return refs_.Item(position); }

std::shared_ptr<pxListObjectRef> pxListObjectRefs::Item(std::string_view key) const { return refs_.Item(key); }

std::shared_ptr<pxListObject> pxListObjectRefs::Object(std::int32_t position) const {
    return modQBObjLib::ResolveListRef(*Item(position));
}

std::shared_ptr<pxListObject> pxListObjectRefs::Object(std::string_view key) const {
    return modQBObjLib::ResolveListRef(*Item(key));
}
