// The payment method's place among the simple list records.
#include "plimbex/lists/PaymentMethod.h"

namespace {
constexpr SimpleListEntity::Simple kPaymentMethodSimple{
    {"PaymentMethod", pwObjectTypePaymentMethod, pwListPaymentMethods, false, false}, true, "Modify not allowed", false};
}  // namespace

PaymentMethod::PaymentMethod() : SimpleListEntity(kPaymentMethodSimple) {}
