// The inventory adjustments collection.
#include "plimbex/transactions/InventoryAdjustments.h"

namespace {

// The two capabilities switched off here match the class, which deletes Void and passes
// qbPaidStatusAll in its queries.
const plimbex::TxnKind kInventoryAdjustments{.className = "InventoryAdjustment",
                                             .objectType = pwObjectTypeInventoryAdjustment,
                                             .queryName = "InventoryAdjustmentQueryRq",
                                             .make = &plimbex::TxnCollectionOf<InventoryAdjustment>::Make,
                                             .hasVoid = false,
                                             .paidStatus = false,
                                             .savesDataExtensions = false};

}  // namespace

InventoryAdjustments::InventoryAdjustments() : TxnCollectionOf<InventoryAdjustment>(kInventoryAdjustments) {}

std::shared_ptr<InventoryAdjustment> InventoryAdjustments::Add(const std::string& Account, const std::string& Class,
                                                               const std::string& Customer, const std::string& Memo,
                                                               const std::string& RefNumber,
                                                               const qv::DateValue& TxnDate,
                                                               std::optional<std::int32_t> TxnNumber) {
    auto adjustment = StartAddOf();
    // Called even for an empty argument, and the account let refuses an empty name. Add without an
    // account therefore raises 0x800407E3 here, before anything else is set, although the
    // parameter has a default.
    adjustment->Account(Account);
    adjustment->Class(Class);
    adjustment->Customer(Customer);
    adjustment->Memo(Memo);
    adjustment->RefNumber(RefNumber);
    // The null date means "not given" and must not reach the let, or it would replace the date the
    // new adjustment already has.
    if (!plimbex::noDate(TxnDate)) adjustment->TxnDate(TxnDate);
    // Being optional, the number can be passed as 0 and is still stored.
    if (TxnNumber) adjustment->TxnNumber(*TxnNumber);
    // Reached only when every let has accepted its value.
    AppendAdded(adjustment, false);
    return adjustment;
}
