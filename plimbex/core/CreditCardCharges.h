// The company's collection of credit-card charges; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API CreditCardCharges : public plimbex::TxnCollection {
public:
    CreditCardCharges() : TxnCollection("CreditCardCharge") {}
};
