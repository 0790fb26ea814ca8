// Start of the shared library: the one registration call of the folders above the core, made
// when the library is loaded, before a host program reaches any of its classes.
#include "plimbex/export/modAccess.h"
#include "plimbex/items/RegisterItems.h"
#include "plimbex/lists/RegisterLists.h"
#include "plimbex/payments/RegisterPayments.h"
#include "plimbex/transactions/RegisterTransactions.h"

namespace {

__attribute__((constructor)) void registerPlimbexClasses() {
    plimbex::RegisterItemClasses();
    plimbex::RegisterListClasses();
    plimbex::RegisterTransactionClasses();
    plimbex::RegisterPaymentCollections();
    modAccess::RegisterDatabaseExport();
}

}  // namespace
