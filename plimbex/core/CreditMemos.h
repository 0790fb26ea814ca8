// The company's collection of credit memos; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API CreditMemos : public plimbex::TxnCollection {
public:
    CreditMemos() : TxnCollection("CreditMemo") {}
};
