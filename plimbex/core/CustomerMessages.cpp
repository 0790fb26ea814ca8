// The customer messages collection.
#include "plimbex/core/CustomerMessages.h"

namespace {
constexpr plimbex::ListKind kKind{pwListCustomerMessages, pwListCustomerMessages, "CustomerMsg", pwObjectTypeCustomerMessage, "CustomerMsgQueryRq", false};
}  // namespace

CustomerMessages::CustomerMessages() : ListCollection(kKind) {}
