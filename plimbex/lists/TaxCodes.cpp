// The tax codes collection.
#include "plimbex/lists/TaxCodes.h"

namespace {
constexpr plimbex::ListKind kKind{static_cast<pwEnumListType>(0), pwListTaxCodes, "TaxCode", pwObjectTypeTaxCode,
                                  "TaxCodeQueryRq", false};
}  // namespace

TaxCodes::TaxCodes() : ListCollection(kKind) {}
