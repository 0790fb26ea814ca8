// The non-inventory item: its codes and how its bodies carry the tax codes.
#include "plimbex/items/ItemNonInventory.h"

namespace {

constexpr plimbex::ItemKind kItemNonInventoryKind{"ItemNonInventory", qbItemNonInventory, pwObjectTypeItemNonInventory,
                                  "ItemNonInventoryRet", true, true, true, true, true};

// The modify request's minimum version; the tax codes of the modify and offline bodies.
constexpr plimbex::SalesRecordBodies kItemNonInventoryBodies{2, plimbex::TaxCodeForm::ByEdition,
                                             plimbex::TaxCodeForm::SalesTaxCodeByName};

}  // namespace

ItemNonInventory::ItemNonInventory() : ItemWithSalesRecord(kItemNonInventoryKind, kItemNonInventoryBodies) {}
