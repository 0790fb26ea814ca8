#include "plimbex/payments/RegisterPayments.h"

#include "plimbex/core/Makers.h"
#include "plimbex/payments/ReceivePayments.h"

namespace plimbex {

void RegisterPaymentCollections() {
    RegisterTxnCollectionClass<::ReceivePayments>("ReceivePayments");
}

}  // namespace plimbex
