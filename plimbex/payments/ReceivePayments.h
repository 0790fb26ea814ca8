// The company's collection of received payments: the transaction frame with the payments' row,
// their Add, and the option that keeps card information out of query answers.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/payments/ReceivePayment.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API ReceivePayments : public plimbex::TxnCollectionOfShortDates<ReceivePayment> {
public:
    ReceivePayments();

    // With it, queries from qbXML 4.0 on name the elements they want back, none of them card
    // fields (the answer then has no applied lines and no custom fields).
    bool ExcludeCCRetFields = false;

    // A New payment; an empty Customer and a TxnDate not given are left as they are, the other
    // values set in this order. A let that raises ends Add and the payment is not kept.
    std::shared_ptr<ReceivePayment> Add(const std::string& Customer = {}, const std::string& RefNumber = {},
                                        const qv::DateValue& TxnDate = ModConvertDtypes::NullDate(),
                                        const std::string& DepositToAccount = {}, const std::string& PaymentMethod = {},
                                        const std::string& Memo = {}, qv::Currency Total = {},
                                        bool IsAutoApply = false);
    // Received payments are deleted, never voided.
    std::int32_t Void(const std::string& TxnId, bool bRemove = true) = delete;

protected:
    void WriteOwnQueryElements(xmlBldr& builder) override;
};
