// The company's sales-tax payment checks: the transaction frame's queries with the checks' row.
// Query-only: nothing is added, deleted, voided or committed. Checks of a list query are held by
// position; one fetched by GetByTxnID joins them.
#pragma once

#include "plimbex/core/Makers.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/payments/SalesTaxPaymentCheck.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>

class PLIMBEX_API SalesTaxPaymentChecks : protected plimbex::TxnCollectionOfShortDates<SalesTaxPaymentCheck> {
public:
    SalesTaxPaymentChecks();

    using TxnCollection::Clear;
    using TxnCollection::Count;
    using TxnCollection::Errors;
    using TxnCollection::GetAll;
    using TxnCollection::GetByAccount;
    using TxnCollection::GetByEntity;
    using TxnCollection::GetByRefNumber;
    using TxnCollection::GetByRefNumberMatch;
    using TxnCollection::GetBySingleAccount;
    using TxnCollection::GetBySingleEntity;
    using TxnCollection::IncludeDataExtensions;
    using TxnCollection::ItemExists;
    using TxnCollection::Remove;
    using TxnCollection::Validate;
    using TxnCollection::begin;
    using TxnCollection::end;
    using TxnCollectionOf::GetByTxnID;
    using TxnCollectionOf::Item;
    using TxnCollectionOfShortDates::GetByDateMacro;
    using TxnCollectionOfShortDates::GetByDateSpan;

    // Internal: the frame behind a collection (the company's reload of a check), and a fresh
    // collection with its frame for the maker table.
    static std::shared_ptr<plimbex::TxnCollection> FrameOf(const std::shared_ptr<SalesTaxPaymentChecks>& checks);
    static plimbex::MadeList Made();
};
