// The company's collection of credit memos: the transaction frame with the memos' row and their Add, which
// gives each new memo a provisional TxnID and keys it by that.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/CreditMemo.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API CreditMemos : public plimbex::TxnCollectionOfShortDates<CreditMemo> {
public:
    CreditMemos();

    // A New memo under its provisional TxnID ("CreditMemo" + the session's counter); no company
    // default is taken. A let that raises, or the counter's overflow, ends Add: nothing is added.
    std::shared_ptr<CreditMemo> Add(
        const std::string& Customer = {}, const std::string& RefNumber = {},
        const qv::DateValue& TxnDate = ModConvertDtypes::NullDate(), const std::string& ARAccount = {},
        const std::string& BillAddressLine1 = {}, const std::string& BillAddressLine2 = {},
        const std::string& BillAddressLine3 = {}, const std::string& BillAddressCity = {},
        const std::string& BillAddressState = {}, const std::string& BillAddressPostalCode = {},
        const std::string& BillAddressCountry = {}, const std::string& ShipAddressLine1 = {},
        const std::string& ShipAddressLine2 = {}, const std::string& ShipAddressLine3 = {},
        const std::string& ShipAddressCity = {}, const std::string& ShipAddressState = {},
        const std::string& ShipAddressPostalCode = {}, const std::string& ShipAddressCountry = {},
        const std::string& Class = {}, const std::string& CustomerMessage = {},
        const qv::DateValue& DueDate = ModConvertDtypes::NullDate(), const std::string& FOB = {},
        bool IsPending = false, bool IsToBePrinted = false, const std::string& Memo = {},
        const std::string& PONumber = {}, const std::string& SalesRep = {},
        const qv::DateValue& ShipDate = ModConvertDtypes::NullDate(), const std::string& ShipMethod = {});
};
