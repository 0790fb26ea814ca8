// The company's collection of deposits: the transaction frame with the deposits' row, their Add
// on the master collection and their provisional "Deposit" keys.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/payments/Deposit.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API Deposits : public plimbex::TxnCollectionOfShortDates<Deposit> {
public:
    Deposits();

    // A New deposit keyed "Deposit" and the next provisional number. An empty account takes the
    // company's default bank account; a TxnDate not given keeps today.
    std::shared_ptr<Deposit> Add(const std::string& DepositToAccount = {}, const std::string& Memo = {},
                                 const qv::DateValue& TxnDate = ModConvertDtypes::NullDate(),
                                 const std::string& CashBackAccount = {}, const std::string& CashBackMemo = {},
                                 qv::Currency CashBackTotal = {});
    // Deposits take no paid status here.
    std::int32_t GetAll(bool IncludeLineItems = true, std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) {
        return TxnCollection::GetAll(IncludeLineItems, MaxReturned, qbPaidStatusAll, sMDBPath);
    }
};
