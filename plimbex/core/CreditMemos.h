// The company's collection of credit memos; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/TxnCollection.h"

class CreditMemos : public plimbex::TxnCollection {
public:
    CreditMemos() : TxnCollection("CreditMemo") {}
};
