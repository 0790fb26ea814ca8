// The company's collection of purchase orders; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API PurchaseOrders : public plimbex::TxnCollection {
public:
    PurchaseOrders() : TxnCollection("PurchaseOrder") {}
    // Automatic numbering: switching it on in a session above qbXML 2.1 opens the library's
    // auxiliary session first. Failures reach the caller and leave the switch off.
    void AutoGeneratePONumbers(bool value);
    bool AutoGeneratePONumbers() const { return autoNumbers_; }

private:
    bool autoNumbers_ = false;
};
