// The company's collection of credit-card credits; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API CreditCardCredits : public plimbex::TxnCollection {
public:
    CreditCardCredits() : TxnCollection("CreditCardCredit") {}
};
