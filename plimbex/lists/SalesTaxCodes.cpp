// The sales tax codes collection.
#include "plimbex/lists/SalesTaxCodes.h"

namespace {
constexpr plimbex::ListKind kSalesTaxCodesKind{.listType = pwListSalesTaxCodes,
                                  .recordListType = pwListSalesTaxCodes,
                                  .className = "SalesTaxCode",
                                  .objectType = pwObjectTypeSalesTaxCode,
                                  .queryName = "SalesTaxCodeQueryRq",
                                  .hierarchical = false,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true,
                                  .ownCommitBuilder = false};
}  // namespace

SalesTaxCodes::SalesTaxCodes() : SimpleListCollection(kSalesTaxCodesKind) {}

std::shared_ptr<SalesTaxCode> SalesTaxCodes::Add(const std::string& Name, const std::string& Description, bool IsTaxable,
                                         bool IsActive) {
    auto code = AddEntry(Name, IsActive);
    code->SetDescription(Description);
    code->SetIsTaxable(IsTaxable);
    return code;
}
