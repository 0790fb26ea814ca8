// The creditCardCredits collection.
#include "plimbex/transactions/CreditCardCredits.h"

#include "plimbex/core/Address.h"

namespace {

const plimbex::TxnKind kCreditCardCredits{.className = "CreditCardCredit", .objectType = pwObjectTypeCreditCardCredit,
                                  .queryName = "CreditCardCreditQueryRq", .make = &plimbex::TxnCollectionOf<CreditCardCredit>::Make,
                                  .validateField = plimbex::ValidateField::CollectionKey};

}  // namespace

CreditCardCredits::CreditCardCredits() : TxnCollectionOfShortDates<CreditCardCredit>(kCreditCardCredits) {}

std::shared_ptr<CreditCardCredit> CreditCardCredits::Add(const std::string& Account, const std::string& PayeeEntity,
                                 qv::DateValue& TxnDate, const std::string& RefNumber, const std::string& Memo) {
    auto card = StartAddOf();
    plimbex::defaultToToday(TxnDate, true);
    card->Account(Account);
    if (!RefNumber.empty()) card->RefNumber(RefNumber);
    card->Memo(Memo);
    card->PayeeEntity(PayeeEntity);
    card->TxnDate(TxnDate);
    AppendAdded(card, false);
    return card;
}
