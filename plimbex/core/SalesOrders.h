// The company's collection of sales orders; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API SalesOrders : public plimbex::TxnCollection {
public:
    SalesOrders() : TxnCollection("SalesOrder") {}
    // Automatic numbering: switching it on in a session above qbXML 2.1 opens the library's
    // auxiliary session first. Failures reach the caller and leave the switch off.
    void AutoGenerateSONumbers(bool value);
    bool AutoGenerateSONumbers() const { return autoNumbers_; }

private:
    bool autoNumbers_ = false;
};
