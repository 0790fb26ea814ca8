// The other-charge item: its codes and how its bodies carry the tax codes.
#include "plimbex/items/ItemOtherCharge.h"

namespace {

constexpr plimbex::ItemKind kItemOtherChargeKind{"ItemOtherCharge", qbItemOtherCharge, pwObjectTypeItemOtherCharge,
                                  "ItemOtherChargeRet", true, true, true, true, true};

// The modify request's minimum version; the tax codes of the modify and offline bodies.
constexpr plimbex::SalesRecordBodies kItemOtherChargeBodies{3, plimbex::TaxCodeForm::SalesTaxCodeListIDFirst,
                                             plimbex::TaxCodeForm::ByEdition};

}  // namespace

ItemOtherCharge::ItemOtherCharge() : ItemWithSalesRecord(kItemOtherChargeKind, kItemOtherChargeBodies) {}
