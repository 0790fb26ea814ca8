// The company's collection of credit card credits: the card frame with its row.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/CardTxnCollection.h"

class PLIMBEX_API CreditCardCredits : public plimbex::CardTxnCollection<CreditCardCredit> {
public:
    CreditCardCredits();
};
