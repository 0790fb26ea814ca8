// The company's collection of bills: the transaction frame with the bills' row and their Add.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/Bill.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API Bills : public plimbex::TxnCollectionOfShortDates<Bill> {
public:
    Bills();

    // A New bill; a TxnDate or DueDate not given becomes now, written back into the caller's date.
    std::shared_ptr<Bill> Add(const std::string& Vendor, qv::DateValue& TxnDate, qv::DateValue& DueDate,
                              const std::string& Terms = {}, const std::string& RefNumber = {},
                              const std::string& Memo = {});
    std::shared_ptr<Bill> Add(const std::string& Vendor = {}) {
        qv::DateValue txnDate = ModConvertDtypes::NullDate(), dueDate = ModConvertDtypes::NullDate();
        return Add(Vendor, txnDate, dueDate);
    }
};
