// One sale the customer paid at once: the customer, payment method and check, the account that
// receives the money, addresses, item lines and the sales tax. A saved receipt is never modified:
// its restricted fields are fixed after creation and its modify request is refused.
#pragma once

#include "plimbex/transactions/SalesTxnEntity.h"

struct SalesReceiptFields;

class PLIMBEX_API SalesReceipt : public SalesTxnEntity {
public:
    SalesReceipt();

    const std::string& CheckNumber() const { return checkNumber_; }
    void CheckNumber(const std::string& value);
    std::string PaymentMethod() const { return paymentMethod_.FullName(); }
    void PaymentMethod(const std::string& value) { SetFreeRef(paymentMethod_, value); }
    // Taken in any state, without a look-up and without marking the receipt.
    std::string DepositToAccount() const { return depositToAccount_.FullName(); }
    void DepositToAccount(const std::string& value) { depositToAccount_.SetFullName(value); }
    // The total of the last reply; 0 for a receipt never read.
    qv::Currency Total() const { return total_; }

    // Refused: a receipt is not modified through the library.
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;

protected:

private:
    friend struct ::SalesReceiptFields;

    std::string checkNumber_;
    qv::Currency total_;
    pxListObjectRef paymentMethod_{pwListPaymentMethods}, depositToAccount_{pwListAccounts};
};
