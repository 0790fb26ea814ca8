// The makers of this folder's item classes.
#include "plimbex/items/RegisterItems.h"

#include "plimbex/core/Makers.h"
#include "plimbex/items/ItemAssembly.h"
#include "plimbex/items/ItemDiscount.h"
#include "plimbex/items/ItemFixedAsset.h"
#include "plimbex/items/ItemGroup.h"
#include "plimbex/items/ItemInventory.h"
#include "plimbex/items/ItemNonInventory.h"
#include "plimbex/items/ItemOtherCharge.h"
#include "plimbex/items/ItemPayment.h"
#include "plimbex/items/ItemSalesTax.h"
#include "plimbex/items/ItemSalesTaxGroup.h"
#include "plimbex/items/ItemService.h"
#include "plimbex/items/ItemSubtotal.h"
#include "plimbex/items/PriceLevels.h"

#include <memory>

namespace plimbex {
namespace {

template <class T>
void record(const char* retElement) {
    RegisterRecordMaker(retElement, [] { return std::make_shared<T>(); });
}

template <class T>
void collection(const char* name) {
    RegisterListMaker(name, [] {
        auto made = std::make_shared<T>();
        return MadeList{made, made};
    });
}

}  // namespace

void RegisterItemClasses() {
    record<ItemService>("ItemServiceRet");
    record<ItemNonInventory>("ItemNonInventoryRet");
    record<ItemOtherCharge>("ItemOtherChargeRet");
    record<ItemInventory>("ItemInventoryRet");
    record<ItemAssembly>("ItemInventoryAssemblyRet");
    record<ItemDiscount>("ItemDiscountRet");
    record<ItemSubtotal>("ItemSubtotalRet");
    record<ItemGroup>("ItemGroupRet");
    record<ItemPayment>("ItemPaymentRet");
    record<ItemSalesTax>("ItemSalesTaxRet");
    record<ItemSalesTaxGroup>("ItemSalesTaxGroupRet");
    record<ItemFixedAsset>("ItemFixedAssetRet");
    record<PriceLevel>("PriceLevelRet");
    collection<PriceLevels>("PriceLevels");
}

}  // namespace plimbex
