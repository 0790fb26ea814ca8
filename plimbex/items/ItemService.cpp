// The service item: its codes and how its bodies carry the tax codes.
#include "plimbex/items/ItemService.h"

namespace {

constexpr plimbex::ItemKind kItemServiceKind{"ItemService", qbItemService, pwObjectTypeItemService, "ItemServiceRet",
                                  true, true, true, true, true};

// The modify request's minimum version; the tax codes of the modify and offline bodies.
constexpr plimbex::SalesRecordBodies kItemServiceBodies{2, plimbex::TaxCodeForm::ByEdition,
                                             plimbex::TaxCodeForm::SalesTaxCodeListIDFirst};

}  // namespace

ItemService::ItemService() : ItemWithSalesRecord(kItemServiceKind, kItemServiceBodies) {}
