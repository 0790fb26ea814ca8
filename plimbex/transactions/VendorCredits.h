// The company's collection of vendor credits: the transaction frame with the credits' row and their Add.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/VendorCredit.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API VendorCredits : public plimbex::TxnCollectionOfShortDates<VendorCredit> {
public:
    VendorCredits();

    // A New credit; a TxnDate not given becomes today, written back into the caller's date.
    std::shared_ptr<VendorCredit> Add(const std::string& Vendor, qv::DateValue& TxnDate, const std::string& RefNumber = {},
                                      const std::string& Memo = {});
    std::shared_ptr<VendorCredit> Add(const std::string& Vendor = {}) {
        qv::DateValue date = ModConvertDtypes::NullDate();
        return Add(Vendor, date);
    }
};
