// The purchase orders collection.
#include "plimbex/core/PurchaseOrders.h"
#include "plimbex/core/Session.h"

void PurchaseOrders::AutoGeneratePONumbers(bool value) {
    autoNumbers_ = false;
    if (value && plimbex::session().qbXMLVersionNumber > plimbex::qbVersion(2, 1)) OpenAuxiliarySession();
    autoNumbers_ = value;
}
