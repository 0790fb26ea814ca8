// The company's collection of credit-card credits; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/TxnCollection.h"

class CreditCardCredits : public plimbex::TxnCollection {
public:
    CreditCardCredits() : TxnCollection("CreditCardCredit") {}
};
