// The sales orders collection.
#include "plimbex/core/SalesOrders.h"
#include "plimbex/core/Session.h"

void SalesOrders::AutoGenerateSONumbers(bool value) {
    autoNumbers_ = false;
    if (value && plimbex::session().qbXMLVersionNumber > plimbex::qbVersion(2, 1)) OpenAuxiliarySession();
    autoNumbers_ = value;
}
