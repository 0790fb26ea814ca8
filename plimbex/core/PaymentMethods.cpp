// The payment methods collection.
#include "plimbex/core/PaymentMethods.h"

namespace {
// Sets up ListCollection for payment methods, with list code 11, object type 15 and their query
// request.
constexpr plimbex::ListKind kKind{pwListPaymentMethods, pwListPaymentMethods, "PaymentMethod", pwObjectTypePaymentMethod, "PaymentMethodQueryRq", false};
}  // namespace

PaymentMethods::PaymentMethods() : ListCollection(kKind) {}
