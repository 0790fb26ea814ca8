// The sales-tax codes collection.
#include "plimbex/core/SalesTaxCodes.h"

namespace {
constexpr plimbex::ListKind kKind{pwListSalesTaxCodes, pwListSalesTaxCodes, "SalesTaxCode", pwObjectTypeSalesTaxCode, "SalesTaxCodeQueryRq", false};
}  // namespace

SalesTaxCodes::SalesTaxCodes() : ListCollection(kKind) {}
