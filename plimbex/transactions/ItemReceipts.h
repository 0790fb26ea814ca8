// The company's collection of item receipts: the transaction frame with the receipts' row and
// their Add.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/ItemReceipt.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API ItemReceipts : public plimbex::TxnCollectionOfShortDates<ItemReceipt> {
public:
    ItemReceipts();

    // Needs qbXML 4.0 (0x800403ED). A New receipt dated TxnDate (today when not given); a vendor
    // that does not resolve raises and nothing is added.
    std::shared_ptr<ItemReceipt> Add(const std::string& Vendor = {},
                                     const qv::DateValue& TxnDate = ModConvertDtypes::NullDate(),
                                     const std::string& RefNumber = {}, const std::string& Memo = {});
    // The receipts' single-account query takes a paid status, after the database path.
    std::int32_t GetBySingleAccount(const std::string& Account, bool WithChildren, bool IncludeLineItems = true,
                                    const std::string& sMDBPath = {}, qbEnumPaidStatus PaidStatus = qbPaidStatusAll) {
        return TxnCollection::GetBySingleAccount(Account, WithChildren, IncludeLineItems, sMDBPath, PaidStatus);
    }
};
