// The payments waiting in the undeposited-funds account, for a client choosing what a deposit
// takes in. Query-only: one query asks for the whole list, keyed by TxnID (a later line of the
// same payment is held by position). On request each entry gets the reference number and payment
// method of its source transaction, fetched in one query per kind.
#pragma once

#include "plimbex/core/Makers.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/payments/UndepositedFund.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API UndepositedFunds : protected plimbex::TxnCollectionOf<UndepositedFund> {
public:
    UndepositedFunds();

    using TxnCollection::Clear;
    using TxnCollection::Count;
    using TxnCollection::Errors;
    using TxnCollection::IsMaster;
    using TxnCollection::IsMasterCollection;
    using TxnCollection::ItemExists;
    using TxnCollection::Remove;
    using TxnCollection::begin;
    using TxnCollection::end;
    using TxnCollectionOf::Item;

    // Replaces the entries by the accounting program's list and returns Count. With IncludeTxns
    // the entries of received payments, sales receipts and invoices are completed from those
    // transactions; an entry of another type than these and of credit memos, journal entries and
    // liability adjustments stops that step before any query (0x800403F1).
    std::int32_t GetAll(bool IncludeTxns, const std::string& sMDBPath = {});

    // How one entry is completed from the received payment it comes from: set at registration
    // by the folder that holds the received payments.
    using ReceivePaymentReader = void (*)(pxTxnEntity& payment, UndepositedFund& entry);
    static void SetReceivePaymentReader(ReceivePaymentReader reader);

    // Internal (the maker table): a fresh collection with its frame for the company.
    static plimbex::MadeList Made();

private:
    void Complete();
};
