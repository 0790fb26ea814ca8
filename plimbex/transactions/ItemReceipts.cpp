// The item receipts collection.
#include "plimbex/transactions/ItemReceipts.h"

#include "plimbex/core/modQBObjLib.h"

namespace {

// Creates new item receipts, while querying and committing are left to the base collection, which
// works from the row below. Add checks the version, fills a receipt obtained from the base class
// and appends it last, so a setter that raises leaves the collection unchanged.
const plimbex::TxnKind kItemReceipts{.className = "ItemReceipt",
                                     .objectType = pwObjectTypeItemReceipt,
                                     .queryName = "ItemReceiptQueryRq",
                                     .make = &plimbex::TxnCollectionOf<ItemReceipt>::Make,
                                     .linkedTxns = plimbex::LinkedTxns::Ungated,
                                     .reloadLinked = plimbex::ReloadLinked::WhenFlag,
                                     .filteredLinkedTxns = false,
                                     .cleanLinesModify = true,
                                     .validateField = plimbex::ValidateField::CollectionKey};

}  // namespace

ItemReceipts::ItemReceipts() : TxnCollectionOfShortDates<ItemReceipt>(kItemReceipts) {}

std::shared_ptr<ItemReceipt> ItemReceipts::Add(const std::string& Vendor, const qv::DateValue& TxnDate,
                                               const std::string& RefNumber, const std::string& Memo) {
    // Comes first so that a session below the required version is refused before a receipt is
    // started.
    modQBObjLib::RequireVersion(4);
    auto receipt = StartAddOf();
    receipt->Memo(Memo);
    if (!RefNumber.empty()) receipt->RefNumber(RefNumber);
    // The date is set in either case, so a new receipt does not depend on whatever date it was
    // constructed with.
    receipt->TxnDate(plimbex::noDate(TxnDate) ? qv::DateValue::today() : TxnDate);
    if (!Vendor.empty()) receipt->Vendor(Vendor);
    AppendAdded(receipt, false);
    return receipt;
}
