// The makers of this folder's item classes.
#include "plimbex/items/RegisterItems.h"

#include "plimbex/core/Makers.h"
#include "plimbex/items/ItemNonInventory.h"
#include "plimbex/items/ItemOtherCharge.h"
#include "plimbex/items/ItemService.h"

#include <memory>

namespace plimbex {
namespace {

template <class T>
void record(const char* retElement) {
    RegisterRecordMaker(retElement, [] { return std::make_shared<T>(); });
}

}  // namespace

void RegisterItemClasses() {
    record<ItemService>("ItemServiceRet");
    record<ItemNonInventory>("ItemNonInventoryRet");
    record<ItemOtherCharge>("ItemOtherChargeRet");
}

}  // namespace plimbex
