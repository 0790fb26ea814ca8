// The company's collection of sales orders: the transaction frame with the orders' row, their Add
// and the automatic numbering.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/SalesOrder.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API SalesOrders : public plimbex::TxnCollectionOf<SalesOrder> {
public:
    SalesOrders();

    // As the invoices' numbering: on above qbXML 2.1, through the auxiliary session.
    void AutoGenerateSONumbers(bool value) { SetNumbering(value); }
    bool AutoGenerateSONumbers() const { return Numbering(); }

    // A New order with the company's defaults; the address arguments always replace what the
    // customer gave, and IsToBePrinted replaces the preference. A let that raises ends Add and
    // nothing is added.
    std::shared_ptr<SalesOrder> Add(const std::string& Customer = {}, const std::string& RefNumber = {},
                                    const qv::DateValue& TxnDate = ModConvertDtypes::NullDate(),
                                    const std::string& BillAddressLine1 = {}, const std::string& BillAddressLine2 = {},
                                    const std::string& BillAddressLine3 = {}, const std::string& BillAddressCity = {},
                                    const std::string& BillAddressState = {},
                                    const std::string& BillAddressPostalCode = {},
                                    const std::string& BillAddressCountry = {},
                                    const std::string& ShipAddressLine1 = {}, const std::string& ShipAddressLine2 = {},
                                    const std::string& ShipAddressLine3 = {}, const std::string& ShipAddressCity = {},
                                    const std::string& ShipAddressState = {},
                                    const std::string& ShipAddressPostalCode = {},
                                    const std::string& ShipAddressCountry = {}, const std::string& Class = {},
                                    const std::string& CustomerMessage = {},
                                    const qv::DateValue& DueDate = ModConvertDtypes::NullDate(),
                                    const std::string& FOB = {}, bool IsToBePrinted = false,
                                    const std::string& Memo = {}, const std::string& PONumber = {},
                                    const std::string& SalesRep = {},
                                    const qv::DateValue& ShipDate = ModConvertDtypes::NullDate(),
                                    const std::string& ShipMethod = {});
};
