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
#include "plimbex/items/Items.h"
#include "plimbex/items/PriceLevels.h"

namespace plimbex {

void RegisterItemClasses() {
    RegisterRecordClass<ItemService>("ItemServiceRet");
    RegisterRecordClass<ItemNonInventory>("ItemNonInventoryRet");
    RegisterRecordClass<ItemOtherCharge>("ItemOtherChargeRet");
    RegisterRecordClass<ItemInventory>("ItemInventoryRet");
    RegisterRecordClass<ItemAssembly>("ItemInventoryAssemblyRet");
    RegisterRecordClass<ItemDiscount>("ItemDiscountRet");
    RegisterRecordClass<ItemSubtotal>("ItemSubtotalRet");
    RegisterRecordClass<ItemGroup>("ItemGroupRet");
    RegisterRecordClass<ItemPayment>("ItemPaymentRet");
    RegisterRecordClass<ItemSalesTax>("ItemSalesTaxRet");
    RegisterRecordClass<ItemSalesTaxGroup>("ItemSalesTaxGroupRet");
    RegisterRecordClass<ItemFixedAsset>("ItemFixedAssetRet");
    RegisterRecordClass<PriceLevel>("PriceLevelRet");
    RegisterListClass<PriceLevels>("PriceLevels");
    RegisterListClass<Items>("Items");
}

}  // namespace plimbex
