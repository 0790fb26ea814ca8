// The company's collection of credit card charges: the transaction frame with the card row and its Add.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/CreditCardTxn.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

class PLIMBEX_API CreditCardCharges : public plimbex::TxnCollectionOfShortDates<CreditCardCharge> {
public:
    CreditCardCharges();

    // A New transaction; a TxnDate not given becomes now, written back into the caller's date.
    std::shared_ptr<CreditCardCharge> Add(const std::string& Account, const std::string& PayeeEntity, qv::DateValue& TxnDate,
                               const std::string& RefNumber = {}, const std::string& Memo = {});
    std::shared_ptr<CreditCardCharge> Add(const std::string& Account = {}, const std::string& PayeeEntity = {}) {
        qv::DateValue date = ModConvertDtypes::NullDate();
        return Add(Account, PayeeEntity, date);
    }
};
