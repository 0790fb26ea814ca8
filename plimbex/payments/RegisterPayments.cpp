#include "plimbex/payments/RegisterPayments.h"

#include "plimbex/core/Makers.h"
#include "plimbex/payments/Deposits.h"
#include "plimbex/payments/SalesTaxPaymentChecks.h"
#include "plimbex/payments/UndepositedFunds.h"

namespace plimbex {

void RegisterPaymentCollections() {
    RegisterTxnCollectionClass<::Deposits>("Deposits");
    RegisterListMaker("UndepositedFunds", &::UndepositedFunds::Made);
    RegisterListMaker("SalesTaxPaymentChecks", &::SalesTaxPaymentChecks::Made);
}

}  // namespace plimbex
