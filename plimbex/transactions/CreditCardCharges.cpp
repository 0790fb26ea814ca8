// The creditCardCharges collection.
#include "plimbex/transactions/CreditCardCharges.h"

#include "plimbex/core/Address.h"

namespace {

const plimbex::TxnKind kCreditCardCharges{.className = "CreditCardCharge", .objectType = pwObjectTypeCreditCardCharge,
                                  .queryName = "CreditCardChargeQueryRq", .make = &plimbex::TxnCollectionOf<CreditCardCharge>::Make,
                                  .validateField = plimbex::ValidateField::CollectionKey};

}  // namespace

CreditCardCharges::CreditCardCharges() : TxnCollectionOfShortDates<CreditCardCharge>(kCreditCardCharges) {}

std::shared_ptr<CreditCardCharge> CreditCardCharges::Add(const std::string& Account, const std::string& PayeeEntity,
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
