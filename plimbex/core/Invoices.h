// The company's collection of invoices; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API Invoices : public plimbex::TxnCollection {
public:
    Invoices() : TxnCollection("Invoice") {}
    // Automatic numbering: switching it on in a session above qbXML 2.1 opens the library's
    // auxiliary session first. Failures reach the caller and leave the switch off.
    void AutoGenerateInvoiceNumbers(bool value);
    bool AutoGenerateInvoiceNumbers() const { return autoNumbers_; }

private:
    bool autoNumbers_ = false;
};
