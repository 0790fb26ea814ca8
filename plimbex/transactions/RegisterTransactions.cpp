// Gives the core the transaction collections at library start; a second call changes nothing.
#include "plimbex/transactions/RegisterTransactions.h"

#include "plimbex/core/Makers.h"
#include "plimbex/transactions/Bills.h"
#include "plimbex/transactions/Checks.h"
#include "plimbex/transactions/CreditCardCharges.h"
#include "plimbex/transactions/CreditCardCredits.h"
#include "plimbex/transactions/CreditMemos.h"
#include "plimbex/transactions/Estimates.h"
#include "plimbex/transactions/InventoryAdjustments.h"
#include "plimbex/transactions/Invoices.h"
#include "plimbex/transactions/ItemReceipts.h"
#include "plimbex/transactions/JournalEntries.h"
#include "plimbex/transactions/PurchaseOrders.h"
#include "plimbex/transactions/SalesOrders.h"
#include "plimbex/transactions/SalesReceipts.h"
#include "plimbex/transactions/StatementCharges.h"
#include "plimbex/transactions/TimeTrackings.h"
#include "plimbex/transactions/VendorCredits.h"

namespace plimbex {

// Registers sixteen transaction collection classes with the core, pairing each type with its own
// class name as a string. The type is fixed at compile time through the template argument, while
// the string is an ordinary run-time value, so the compiler does not notice when the two disagree.
// Each collection needs its header included above and its own line here.
void RegisterTransactionClasses() {
    // The leading :: picks the collection class from the global namespace, where these classes are
    // declared, although this function sits inside plimbex.
    RegisterTxnCollectionClass<::Bills>("Bills");
    RegisterTxnCollectionClass<::Checks>("Checks");
    RegisterTxnCollectionClass<::CreditCardCharges>("CreditCardCharges");
    RegisterTxnCollectionClass<::CreditCardCredits>("CreditCardCredits");
    RegisterTxnCollectionClass<::CreditMemos>("CreditMemos");
    RegisterTxnCollectionClass<::Estimates>("Estimates");
    RegisterTxnCollectionClass<::Invoices>("Invoices");
    RegisterTxnCollectionClass<::JournalEntries>("JournalEntries");
    RegisterTxnCollectionClass<::PurchaseOrders>("PurchaseOrders");
    RegisterTxnCollectionClass<::SalesReceipts>("SalesReceipts");
    RegisterTxnCollectionClass<::VendorCredits>("VendorCredits");
    RegisterTxnCollectionClass<::StatementCharges>("StatementCharges");
    RegisterTxnCollectionClass<::InventoryAdjustments>("InventoryAdjustments");
    RegisterTxnCollectionClass<::TimeTrackings>("TimeTrackings");
    RegisterTxnCollectionClass<::SalesOrders>("SalesOrders");
    // The string is the bare class name, without the :: of the template argument; a new collection
    // follows the same pattern.
    RegisterTxnCollectionClass<::ItemReceipts>("ItemReceipts");
}

}  // namespace plimbex
