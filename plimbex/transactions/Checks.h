// The company's collection of checks: the transaction frame with the checks' row and their Add.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/Check.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API Checks : public plimbex::TxnCollectionOfShortDates<Check> {
public:
    Checks();

    // A New check; a TxnDate not given becomes now, written back into the caller's date.
    std::shared_ptr<Check> Add(const std::string& Account,
                               const std::string& PayeeEntity,
                               qv::DateValue& TxnDate,
                               const std::string& RefNumber = {},
                               bool IsToBePrinted = true,
                               const std::string& Memo = {},
                               const std::string& AddressLine1 = {},
                               const std::string& AddressLine2 = {},
                               const std::string& AddressLine3 = {},
                               const std::string& AddressCity = {},
                               const std::string& AddressState = {},
                               const std::string& AddressPostalCode = {},
                               const std::string& AddressCountry = {});
    std::shared_ptr<Check> Add(const std::string& Account = {}, const std::string& PayeeEntity = {}) {
        qv::DateValue date = ModConvertDtypes::NullDate();
        return Add(Account, PayeeEntity, date);
    }
};
