// The company's collection of estimates: the transaction frame with the estimates' row and their Add.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/Estimate.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API Estimates : public plimbex::TxnCollectionOfShortDates<Estimate> {
public:
    Estimates();

    // A New estimate; the bill-address arguments always replace what the customer gave, and no
    // company default is taken. A let that raises ends Add and nothing is added.
    std::shared_ptr<Estimate> Add(const std::string& Customer = {}, const std::string& RefNumber = {},
                                  const qv::DateValue& TxnDate = ModConvertDtypes::NullDate(),
                                  const std::string& BillAddressLine1 = {}, const std::string& BillAddressLine2 = {},
                                  const std::string& BillAddressLine3 = {}, const std::string& BillAddressCity = {},
                                  const std::string& BillAddressState = {},
                                  const std::string& BillAddressPostalCode = {},
                                  const std::string& BillAddressCountry = {}, const std::string& Class = {},
                                  const std::string& CustomerMessage = {},
                                  const qv::DateValue& DueDate = ModConvertDtypes::NullDate(),
                                  const std::string& FOB = {}, bool IsToBePrinted = false, const std::string& Memo = {},
                                  const std::string& PONumber = {}, const std::string& SalesRep = {});
    // Estimates cannot be voided.
    std::int32_t Void(const std::string& TxnId, bool bRemove = true) = delete;
};
