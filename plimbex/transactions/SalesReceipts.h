// The company's collection of sales receipts: the transaction frame with the receipts' row and their Add.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/SalesReceipt.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API SalesReceipts : public plimbex::TxnCollectionOf<SalesReceipt> {
public:
    SalesReceipts();

    // A New receipt; the address arguments always replace what the customer gave, and no
    // company default is taken. A let that raises ends Add and nothing is added.
    std::shared_ptr<SalesReceipt> Add(
        const std::string& Customer = {}, const std::string& CheckNumber = {}, const std::string& RefNumber = {},
        const qv::DateValue& TxnDate = ModConvertDtypes::NullDate(), const std::string& DepositToAccount = {},
        const std::string& PaymentMethod = {}, const std::string& BillAddressLine1 = {},
        const std::string& BillAddressLine2 = {}, const std::string& BillAddressLine3 = {},
        const std::string& BillAddressCity = {}, const std::string& BillAddressState = {},
        const std::string& BillAddressPostalCode = {}, const std::string& BillAddressCountry = {},
        const std::string& ShipAddressLine1 = {}, const std::string& ShipAddressLine2 = {},
        const std::string& ShipAddressLine3 = {}, const std::string& ShipAddressCity = {},
        const std::string& ShipAddressState = {}, const std::string& ShipAddressPostalCode = {},
        const std::string& ShipAddressCountry = {}, const std::string& Class = {},
        const std::string& CustomerMessage = {}, const qv::DateValue& DueDate = ModConvertDtypes::NullDate(),
        const std::string& FOB = {}, bool IsPending = false, bool IsToBePrinted = false, const std::string& Memo = {},
        const std::string& SalesRep = {}, const qv::DateValue& ShipDate = ModConvertDtypes::NullDate(),
        const std::string& ShipMethod = {});
};
