// The tax codes collection.
#include "plimbex/lists/TaxCodes.h"

namespace {
// Gives ListCollection the constants it needs to query tax codes and to delete them.
constexpr plimbex::ListKind kTaxCodesKind{static_cast<pwEnumListType>(0), pwListTaxCodes, "TaxCode", pwObjectTypeTaxCode,
                                  "TaxCodeQueryRq", false};
}  // namespace

TaxCodes::TaxCodes() : ListCollection(kTaxCodesKind) {}
