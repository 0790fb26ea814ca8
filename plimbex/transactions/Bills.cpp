// The bills collection.
#include "plimbex/transactions/Bills.h"

#include "plimbex/core/Address.h"

namespace {

// Designated initializers must keep the declaration order of TxnKind, and a field not named here
// takes its default.
const plimbex::TxnKind kBills{.className = "Bill", .objectType = pwObjectTypeBill, .queryName = "BillQueryRq",
                              .make = &plimbex::TxnCollectionOf<Bill>::Make,
                              .linkedTxns = plimbex::LinkedTxns::Ungated,
                              .reloadLinked = plimbex::ReloadLinked::WhenFlag, .cleanLinesModify = true,
                              .validateField = plimbex::ValidateField::CollectionKey};

}  // namespace

Bills::Bills() : TxnCollectionOfShortDates<Bill>(kBills) {}

std::shared_ptr<Bill> Bills::Add(const std::string& Vendor, qv::DateValue& TxnDate, qv::DateValue& DueDate,
                                 const std::string& Terms, const std::string& RefNumber, const std::string& Memo) {
    auto bill = StartAddOf();
    plimbex::defaultToToday(TxnDate, true);
    plimbex::defaultToToday(DueDate, true);
    bill->DueDate(DueDate);
    bill->Memo(Memo);
    // An empty number counts as not given and the setter is not called; Memo has no such test and
    // is set even when empty.
    if (!RefNumber.empty()) bill->RefNumber(RefNumber);
    bill->TxnDate(TxnDate);
    // Comes after TxnDate because accepted terms work out the due date from the transaction date.
    if (!Terms.empty()) bill->Terms(Terms);
    if (!Vendor.empty()) bill->Vendor(Vendor);
    // Last on purpose: if a setter raises, for instance on unknown terms, Add is left before the
    // bill is appended.
    AppendAdded(bill, false);
    return bill;
}
