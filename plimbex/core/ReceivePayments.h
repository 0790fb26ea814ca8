// The company's collection of received payments; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API ReceivePayments : public plimbex::TxnCollection {
public:
    ReceivePayments() : TxnCollection("ReceivePayment") {}
};
