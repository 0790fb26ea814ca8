// The company's collection of credit card charges: the card frame with its row.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/CardTxnCollection.h"

class PLIMBEX_API CreditCardCharges : public plimbex::CardTxnCollection<CreditCardCharge> {
public:
    CreditCardCharges();
};
