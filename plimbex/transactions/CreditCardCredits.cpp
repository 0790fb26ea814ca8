// The collection of credit card credits.
#include "plimbex/transactions/CreditCardCredits.h"

namespace {

const plimbex::TxnKind kCreditCardCredits{.className = "CreditCardCredit",
                                  .objectType = pwObjectTypeCreditCardCredit,
                                  .queryName = "CreditCardCreditQueryRq",
                                  .make = &plimbex::TxnCollectionOf<CreditCardCredit>::Make,
                                  .validateField = plimbex::ValidateField::CollectionKey};

}  // namespace

CreditCardCredits::CreditCardCredits() : CardTxnCollection<CreditCardCredit>(kCreditCardCredits) {}
