// The invoices collection.
#include "plimbex/core/Invoices.h"
#include "plimbex/core/Session.h"

// Clears the flag before opening the session and sets it last, so a throw turns off even a switch
// that was on.
void Invoices::AutoGenerateInvoiceNumbers(bool value) {
    autoNumbers_ = false;
    if (value && plimbex::session().qbXMLVersionNumber > plimbex::qbVersion(2, 1)) OpenAuxiliarySession();
    autoNumbers_ = value;
}
