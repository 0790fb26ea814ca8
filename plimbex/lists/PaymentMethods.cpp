// The payment methods collection.
#include "plimbex/lists/PaymentMethods.h"

namespace {
constexpr plimbex::ListKind kKind{pwListPaymentMethods, pwListPaymentMethods, "PaymentMethod", pwObjectTypePaymentMethod,
                                  "PaymentMethodQueryRq", false, false};
}  // namespace

PaymentMethods::PaymentMethods() : ListCollection(kKind) {}

std::shared_ptr<PaymentMethod> PaymentMethods::Add(const std::string& Name, bool IsActive) {
    CheckMaster();
    auto method = std::make_shared<PaymentMethod>();
    method->SetName(Name);
    method->SetIsActive(IsActive);
    AddMember(method);
    return method;
}

std::int32_t PaymentMethods::GetAll(std::int32_t, const std::string& sMDBPath) {
    return QueryActiveStatus("All", sMDBPath);
}

std::int32_t PaymentMethods::GetActive(std::int32_t, const std::string& sMDBPath) {
    return QueryActiveStatus("ActiveOnly", sMDBPath);
}
