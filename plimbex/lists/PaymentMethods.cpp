// The payment methods collection.
#include "plimbex/lists/PaymentMethods.h"

namespace {
constexpr plimbex::ListKind kPaymentMethodsKind{.listType = pwListPaymentMethods,
                                  .recordListType = pwListPaymentMethods,
                                  .className = "PaymentMethod",
                                  .objectType = pwObjectTypePaymentMethod,
                                  .queryName = "PaymentMethodQueryRq",
                                  .hierarchical = false,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true};
}  // namespace

PaymentMethods::PaymentMethods() : ListCollection(kPaymentMethodsKind) {}

std::shared_ptr<PaymentMethod> PaymentMethods::Add(const std::string& Name, bool IsActive) {
    CheckMaster();
    auto method = std::make_shared<PaymentMethod>();
    method->SetName(Name);
    method->SetIsActive(IsActive);
    AddMember(method);
    return method;
}
