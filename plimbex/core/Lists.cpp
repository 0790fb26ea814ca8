// The company's collection of its list collections.
#include "plimbex/core/Lists.h"

#include <utility>

// Keeps the list collections in a keyed collection that does the lookups, and refuses a null
// collection before it can be stored.
void Lists::AddObject(std::shared_ptr<pxList> NewObject, const std::string& Key) {
    if (!NewObject) plimbex::raiseInvalidProcedureCall();
    lists_.Add(std::move(NewObject), Key);
}

std::shared_ptr<pxList> Lists::Item(std::int32_t position) const { return lists_.Item(position); }

std::shared_ptr<pxList> Lists::Item(std::string_view key) const { return lists_.Item(key); }
