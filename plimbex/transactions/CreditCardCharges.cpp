// The collection of credit card charges.
#include "plimbex/transactions/CreditCardCharges.h"

namespace {

const plimbex::TxnKind kCreditCardCharges{.className = "CreditCardCharge",
                                  .objectType = pwObjectTypeCreditCardCharge,
                                  .queryName = "CreditCardChargeQueryRq",
                                  .make = &plimbex::TxnCollectionOf<CreditCardCharge>::Make,
                                  .validateField = plimbex::ValidateField::CollectionKey};

}  // namespace

CreditCardCharges::CreditCardCharges() : CardTxnCollection<CreditCardCharge>(kCreditCardCharges) {}
