#include "plimbex/payments/RegisterPayments.h"

#include "plimbex/core/Makers.h"
#include "plimbex/payments/Deposits.h"

namespace plimbex {

void RegisterPaymentCollections() {
    RegisterTxnCollectionClass<::Deposits>("Deposits");
}

}  // namespace plimbex
