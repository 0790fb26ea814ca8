// What the card charges and card credits collections share: the frame with short date queries
// and one Add.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/transactions/CreditCardTxn.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

namespace plimbex {

template <class Card>
class CardTxnCollection : public TxnCollectionOfShortDates<Card> {
public:
    // A New transaction; a TxnDate not given becomes now, written back into the caller's date.
    std::shared_ptr<Card> Add(const std::string& Account, const std::string& PayeeEntity, qv::DateValue& TxnDate,
                              const std::string& RefNumber = {}, const std::string& Memo = {}) {
        auto card = this->StartAddOf();
        defaultToToday(TxnDate, true);
        card->Account(Account);
        if (!RefNumber.empty()) card->RefNumber(RefNumber);
        card->Memo(Memo);
        card->PayeeEntity(PayeeEntity);
        card->TxnDate(TxnDate);
        this->AppendAdded(card, false);
        return card;
    }
    std::shared_ptr<Card> Add(const std::string& Account = {}, const std::string& PayeeEntity = {}) {
        qv::DateValue date = ModConvertDtypes::NullDate();
        return Add(Account, PayeeEntity, date);
    }

protected:
    explicit CardTxnCollection(const TxnKind& kind) : TxnCollectionOfShortDates<Card>(kind) {}
};

}  // namespace plimbex
